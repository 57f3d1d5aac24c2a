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
    bool coversScreen = false;         // full screen made by hand, without a window manager (see window.cpp)
    int windowedX = 0, windowedY = 0;  // the outer corner the window returns to from full screen
    int outputW = 0;  // the renderer's real output in pixels at the last present (0 before the first)
    int outputH = 0;
    RECT pictureBox{0, 0, 0, 0};  // where the picture lay in that output
    bool pointerInWindow = true;
    bool pointerOverPicture = true;
    // A pointer position on the picture to put back after a switch to or from full screen.
    bool pointerToRestore = false;
    int restoreX = 0, restoreY = 0;
    int restoreFromW = 0, restoreFromH = 0;  // the output size the switch started from
    int restoreWait = 0;                     // presents left to wait for the new output
    int frameWait = 0;     // presents left to wait for the frame before keeping the window on the desktop
    int settleFrames = 0;  // presents left in which the pointer is checked (see window.cpp)
    LPARAM lastMouse = 0;  // the last pointer position reported to the game
    bool remote = false;   // another process's window (single-instance handle)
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
// Mouse position in logical coordinates packed as a mouse lParam; remembers whether it is on the picture.
LPARAM mouseLParam(HWND hwnd, int windowX, int windowY);
// The pointer entered or left the window.
void notePointerInWindow(HWND hwnd, bool inside);
// The virtual-key code of an SDL scancode, 0 for keys the game has no code for.
int vkFromScancode(int scancode);

}  // namespace plat
