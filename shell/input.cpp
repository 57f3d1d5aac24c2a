/*
 * Corrects the starting window rectangle and turns joystick samples into key messages. Each axis
 * is first reduced to -1, 0 or 1, then the old and new steps are compared, so messages go out only
 * on a change and a held stick or button sends nothing more.
 */
#include "shell/input.h"
#include "base/picture.h"

#include <cstdint>

#include "platform/gamepad.h"

namespace {
// Which side of the centre the stick stands on: -1, 1, or 0 inside the dead zone.
int32_t axisStep(UINT value, UINT centre) {
    // The unsigned difference wraps below the centre and the cast makes it negative again: 100 -
    // 300 becomes -200.
    const int32_t d = int32_t(value - centre);
    return d > plat::kPadDeadZone ? 1 : d < -plat::kPadDeadZone ? -1 : 0;
}

void compareAxis(int32_t p, int32_t n, WPARAM negativeKey, WPARAM positiveKey, KeySender send) {
    // The old direction is released before the new one is pressed: on the x axis, going from 1 to
    // -1 sends key up 58, then key down 59.
    if (p > 0 && n <= 0)
        send(WM_KEYUP, positiveKey, 0);
    else if (p < 0 && n >= 0)
        send(WM_KEYUP, negativeKey, 0);
    if (p >= 0 && n < 0) {
        send(WM_KEYDOWN, negativeKey, 15);
        return;
    }
    if (p <= 0 && n > 0) send(WM_KEYDOWN, positiveKey, 15);
}
}  // namespace

WindowRect correctWindowRect(WindowRect r, int screenW, int screenH) {
    if (r.x < 0 || r.x >= screenW) r.x = int((int64_t(screenW) - r.w) / 2);
    if (r.y < 0 || r.y >= screenH) r.y = int((int64_t(screenH) - r.h) / 2);
    if (r.w <= 0 || r.w > screenW) r.w = kPictureWidth;
    if (r.h <= 0 || r.h > screenH) r.h = kPictureHeight;
    return r;
}

void joystickCompare(const JOYINFO& previous, const JOYINFO& sample, const JOYCAPSA& caps, KeySender send) {
    static const struct {
        UINT bit;
        WPARAM key;
    } buttons[] = {{JOY_BUTTON1, 10}, {JOY_BUTTON2, 11}, {JOY_BUTTON3, 14}, {JOY_BUTTON4, 15}};
    for (const auto& b : buttons) {
        bool was = previous.wButtons & b.bit, is = sample.wButtons & b.bit;
        if (is && !was) send(WM_KEYDOWN, b.key, 15);
        if (!is && was) send(WM_KEYUP, b.key, 15);
    }
    UINT cx = (caps.wXmax - caps.wXmin) / 2, cy = (caps.wYmax - caps.wYmin) / 2;
    compareAxis(axisStep(previous.wXpos, cx), axisStep(sample.wXpos, cx), 59, 58, send);
    compareAxis(axisStep(previous.wYpos, cy), axisStep(sample.wYpos, cy), 60, 61, send);
}
