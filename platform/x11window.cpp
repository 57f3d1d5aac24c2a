/*
 * Asks the X server directly about a window SDL made. Each query takes the display and window
 * handles from SDL and calls Xlib through a function table filled once, on first use. When the
 * window is not an X11 one or the table is incomplete the answer is false, so false can also mean
 * unknown. The first query has to come after SDL has loaded libX11, because a failed lookup is
 * kept for the rest of the process.
 */
#include "platform/x11window.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>

#include <initializer_list>

namespace plat {

namespace {

// The few Xlib calls needed, taken from the library SDL already has loaded, so the game does not link it.
struct Xlib {
    int (*sync)(Display*, Bool) = nullptr;
    Status (*getAttributes)(Display*, Window, XWindowAttributes*) = nullptr;
    Bool (*queryPointer)(Display*, Window, Window*, Window*, int*, int*, int*, int*, unsigned*) = nullptr;
    Bool (*queryExtension)(Display*, const char*, int*, int*, int*) = nullptr;
};

const Xlib* xlib() {
    static Xlib x;
    static bool tried = false;
    static bool ok = false;
    if (!tried) {
        tried = true;
        if (void* lib = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD)) {
            x.sync = reinterpret_cast<decltype(x.sync)>(dlsym(lib, "XSync"));
            x.getAttributes = reinterpret_cast<decltype(x.getAttributes)>(dlsym(lib, "XGetWindowAttributes"));
            x.queryPointer = reinterpret_cast<decltype(x.queryPointer)>(dlsym(lib, "XQueryPointer"));
            x.queryExtension = reinterpret_cast<decltype(x.queryExtension)>(dlsym(lib, "XQueryExtension"));
            // All four or none, so callers check one pointer and not each entry.
            ok = x.sync && x.getAttributes && x.queryPointer && x.queryExtension;
        }
    }
    return ok ? &x : nullptr;
}

bool x11Info(SDL_Window* window, SDL_SysWMinfo* info) {
    // SDL reads the version first and fails the call without it.
    SDL_VERSION(&info->version);
    return window && SDL_GetWindowWMInfo(window, info) && info->subsystem == SDL_SYSWM_X11;
}

}  // namespace

bool x11SizeDisagrees(SDL_Window* window) {
    SDL_SysWMinfo info;
    const Xlib* x = xlib();
    if (!x11Info(window, &info) || !x) return false;
    int w, h;
    SDL_GetWindowSize(window, &w, &h);
    // Waits until the server has handled the requests sent so far, such as a resize; False keeps
    // queued events for SDL.
    x->sync(info.info.x11.display, False);
    XWindowAttributes real;
    if (!x->getAttributes(info.info.x11.display, info.info.x11.window, &real)) return false;
    return real.width != w || real.height != h;
}

// True means the pointer is on the window's screen, not inside the window: 5 pixels left of it
// gives x = -5.
bool x11PointerInWindow(SDL_Window* window, int* x, int* y) {
    SDL_SysWMinfo info;
    const Xlib* xl = xlib();
    if (!x11Info(window, &info) || !xl) return false;
    Window root, child;
    int rootX, rootY;
    unsigned mask;
    return xl->queryPointer(info.info.x11.display, info.info.x11.window, &root, &child, &rootX, &rootY, x, y,
                            &mask) != 0;
}

bool x11WithoutDirectRendering(SDL_Window* window) {
    SDL_SysWMinfo info;
    const Xlib* x = xlib();
    if (!x11Info(window, &info) || !x) return false;
    // Xlib writes these three; only the return value matters here.
    int opcode, event, error;
    for (const char* name : {"DRI3", "DRI2"})
        if (x->queryExtension(info.info.x11.display, name, &opcode, &event, &error)) return false;
    return true;
}

}  // namespace plat
