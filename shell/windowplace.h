#pragma once
// Where the game's window opens, from the settings saved in game.ini: a saved place that is usable is kept,
// a missing or unusable one centres the window, and the window always lies wholly inside the desktop's
// usable area with the picture's client size.
#include "platform/win32.h"
#include "shell/input.h"

// A saved coordinate: an optional sign and digits, nothing else but blanks around them. False for
// missing, empty, junk or out-of-range text.
bool parseWindowCoord(const char* text, int32_t* out);

// The window's outer corner and client size. xText/yText are the saved `x` and `y` (null when missing);
// the screen is screenW x screenH and `usable` the part of it windows may cover.
WindowRect windowStartRect(const char* xText, const char* yText, int pictureW, int pictureH, int screenW,
                           int screenH, const RECT& usable);
