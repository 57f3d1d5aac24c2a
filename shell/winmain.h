#pragma once
// Process entry of the game: window, message loop, input translation and the typed-word debug commands.
#include "platform/win32.h"

int WinMain(HINSTANCE instance, HINSTANCE prev, const char* cmdLine, int show);
LRESULT WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

int32_t isFullScreen();
// Changed by the renderer when it switches modes.
void setFullScreenFlag(int32_t on);
void showSystemCursor(bool show);
void setWindowIcon(HICON icon, int which);

// The life of the program in three pieces, so the headless driver can run the loop pass by pass:
// start-up (false, after a line on stderr, when another copy runs or there is no display to show the
// window on), one pass of the message loop, and shut-down.
bool winStartup(HINSTANCE instance);
enum class LoopPass { Quit, Message, Frame, Waited };
// A message if one is waiting, else a frame while active, else a wait for the next message.
LoopPass runMessageLoopOnce(MSG* msg);
void winShutdown();

// The main window (null before it exists and after WM_DESTROY).
HWND mainWindow();
