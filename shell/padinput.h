#pragma once
// Game pads become the game's keys here: every named button and every stick direction past the dead zone
// is a key of its own (VK_PAD_...), held directions repeat as a held key does, the plain joystick keys
// (10, 11, 14, 15, 58-61) come besides, and of several pads only the one used last plays.
#include <cstdint>

#include "platform/gamepad.h"
#include "shell/input.h"

// The pad keys a sample holds, one bit per entry of the pad key table (see padKeyCode).
uint32_t padKeysHeld(const plat::PadSample& s);
// The key code of a bit of padKeysHeld; 0 past the table.
int padKeyCode(int bit);

class PadKeys {
  public:
    static constexpr int32_t kRepeatDelayMs = 400;
    static constexpr int32_t kRepeatEveryMs = 100;

    // One pass of the loop: the samples of every plugged pad and the clock in milliseconds. Sends the key
    // messages for what changed on the pad that plays; the pad that plays, pulled out, lets go of what it
    // held and then says so with VK_PAD_LOST.
    void poll(const plat::PadSample* pads, int count, int32_t now, KeySender send);

    // The pad that plays, -1 until one is used; its last sample (all at rest when none).
    int32_t activeId() const { return active; }
    const plat::PadSample& activeSample() const { return shown; }

  private:
    struct Seen {
        int32_t id;
        uint32_t keys;
    };
    static constexpr int kKeyBits = 32;

    void chooseActive(const plat::PadSample* pads, int count);

    Seen seen[plat::kMaxPads] = {};
    int seenCount = 0;
    int32_t active = -1;
    plat::PadSample shown = restingSample();
    uint32_t held = 0;
    int32_t repeatAt[kKeyBits] = {};

    static plat::PadSample restingSample();
};
