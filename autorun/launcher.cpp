/*
 * Connects SDL events to the two buttons, the installer runs and the drawing. handle() feeds each
 * event to the buttons and acts when one reports a click; poll() and finish() pass ended runs to
 * report(), which speaks through the message callback. dirty_ links events to painting: whatever
 * changes the picture sets it, and draw() clears it. The caller runs handle(), poll() and draw()
 * in turn, and finish() once the loop is over.
 */
#include "autorun/launcher.h"

#include "autorun/paths.h"

namespace autorun {

namespace {

bool isEnter(SDL_Keycode k) {
    return k == SDLK_RETURN || k == SDLK_KP_ENTER;
}

}  // namespace

Launcher::Launcher(std::string folder, MessageFn message)
    : folder_(std::move(folder)), message_(std::move(message)) {}

void Launcher::loadArt() {
    struct Slot {
        ImageButton* button;
        Look look;
        const char* file;
    };
    const Slot slots[] = {
        {&install_, Look::Standard, "install_normal.png"}, {&install_, Look::Hover, "install_hover.png"},
        {&install_, Look::Pressed, "install_pressed.png"}, {&exit_, Look::Standard, "exit_normal.png"},
        {&exit_, Look::Hover, "exit_hover.png"},           {&exit_, Look::Pressed, "exit_pressed.png"},
    };
    // dirty_ starts out true, so the window is still painted after this early return.
    if (folder_.empty()) {
        message_("The launcher cannot find the folder it lies in, so it cannot find its pictures.", true);
        return;
    }
    std::string missing;
    background_ = loadJpeg(artPath(folder_, "background.jpg"));
    if (!background_) missing += "\n" + artPath(folder_, "background.jpg");
    for (const Slot& s : slots) {
        Picture p = loadPng(artPath(folder_, s.file));
        if (!p) missing += "\n" + artPath(folder_, s.file);
        // A null picture is stored as well; the button then draws its plain grey box for that
        // look.
        s.button->setLook(s.look, std::move(p));
    }
    if (!missing.empty()) message_("Some of the launcher's pictures are missing or damaged:" + missing, true);
    dirty_ = true;
}

bool Launcher::handle(const SDL_Event& event) {
    // Comparing the looks before and after the event spares each case from deciding whether a
    // repaint is due.
    Look before[2] = {install_.look(), exit_.look()};
    bool keepOpen = true;
    switch (event.type) {
        case SDL_QUIT:
            keepOpen = false;
            break;
        case SDL_MOUSEMOTION:
            install_.mouseMove(event.motion.x, event.motion.y);
            exit_.mouseMove(event.motion.x, event.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button != SDL_BUTTON_LEFT) break;
            install_.mouseDown(event.button.x, event.button.y);
            exit_.mouseDown(event.button.x, event.button.y);
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT) break;
            // Both buttons see the release, whichever was clicked, because mouseUp() also ends the
            // held state.
            if (install_.mouseUp(event.button.x, event.button.y)) startInstaller();
            if (exit_.mouseUp(event.button.x, event.button.y)) keepOpen = false;
            break;
        case SDL_KEYDOWN:
            // Only a fresh press may arm a button, not the auto-repeat of a key already held.
            if (event.key.repeat) break;
            if (isEnter(event.key.keysym.sym)) install_.keyDown();
            if (event.key.keysym.sym == SDLK_ESCAPE) exit_.keyDown();
            break;
        case SDL_KEYUP:
            if (isEnter(event.key.keysym.sym) && install_.keyUp()) startInstaller();
            if (event.key.keysym.sym == SDLK_ESCAPE && exit_.keyUp()) keepOpen = false;
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_LEAVE) {
                // Only the hover is cleared: a press that began on the button shows again if the
                // pointer comes back still held.
                install_.mouseLeft();
                exit_.mouseLeft();
            }
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED) dirty_ = true;
            break;
        default:
            break;
    }
    if (install_.look() != before[0] || exit_.look() != before[1]) dirty_ = true;
    return keepOpen;
}

void Launcher::startInstaller() {
    // Draw the released button before a message box holds the loop.
    dirty_ = true;
    // With an empty folder the path would be the bare installer name, looked up in the working
    // directory.
    if (folder_.empty()) {
        message_("The launcher cannot find the folder it lies in, so it cannot find the installer.", true);
        return;
    }
    std::string error;
    if (!runs_.start(installerPath(folder_), &error)) message_(error, true);
}

void Launcher::report(const std::vector<InstallerOutcome>& ended) {
    for (const InstallerOutcome& o : ended) {
        // A failed outcome has text in any case, since finish() in InstallerRuns fills in how the
        // run ended.
        if (o.ok)
            message_(o.text.empty() ? std::string("Spindrel! is installed.") : o.text, false);
        else
            message_("The installation did not finish.\n\n" + o.text, true);
    }
}

void Launcher::poll() {
    if (runs_.running() == 0) return;
    // ended_ is reused between calls and collect() only appends, so old outcomes must go or they
    // would be told twice.
    ended_.clear();
    runs_.collect(ended_);
    report(ended_);
}

// Blocks until the last installer ends. Without this call the destructor of runs_ would still
// wait, but drop the outcomes.
void Launcher::finish() {
    ended_.clear();
    runs_.waitAll(ended_);
    report(ended_);
}

void Launcher::draw(SDL_Surface* frame) const {
    if (background_) {
        // The background is copied, not blended, so nothing of the previous frame shows through
        // where it lands; the buttons then blend over it.
        SDL_SetSurfaceBlendMode(background_.get(), SDL_BLENDMODE_NONE);
        SDL_BlitSurface(background_.get(), nullptr, frame, nullptr);
    } else {
        SDL_FillRect(frame, nullptr, SDL_MapRGB(frame->format, 255, 255, 255));
    }
    install_.draw(frame);
    exit_.draw(frame);
    dirty_ = false;
}

}  // namespace autorun
