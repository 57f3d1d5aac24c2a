#pragma once
// Input translation shared by the window procedure and its tests: the window-rectangle correction and
// joystick polling.
#include <cstdint>

#include "platform/joystick.h"
#include "platform/win32.h"

struct WindowRect {
    int32_t x, y, w, h;
};

// Puts a window that would start off screen, or with an unusable size, back on the screen.
WindowRect correctWindowRect(WindowRect r, int screenW, int screenH);

// Compares a joystick sample with the previous one and sends key messages for every change through
// `send` (buttons 10, 11, 14, 15; axes 58-61 past the pads' dead zone around the centre).
using KeySender = void (*)(UINT message, WPARAM key, LPARAM lParam);
void joystickCompare(const JOYINFO& previous, const JOYINFO& sample, const JOYCAPSA& caps, KeySender send);
