// autorun: the small window beside the installer that starts it or closes. Arguments are ignored.
#include <SDL.h>

#include <cstdio>
#include <string>

#include "autorun/display.h"
#include "autorun/launcher.h"
#include "autorun/paths.h"

namespace {

SDL_Window* gWindow = nullptr;

void showMessage(const std::string& text, bool error) {
    Uint32 kind = error ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
    if (SDL_ShowSimpleMessageBox(kind, autorun::kTitle, text.c_str(), gWindow) != 0)
        std::fprintf(stderr, "%s: %s\n", autorun::kTitle, text.c_str());
}

// The window has no frame: it can be dragged by its picture, everywhere but on the buttons.
SDL_HitTestResult hitTest(SDL_Window*, const SDL_Point* at, void* data) {
    const auto* launcher = static_cast<const autorun::Launcher*>(data);
    bool onButton =
        launcher->installButton().contains(at->x, at->y) || launcher->exitButton().contains(at->x, at->y);
    return onButton ? SDL_HITTEST_NORMAL : SDL_HITTEST_DRAGGABLE;
}

}  // namespace

int main(int, char**) {
    std::string why;
    if (!autorun::startRealDisplay(why)) {
        std::fprintf(stderr, "%s: no display to open the window on (%s). Start it from a desktop session.\n",
                     autorun::kTitle, why.c_str());
        return 1;
    }
    gWindow = SDL_CreateWindow(autorun::kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               autorun::kWidth, autorun::kHeight, SDL_WINDOW_BORDERLESS);
    SDL_Surface* frame =
        SDL_CreateRGBSurfaceWithFormat(0, autorun::kWidth, autorun::kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!gWindow || !frame) {
        std::fprintf(stderr, "%s: %s\n", autorun::kTitle, SDL_GetError());
        SDL_Quit();
        return 1;
    }
    {
        autorun::Launcher launcher(autorun::executableFolder(), showMessage);
        SDL_SetWindowHitTest(gWindow, hitTest, &launcher);
        launcher.loadArt();
        for (bool open = true; open;) {
            SDL_Event event;
            // Waking now and then collects the installers that have ended.
            if (SDL_WaitEventTimeout(&event, 200)) {
                open = launcher.handle(event);
                while (open && SDL_PollEvent(&event)) open = launcher.handle(event);
            }
            launcher.poll();
            if (open && launcher.dirty()) {
                launcher.draw(frame);
                if (SDL_Surface* window = SDL_GetWindowSurface(gWindow)) {
                    SDL_BlitSurface(frame, nullptr, window, nullptr);
                    SDL_UpdateWindowSurface(gWindow);
                }
            }
        }
        // An installer still running finishes on its own; its outcome is still told.
        SDL_DestroyWindow(gWindow);
        gWindow = nullptr;
        launcher.finish();
    }
    SDL_FreeSurface(frame);
    SDL_Quit();
    return 0;
}
