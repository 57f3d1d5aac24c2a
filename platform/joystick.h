#pragma once
// The multimedia joystick calls the game polls, over SDL's joystick: axes 0..65535, four button bits.
#include "platform/win32.h"

using MMRESULT = UINT;
constexpr MMRESULT JOYERR_NOERROR = 0;
constexpr MMRESULT JOYERR_PARMS = 165;
constexpr MMRESULT JOYERR_UNPLUGGED = 167;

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

namespace plat {

UINT joyGetNumDevs();
MMRESULT joyGetPos(UINT id, JOYINFO* info);
MMRESULT joyGetDevCaps(UINT id, JOYCAPSA* caps, UINT size);
void joyShutdown();

}  // namespace plat
