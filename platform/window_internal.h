#pragma once
// Shared between the window module and the SDL event translation.
#include <SDL.h>

#include <string>

#include "platform/win32.h"

struct WindowObject {
    SDL_Window* sdl = nullptr;
    WNDPROC proc = nullptr;
    std::string className;
    DWORD style = 0;
    int logicalW = 0;
    int logicalH = 0;
    bool remote = false;  // another process's window (single-instance handle)
    int remotePid = 0;
};

namespace plat {

// Queues a message for peekMessage; `front` puts it before everything already queued.
void queueMessage(const MSG& msg, bool front = false);
// The window SDL events for `windowId` belong to (the only one, in practice).
HWND windowFromSdlId(Uint32 windowId);
HWND anyWindow();
// Turns one SDL event into queued messages.
void translateSdlEvent(const SDL_Event& event);
// Mouse position in logical coordinates packed as a mouse lParam.
LPARAM mouseLParam(HWND hwnd, int windowX, int windowY);
// The virtual-key code of an SDL scancode, 0 for keys the game has no code for.
int vkFromScancode(int scancode);

}  // namespace plat
