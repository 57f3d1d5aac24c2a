#include "script.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/clock.h"
#include "base/files.h"
#include "base/strings.h"
#include "base/utf8.h"
#include "config/ini.h"
#include "gfx/renderer.h"
#include "herocover.h"
#include "keynames.h"
#include "platform/window.h"
#include "rules/profiledump.h"
#include "scenepicture.h"
#include "screenname.h"
#include "screens/startlevel.h"
#include "shell/winmain.h"
#include "sound/sound.h"
#include "soundcheck.h"
#include "ui/layoutscreen.h"
#include "ui/screenstack.h"
#include "virtualframe.h"
#include "virtualpads.h"

namespace {

// Boxes shown since the start, and the first of them for the failure message.
int boxesShown = 0;
// Both box variables live outside Runner because the message box hook is a plain function, called
// even before a Runner exists. A restart does not reset them.
std::string firstBox;

struct Runner {
    ScriptOptions options;
    bool quit = false;
    bool shutDown = false;  // the game has ended: only expectations about what it left may follow
    int failures = 0;
    int lineNo = 0;
    int soundClock = 0;
    SoundEar ear;
    // What was playing in the last frame that was not silent (empty: none since the last check).
    std::string loudWith;
    VirtualPads pads;

    void fail(const std::string& why) {
        fprintf(stderr, "playtest: line %d: %s\n", lineNo, why.c_str());
        ++failures;
    }

    void post(UINT message, WPARAM wParam, LPARAM lParam) {
        // With no main window the message is dropped.
        if (HWND w = mainWindow()) plat::postMessage(w, message, wParam, lParam);
    }

    // Advances the clock by one frame time and runs the loop until it has drawn a frame.
    void frame() {
        if (quit) return;
        if (!runVirtualFrame(options.frameMs)) {
            quit = true;
            return;
        }
        // The sound runs on virtual time too: the frame's share of output, and one worker pass per 50 ms.
        if (ear.listen(options.frameMs)) loudWith = ear.playingList();
        for (soundClock += options.frameMs; soundClock >= 50; soundClock -= 50) sndWorkerPass();
    }

    void soundCommand(const std::string& cmd, const std::string& name) {
        if (name.empty()) return fail(cmd + " needs a sound name");
        if (cmd == "play-sound") {
            sndPlay(name.c_str(), SNDTYPE_SOUND);
        } else if (cmd == "expect-sound") {
            if (!ear.heard(name)) fail("expect-sound " + name + ": not heard; heard " + ear.heardList());
        } else {
            // The relative path finds the log in the game folder's copy, because main has made
            // that the current directory.
            std::ifstream in("gerr.log", std::ios::binary);
            std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (!dumpShowsPlaying(log, name))
                fail("expect-dump " + name + ": the last sound dump shows it not playing");
        }
    }

    void frames(int n) {
        for (int i = 0; i < n && !quit; ++i) frame();
    }

    static LPARAM keyLParam(const KeyName& k, bool up) {
        // Laid out as Windows does it: repeat count 1 in the low bits, and on release bits 30 and
        // 31 for "was down" and "going up".
        LPARAM l = 1;
        if (k.alt) l |= KF_ALTDOWN_BIT;
        if (up) l |= (LPARAM(1) << 30) | (LPARAM(1) << 31);
        return l;
    }

    void keyDown(const KeyName& k) {
        post(k.alt ? WM_SYSKEYDOWN : WM_KEYDOWN, WPARAM(k.vk), keyLParam(k, false));
    }
    void keyUp(const KeyName& k) { post(k.alt ? WM_SYSKEYUP : WM_KEYUP, WPARAM(k.vk), keyLParam(k, true)); }

    static bool button(const std::string& name, UINT* down, UINT* up) {
        // No name means left, so "click 10 20" needs no button.
        if (name.empty() || name == "left") {
            *down = WM_LBUTTONDOWN;
            *up = WM_LBUTTONUP;
        } else if (name == "right") {
            *down = WM_RBUTTONDOWN;
            *up = WM_RBUTTONUP;
        } else if (name == "middle") {
            *down = WM_MBUTTONDOWN;
            *up = WM_MBUTTONUP;
        } else {
            return false;
        }
        return true;
    }

    // The script is UTF-8, as the window's text input is: each character of the 8-bit range is typed.
    void typeText(const std::string& text) {
        const uint8_t* bytes = reinterpret_cast<const uint8_t*>(text.data());
        for (size_t i = 0; i < text.size();) {
            int length;
            const int32_t c = utf8Next(bytes + i, text.size() - i, &length);
            i += size_t(length);
            if (c <= 0 || c > 0xFF) continue;
            KeyName k;
            bool hasKey =
                (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ';
            if (hasKey) {
                k.vk = (c >= 'a' && c <= 'z') ? c - 32 : c;
                keyDown(k);
            }
            post(WM_CHAR, c, 1);
            if (hasKey) keyUp(k);
            frame();
        }
    }

    void expectTop(const std::string& want) {
        Wnd* top = nullptr;
        // The last child is taken as the top screen.
        if (Desktop && Desktop->childCount() > 0) top = Desktop->children[Desktop->childCount() - 1];
        if (!top) return fail("expect-top " + want + ": no screen is open");
        if (!screenIs(top, want.c_str()))
            fail("expect-top " + want + ": the top screen is " + screenClassName(top) + " (\"" + top->name +
                 "\"" + (top->layoutFile() ? std::string(", ") + top->layoutFile() : std::string()) + ")");
    }

    // The name of the top screen's focused child.
    void expectFocus(const std::string& want) {
        Wnd* top = nullptr;
        if (Desktop && Desktop->childCount() > 0) top = Desktop->children[Desktop->childCount() - 1];
        Wnd* f = top ? top->focusedChild() : nullptr;
        const std::string got = f ? f->name : "(nothing)";
        if (got != want) fail("expect-focus " + want + ": the focus is on " + got);
    }

    // Closes the window, runs the loop until the game quits, and shuts it down (settings are written).
    void shutDownGame() {
        if (shutDown) return;
        post(WM_CLOSE, 0, 0);
        while (!quit) frame();
        winShutdown();
        pads.forget();  // the game's shutdown unplugged them
        shutDown = true;
    }

    // open-layout FILE.ini: pushes a plain screen built from the layout (paths relative to the game folder).
    // expect-ini FILE SECTION KEY VALUE: the INI store reads VALUE there (the rest of the line, may be
    // empty).
    void layoutCommand(const std::string& cmd, std::istringstream& in) {
        std::string file, section, key, value;
        in >> file;
        if (cmd == "open-layout") {
            if (file.empty()) return fail("open-layout needs a file");
            if (!fileExists(file)) return fail("open-layout " + file + ": missing");
            pushScreen(new LayoutScreen(file.c_str()));
            frame();
            return;
        }
        // A missing value is no error here: the comparison is then with the empty string.
        if (!(in >> section >> key)) return fail("expect-ini needs FILE SECTION KEY VALUE");
        std::getline(in, value);
        // Removes just the separator after KEY. With two spaces the second belongs to the value,
        // so values with a leading blank can be checked.
        if (!value.empty() && value[0] == ' ') value.erase(0, 1);
        std::string got = iniGetString(file.c_str(), section.c_str(), key.c_str());
        if (got != value)
            fail("expect-ini " + file + " [" + section + "] " + key + ": \"" + got + "\", not \"" + value +
                 "\"");
    }

    static bool fileExists(const std::string& path) {
        FILE* f = fopen(path.c_str(), "rb");
        if (f) fclose(f);
        return f != nullptr;
    }

    void run(const std::string& line) {
        std::istringstream in(line);
        std::string cmd;
        in >> cmd;
        if (cmd.empty() || cmd[0] == '#') return;
        auto intArg = [&](int* v) { return bool(in >> *v); };
        auto rest = [&]() {
            std::string r;
            std::getline(in, r);
            size_t s = r.find_first_not_of(' ');
            return s == std::string::npos ? std::string() : r.substr(s);
        };
        int a = 0, b = 0;
        KeyName key;
        if (cmd == "still") {
            // The command's frames take no time: its input is handled and the picture drawn, but no step of
            // the game passes (a level comes back from its menu exactly as it was left).
            const int frameMs = options.frameMs;
            options.frameMs = 0;
            run(rest());
            options.frameMs = frameMs;
            return;
        }
        if (shutDown && cmd != "expect-file" && cmd != "expect-no-file" && cmd != "expect-no-box" &&
            cmd != "restart" && cmd != "setenv" && cmd != "expect-profile" && cmd != "expect-no-profile")
            return fail(cmd + " after quit: the game has ended");
        if ((cmd == "wait" || cmd == "expect-silence") && options.frameMs <= 0)
            return fail("still " + cmd + ": waiting takes time");
        if (cmd == "wait") {
            if (!intArg(&a)) return fail("wait needs milliseconds");
            frames(int(std::ceil(double(a) / options.frameMs)));
        } else if (cmd == "frames") {
            if (!intArg(&a)) return fail("frames needs a count");
            frames(a);
        } else if (cmd == "key" || cmd == "keydown" || cmd == "keyup") {
            std::string name = rest();
            if (!parseKeyName(name, &key)) return fail("unknown key " + name);
            if (cmd != "keyup") keyDown(key);
            if (cmd != "keydown") keyUp(key);
            frame();
        } else if (cmd == "move" || cmd == "click" || cmd == "mousedown" || cmd == "mouseup") {
            if (!intArg(&a) || !intArg(&b)) return fail(cmd + " needs X Y");
            UINT down, up;
            std::string which = rest();
            if (!button(which, &down, &up)) return fail("unknown button " + which);
            post(WM_MOUSEMOVE, 0, MAKELPARAM(a, b));
            if (cmd == "click" || cmd == "mousedown") post(down, MK_LBUTTON, MAKELPARAM(a, b));
            if (cmd == "click" || cmd == "mouseup") post(up, 0, MAKELPARAM(a, b));
            frame();
        } else if (cmd == "type") {
            typeText(rest());
        } else if (cmd == "char") {
            if (!intArg(&a)) return fail("char needs a code");
            post(WM_CHAR, WPARAM(a & 0xFF), 1);
            frame();
        } else if (cmd == "screenshot") {
            std::string path = rest();
            if (!path.empty() && path[0] != '/') path = options.startDir + "/" + path;
            if (path.empty() || !grSaveScreenshot(path.c_str())) fail("cannot write screenshot " + path);
        } else if (cmd == "expect-top") {
            expectTop(rest());
        } else if (cmd == "expect-focus") {
            expectFocus(rest());
        } else if (cmd == "expect-file" || cmd == "expect-no-file") {
            std::string path = rest();
            FILE* f = fopen(path.c_str(), "rb");
            if (f) fclose(f);
            if (cmd == "expect-file" && !f) return fail("expect-file " + path + ": missing");
            if (cmd == "expect-no-file" && f) return fail("expect-no-file " + path + ": present");
        } else if (cmd == "expect-profile" || cmd == "expect-no-profile") {
            // A piece of profile.dat as the profile dump shows it, e.g. "record 1: \"Bo\"" or
            // "difficulty 3 mode 1 pearlStyle 2".
            std::string want = rest();
            uint8_t* data = nullptr;
            int32_t size = fileLoad("profile.dat", &data);
            std::string dump = profileFileDescribe(data, size);
            delete[] data;
            bool found = dump.find(want) != std::string::npos;
            if (found != (cmd == "expect-profile")) fail(cmd + " " + want + ": profile.dat reads\n" + dump);
        } else if (cmd == "remove-file") {
            std::string path = rest();
            if (path.empty() || std::remove(path.c_str()) != 0)
                return fail("remove-file " + path + ": cannot remove");
        } else if (cmd == "expect-no-box") {
            if (boxesShown > 0)
                fail("expect-no-box: " + std::to_string(boxesShown) +
                     " message box(es) since start, the first " + firstBox);
        } else if (cmd == "remember-scene") {
            if (!sceneRemember()) fail("remember-scene: no level is running");
        } else if (cmd == "expect-scene-unchanged") {
            const std::string diff = sceneDifference();
            if (!diff.empty()) fail("expect-scene-unchanged: " + diff);
        } else if (cmd == "expect-hero-clear") {
            const bool idle = rest() == "idle";
            for (const std::string& covered : heroCoverage(!idle))
                fail("expect-hero-clear: the hero covers " + covered);
        } else if (cmd == "expect-silence") {
            // The output of the next milliseconds holds not one sample above zero.
            if (!intArg(&a)) return fail("expect-silence needs milliseconds");
            loudWith.clear();
            frames(int(std::ceil(double(a) / options.frameMs)));
            if (!loudWith.empty()) fail("expect-silence: heard, with " + loudWith + " playing");
        } else if (cmd == "play-sound" || cmd == "expect-sound" || cmd == "expect-dump") {
            soundCommand(cmd, rest());
        } else if (cmd == "start-level") {
            if (!intArg(&a) || !intArg(&b) || !startLevel(a, b))
                return fail("start-level needs MODE 0-3 and LEVEL 0-39");
            frame();
        } else if (cmd == "open-layout" || cmd == "expect-ini") {
            layoutCommand(cmd, in);
        } else if (cmd == "pad") {
            std::vector<std::string> words;
            for (std::string w; in >> w;) words.push_back(w);
            std::string error = pads.run(
                words, [](void* r) { static_cast<Runner*>(r)->frame(); }, this);
            if (!error.empty()) return fail(error);
        } else if (cmd == "quit") {
            shutDownGame();
        } else if (cmd == "setenv") {
            // setenv NAME [VALUE]: for the next restart (the locale, say); no value unsets it.
            std::string name, value;
            in >> name;
            value = rest();
            if (name.empty()) return fail("setenv needs a name");
            if (value.empty())
                unsetenv(name.c_str());
            else
                setenv(name.c_str(), value.c_str(), 1);
        } else if (cmd == "restart") {
            // Quits (the game writes its files) and starts again in the same folder.
            shutDownGame();
            if (!winStartup(nullptr)) return fail("restart: the game did not start again");
            quit = shutDown = false;
            frame();
        } else {
            fail("unknown command " + cmd);
        }
    }
};

}  // namespace

void scriptMessageBox(const char* text, const char* caption) {
    fprintf(stderr, "playtest: message box [%s] %s\n", caption ? caption : "", text ? text : "");
    // The old count is tested, so only the first box is kept. Null texts become empty, as a
    // std::string cannot be built from null.
    if (boxesShown++ == 0) firstBox = std::string("[") + (caption ? caption : "") + "] " + (text ? text : "");
}

int runScript(const std::vector<std::string>& lines, const ScriptOptions& options) {
    Runner r;
    r.options = options;
    for (const std::string& line : lines) {
        // Blank and comment lines count too, so failure messages give the line as an editor shows
        // it.
        ++r.lineNo;
        // The game may quit by itself; lines after that can still check what it left.
        if (r.quit && !r.shutDown) r.shutDownGame();
        r.run(line);
    }
    // A script without "quit" still gets a proper shutdown.
    r.shutDownGame();
    return r.failures == 0 ? 0 : 1;
}
