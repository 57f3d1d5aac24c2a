/*
 * Shows a message through the installed hook if there is one, otherwise on stderr and, with a real
 * display, in an SDL box as well; the result is 1 on each path.
 */
#include "platform/msgbox.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>

namespace plat {

namespace {
MessageBoxHook boxHook;

bool headless() {
    const char* driver = SDL_GetCurrentVideoDriver();
    // A null name means no video driver is initialised, which counts as headless.
    return !driver || strcmp(driver, "dummy") == 0 || strcmp(driver, "offscreen") == 0;
}
}  // namespace

int messageBox(HWND, const char* text, const char* caption, UINT flags) {
    if (!text) text = "";
    if (!caption) caption = "";
    if (boxHook) {
        boxHook(text, caption);
        return 1;
    }
    fprintf(stderr, "[%s] %s\n", caption, text);
    if (!headless()) {
        Uint32 kind = (flags & MB_ICONERROR) ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
        SDL_ShowSimpleMessageBox(kind, caption, text, nullptr);
    }
    return 1;
}

void setMessageBoxHook(MessageBoxHook hook) {
    boxHook = std::move(hook);
}

}  // namespace plat
