/*
 * Turns samples of the plugged pads into key messages. Each poll first settles which pad plays,
 * then compares that pad's sample with the one kept from the pass before and sends the differences
 * through the caller's send function. The table ties the parts together: entry i is bit i of every
 * key mask and slot i of repeatAt, so its order may change only as a whole.
 */
#include "shell/padinput.h"

namespace {

using plat::PadSample;

enum Source { Button, StickMinus, StickPlus, Trigger };

struct PadKey {
    int vk;
    Source source;
    uint32_t what;  // the button bit, or the axis
    bool repeats;
};

// One entry per bit of padKeysHeld.
const PadKey kPadKeys[] = {
    {VK_PAD_A, Button, plat::PAD_A, false},
    {VK_PAD_B, Button, plat::PAD_B, false},
    {VK_PAD_X, Button, plat::PAD_X, false},
    {VK_PAD_Y, Button, plat::PAD_Y, false},
    {VK_PAD_BACK, Button, plat::PAD_BACK, false},
    {VK_PAD_START, Button, plat::PAD_START, false},
    {VK_PAD_LSTICK_PRESS, Button, plat::PAD_LSTICK, false},
    {VK_PAD_RSTICK_PRESS, Button, plat::PAD_RSTICK, false},
    {VK_PAD_LSHOULDER, Button, plat::PAD_LSHOULDER, false},
    {VK_PAD_RSHOULDER, Button, plat::PAD_RSHOULDER, false},
    {VK_PAD_DPAD_UP, Button, plat::PAD_DPAD_UP, true},
    {VK_PAD_DPAD_DOWN, Button, plat::PAD_DPAD_DOWN, true},
    {VK_PAD_DPAD_LEFT, Button, plat::PAD_DPAD_LEFT, true},
    {VK_PAD_DPAD_RIGHT, Button, plat::PAD_DPAD_RIGHT, true},
    {VK_PAD_LTRIGGER, Trigger, plat::PAD_LTRIGGER, false},
    {VK_PAD_RTRIGGER, Trigger, plat::PAD_RTRIGGER, false},
    {VK_PAD_LSTICK_UP, StickMinus, plat::PAD_LEFTY, true},
    {VK_PAD_LSTICK_DOWN, StickPlus, plat::PAD_LEFTY, true},
    {VK_PAD_LSTICK_LEFT, StickMinus, plat::PAD_LEFTX, true},
    {VK_PAD_LSTICK_RIGHT, StickPlus, plat::PAD_LEFTX, true},
    {VK_PAD_RSTICK_UP, StickMinus, plat::PAD_RIGHTY, false},
    {VK_PAD_RSTICK_DOWN, StickPlus, plat::PAD_RIGHTY, false},
    {VK_PAD_RSTICK_LEFT, StickMinus, plat::PAD_RIGHTX, false},
    {VK_PAD_RSTICK_RIGHT, StickPlus, plat::PAD_RIGHTX, false},
};
constexpr int kPadKeyCount = int(sizeof kPadKeys / sizeof *kPadKeys);
static_assert(kPadKeyCount <= 32, "one bit a key");

// The comparisons are strict: a stick exactly at the dead zone holds nothing. A stick pushed
// diagonally holds two keys, one from each axis.
bool holds(const PadSample& s, const PadKey& k) {
    switch (k.source) {
        case Button:
            return (s.buttons & k.what) != 0;
        case StickMinus:
            return s.axes[k.what] < -plat::kPadDeadZone;
        case StickPlus:
            return s.axes[k.what] > plat::kPadDeadZone;
        case Trigger:
            return s.axes[k.what] > plat::kPadTriggerPress;
    }
    return false;
}

// Key messages as the keyboard's: bit 30 for a repeat (the key was down already), bits 30 and 31 going up.
constexpr LPARAM kDown = 1, kRepeat = 1 | (LPARAM(1) << 30), kUp = 1 | (LPARAM(3) << 30);

JOYCAPSA fullRangeCaps() {
    JOYCAPSA caps{};
    caps.wXmax = caps.wYmax = caps.wZmax = 65535;
    return caps;
}

}  // namespace

uint32_t padKeysHeld(const PadSample& s) {
    uint32_t keys = 0;
    for (int i = 0; i < kPadKeyCount; ++i)
        if (holds(s, kPadKeys[i])) keys |= 1u << i;
    return keys;
}

int padKeyCode(int bit) {
    return bit >= 0 && bit < kPadKeyCount ? kPadKeys[bit].vk : 0;
}

// 32767 is the middle of the 0 to 65535 ranges set in fullRangeCaps, so an absent pad reads as
// centred and not as pushed to one end.
PadSample PadKeys::restingSample() {
    PadSample s;
    s.raw = {32767, 32767, 32767, 0};
    return s;
}

// The pad that plays is the last one on which something was pressed; one pulled out plays no more.
void PadKeys::chooseActive(const PadSample* pads, int count) {
    Seen now[plat::kMaxPads];
    int n = 0;
    for (int i = 0; i < count && n < plat::kMaxPads; ++i) {
        const uint32_t keys = padKeysHeld(pads[i]);
        // Stays 0 for a pad not seen in the last pass, so one plugged in with a button down takes
        // over at once.
        uint32_t before = 0;
        for (int j = 0; j < seenCount; ++j)
            if (seen[j].id == pads[i].id) before = seen[j].keys;
        // Only a new press counts: with 01 before and 11 now, bit 10 is new. A key merely kept
        // down doesn't take the game back from another pad. If two pads press in one pass, the
        // later in the array wins.
        if ((keys & ~before) != 0) active = pads[i].id;
        now[n++] = {pads[i].id, keys};
    }
    bool activeThere = false;
    for (int i = 0; i < n; ++i) activeThere = activeThere || now[i].id == active;
    if (!activeThere) active = -1;
    for (int i = 0; i < n; ++i) seen[i] = now[i];
    seenCount = n;
}

void PadKeys::poll(const PadSample* pads, int count, int32_t now, KeySender send) {
    // Remembered before chooseActive may change it; the test at the end needs both values.
    const int32_t playing = active;
    chooseActive(pads, count);
    // With no active pad the sample stays at rest, so everything still held is released below.
    PadSample next = restingSample();
    for (int i = 0; i < count; ++i)
        if (pads[i].id == active) next = pads[i];

    static const JOYCAPSA caps = fullRangeCaps();
    // Must run before shown is overwritten, as it needs the old raw state.
    joystickCompare(shown.raw, next.raw, caps, send);
    shown = next;

    const uint32_t keys = padKeysHeld(next);
    // With held 011 and keys 110, released is 001 and pressed is 100. A key held on both the old
    // and the new pad gives no message when the pads change.
    const uint32_t released = held & ~keys, pressed = keys & ~held;
    for (int i = 0; i < kPadKeyCount; ++i)
        if (released & (1u << i)) send(WM_KEYUP, WPARAM(kPadKeys[i].vk), kUp);
    for (int i = 0; i < kPadKeyCount; ++i) {
        const PadKey& k = kPadKeys[i];
        if (pressed & (1u << i)) {
            send(WM_KEYDOWN, WPARAM(k.vk), kDown);
            // A key pressed at 1000 repeats from 1400. A pass at 1430 sends that repeat and sets
            // the next for 1500, keeping the rhythm; a pass as late as 1650 sets it for 1750.
            repeatAt[i] = now + kRepeatDelayMs;
        } else if (k.repeats && (keys & (1u << i)) && now >= repeatAt[i]) {
            send(WM_KEYDOWN, WPARAM(k.vk), kRepeat);
            // After a stall the next repeat comes one step later, never as a burst.
            repeatAt[i] =
                now - repeatAt[i] >= kRepeatEveryMs ? now + kRepeatEveryMs : repeatAt[i] + kRepeatEveryMs;
        }
    }
    held = keys;
    // Not sent when another pad took over in the same pass, since active then holds that pad's id.
    if (playing >= 0 && active < 0) {
        send(WM_KEYDOWN, WPARAM(VK_PAD_LOST), kDown);
        send(WM_KEYUP, WPARAM(VK_PAD_LOST), kUp);
    }
}
