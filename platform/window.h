#pragma once
// The one game window over SDL2, and a message queue that speaks the game's window messages: SDL events
// are translated (platform/events.cpp, one table) into WM_* messages with virtual-key codes and packed
// lParams, queued, and handed to the window procedure by dispatchMessage.
#include "platform/win32.h"
#include "platform/windowgeometry.h"

struct SDL_Window;

namespace plat {

// Starts SDL's video and event subsystems once; safe to call repeatedly. False when SDL cannot start,
// that is when there is no display to show a window on; videoError says why.
bool videoInit();
const char* videoError();
void videoQuit();
// The name the desktop knows the program's windows by (the X11 class, the Wayland app id), which its menu
// entry names too. Before videoInit; a name set in the environment by the player is kept.
void setDesktopName(const char* name);

int getSystemMetrics(int index);
// The part of the desktop that windows may use (without panels and docks), in desktop pixels.
RECT usableArea();

bool registerClass(const char* className, WNDPROC proc);
void unregisterClass(const char* className);

// A window of a registered class. WS_POPUP windows are borderless; with WS_CAPTION they are decorated.
// (x, y) is where the window's outer corner goes (see getWindowRect); the window is then kept wholly
// inside the usable area of the desktop once its frame is known.
HWND createWindow(const char* className, const char* title, DWORD style, int x, int y, int w, int h);
// Sends WM_DESTROY to the window procedure, then closes the window.
void destroyWindow(HWND hwnd);
bool isWindow(HWND hwnd);
void showWindow(HWND hwnd, int command);
void updateWindow(HWND hwnd);
// The outer rectangle: the window manager's frame included, so its corner is what createWindow takes.
bool getWindowRect(HWND hwnd, RECT* rect);
bool getClientRect(HWND hwnd, RECT* rect);
// How far the window manager's frame reaches out of the client area (all 0 without one).
FrameExtents frameExtents(HWND hwnd);
// WS_CAPTION decorates the window; a full-screen window takes the style when it returns to the desktop.
void setWindowStyle(HWND hwnd, DWORD style);
void setWindowPos(HWND hwnd, int x, int y, int w, int h);
// Resizes the client area, leaving the window where it is.
void setClientSize(HWND hwnd, int w, int h);
// Full screen on the desktop's own mode (no mode switch); false returns to the window, with its frame
// and at its old place.
void setFullScreen(HWND hwnd, bool on);
bool isMaximized(HWND hwnd);
bool isMinimized(HWND hwnd);
void setWindowIcon(HWND hwnd, HICON icon);
HICON loadIcon(int resourceId);
void destroyIcon(HICON icon);

// The size of the picture the game draws (640 x 480): mouse positions are reported in these units, and
// the picture is shown letterboxed with its aspect kept.
void setLogicalSize(HWND hwnd, int w, int h);
// Where the picture goes in a present whose real output is outW x outH pixels (asked of the renderer
// every frame, since maximising, full screen and HiDPI change it behind the window's back). The mouse
// mapping follows the output of the last present; when the picture moves under the pointer, a
// WM_MOUSEMOVE with the pointer's new picture position is queued.
RECT pictureRectForOutput(HWND hwnd, int outW, int outH);
// False while the pointer is outside the window or over the bars around the picture; the game then
// draws no cursor of its own (over the bars the system's cursor shows instead).
bool pointerOverPicture(HWND hwnd);
SDL_Window* sdlWindow(HWND hwnd);

// The single instance of a program: the first caller of findOtherInstance(name) owns `name` for the rest
// of the process; later processes get a handle to the first one, on which showWindow(SW_RESTORE) asks the
// first copy to bring its window to the front. The lock file lies in `lockFolder` (the working folder
// when null or empty).
HWND findOtherInstance(const char* name, const char* lockFolder = nullptr);
bool isRemoteWindow(HWND hwnd);

// Message queue.
bool peekMessage(MSG* msg);
void waitMessage();
void translateMessage(const MSG* msg);
LRESULT dispatchMessage(const MSG* msg);
LRESULT sendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void postMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void postQuitMessage(int exitCode);
// The default handling: WM_CLOSE destroys the window, Alt+F4 closes it.
LRESULT defWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Sees every message just before the window procedure gets it (the session recorder).
using MessageObserver = void (*)(const MSG& msg);
void setMessageObserver(MessageObserver observer);

// Mouse cursor of the system (the game draws its own).
void showCursor(bool show);

// Modifier state as the event translation sees it.
bool altHeld();

}  // namespace plat
