/*
 * Serves joystick polls from SDL. The subsystem starts on the first call that needs it, and a
 * device is opened when it is first asked for; its handle is then kept for later polls.
 * joyShutdown closes the handles and stops the subsystem, after which a new call starts it afresh.
 */
#include "platform/joystick.h"

#include <SDL.h>

#include <cstring>

namespace plat {

namespace {
bool started = false;
SDL_Joystick* opened[2] = {nullptr, nullptr};

bool start() {
    if (!started) started = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
    return started;
}

SDL_Joystick* stick(UINT id) {
    // The id test comes first: it keeps the index inside the two slots and the cast to int in
    // range.
    if (id > 1 || !start() || int(id) >= SDL_NumJoysticks()) return nullptr;
    if (!opened[id]) opened[id] = SDL_JoystickOpen(int(id));
    return opened[id];
}

UINT axis(SDL_Joystick* j, int index) {
    // A missing axis reads as the middle of 0..65535, so it looks like a stick at rest.
    if (index >= SDL_JoystickNumAxes(j)) return 32767;
    // Shifts SDL's signed range: -32768 becomes 0 and 32767 becomes 65535, the maximum
    // joyGetDevCaps reports.
    return UINT(int(SDL_JoystickGetAxis(j, index)) + 32768);
}
}  // namespace

UINT joyGetNumDevs() {
    if (!start()) return 0;
    int n = SDL_NumJoysticks();
    return n > 0 ? UINT(n) : 0;
}

MMRESULT joyGetPos(UINT id, JOYINFO* info) {
    if (!info) return JOYERR_PARMS;
    SDL_Joystick* j = stick(id);
    if (!j || !SDL_JoystickGetAttached(j)) return JOYERR_UNPLUGGED;
    SDL_JoystickUpdate();
    info->wXpos = axis(j, 0);
    info->wYpos = axis(j, 1);
    info->wZpos = axis(j, 2);
    info->wButtons = 0;
    for (int b = 0; b < 4 && b < SDL_JoystickNumButtons(j); ++b)
        if (SDL_JoystickGetButton(j, b)) info->wButtons |= 1u << b;
    return JOYERR_NOERROR;
}

MMRESULT joyGetDevCaps(UINT id, JOYCAPSA* caps, UINT size) {
    if (!caps || size < sizeof(JOYCAPSA)) return JOYERR_PARMS;
    SDL_Joystick* j = stick(id);
    if (!j) return JOYERR_UNPLUGGED;
    // The zeroing also sets the axis minimums to 0.
    memset(caps, 0, sizeof *caps);
    const char* name = SDL_JoystickName(j);
    snprintf(caps->szPname, sizeof caps->szPname, "%s", name ? name : "");
    caps->wXmax = caps->wYmax = caps->wZmax = 65535;
    caps->wNumButtons = UINT(SDL_JoystickNumButtons(j));
    caps->wPeriodMin = 10;
    caps->wPeriodMax = 1000;
    return JOYERR_NOERROR;
}

void joyShutdown() {
    for (SDL_Joystick*& j : opened)
        if (j) {
            SDL_JoystickClose(j);
            j = nullptr;
        }
    if (started) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    started = false;
}

}  // namespace plat
