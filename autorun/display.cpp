#include "autorun/display.h"

#include <SDL.h>

#include <cstdlib>
#include <string>

namespace autorun {

bool startRealDisplay(std::string& why) {
    const char* asked = getenv("SDL_VIDEODRIVER");
    if (asked && *asked) {
        if (SDL_Init(SDL_INIT_VIDEO) == 0) return true;
        why = SDL_GetError();
        return false;
    }
    const char* x11 = getenv("DISPLAY");
    const char* wayland = getenv("WAYLAND_DISPLAY");
    const char* drivers[] = {x11 && *x11 ? "x11" : nullptr, wayland && *wayland ? "wayland" : nullptr,
                             "KMSDRM"};
    bool started = false;
    why.clear();
    for (const char* driver : drivers) {
        if (!driver) continue;
        // One name at a time, in the environment: SDL before 2.0.22 takes neither the hint nor a list.
        setenv("SDL_VIDEODRIVER", driver, 1);
        started = SDL_Init(SDL_INIT_VIDEO) == 0;
        if (started) break;
        if (why.empty()) why = SDL_GetError();
    }
    // The installer it starts, and what that starts, choose for themselves.
    unsetenv("SDL_VIDEODRIVER");
    return started;
}

}  // namespace autorun
