/*
 * Scales a stick's axis past its dead zone and remembers what kind of device spoke last. Each note
 * overwrites `last`, while `keyboard`, once set, stays true until resetInputKinds.
 */
#include "ui/padstate.h"

#include "platform/gamepad.h"
#include "platform/win32.h"

PadState padState;

double stickPush(int value) {
    // Computed as int, so -32768 negates without overflow; its surplus of one is capped at 1.0
    // below.
    const int beyond = (value < 0 ? -value : value) - plat::kPadDeadZone;
    if (beyond <= 0) return 0;
    const double f =
        beyond >= 32767 - plat::kPadDeadZone ? 1.0 : double(beyond) / (32767 - plat::kPadDeadZone);
    return value < 0 ? -f : f;
}

namespace {
InputKind last = InputKind::None;
bool keyboard = false;
}  // namespace

void noteKeyDown(int code) {
    if (code == VK_LBUTTON || code == VK_RBUTTON || code == VK_MBUTTON) {
        last = InputKind::Mouse;
    } else if (isPadKey(code) || isJoystickKey(code)) {
        last = InputKind::Pad;
    } else {
        last = InputKind::Keyboard;
        keyboard = true;
    }
}

void noteMouseMove() {
    last = InputKind::Mouse;
}

InputKind lastInputKind() {
    return last;
}

bool keyboardUsed() {
    return keyboard;
}

void resetInputKinds() {
    last = InputKind::None;
    keyboard = false;
}
