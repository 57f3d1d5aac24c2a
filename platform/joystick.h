#pragma once
// The plain joystick reading the game's joystick keys are worked out from: axes 0..65535, four button bits.
#include "platform/win32.h"

constexpr UINT JOY_BUTTON1 = 1;
constexpr UINT JOY_BUTTON2 = 2;
constexpr UINT JOY_BUTTON3 = 4;
constexpr UINT JOY_BUTTON4 = 8;

struct JOYINFO {
    UINT wXpos, wYpos, wZpos, wButtons;
};

struct JOYCAPSA {
    WORD wMid, wPid;
    char szPname[32];
    UINT wXmin, wXmax, wYmin, wYmax, wZmin, wZmax;
    UINT wNumButtons;
    UINT wPeriodMin, wPeriodMax;
};
