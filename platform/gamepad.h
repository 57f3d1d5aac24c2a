#pragma once
// Game pads over SDL's game controller support: pads plugged in or pulled out at any time, named buttons
// from SDL's own mappings and the player's, and a plain joystick reading of every pad besides, so a pad
// no mapping knows still plays.
#include <cstdint>

#include "platform/joystick.h"

namespace plat {

constexpr int kMaxPads = 8;
// How far a stick moves (of 32767) before it counts: worn sticks rest well off their centre.
constexpr int kPadDeadZone = 8000;
// How far a trigger is pulled (of 32767) before it counts as pressed.
constexpr int kPadTriggerPress = 12000;

// Named buttons, as bits of PadSample::buttons.
enum PadButton : uint32_t {
    PAD_A = 1u << 0,
    PAD_B = 1u << 1,
    PAD_X = 1u << 2,
    PAD_Y = 1u << 3,
    PAD_BACK = 1u << 4,
    PAD_GUIDE = 1u << 5,
    PAD_START = 1u << 6,
    PAD_LSTICK = 1u << 7,
    PAD_RSTICK = 1u << 8,
    PAD_LSHOULDER = 1u << 9,
    PAD_RSHOULDER = 1u << 10,
    PAD_DPAD_UP = 1u << 11,
    PAD_DPAD_DOWN = 1u << 12,
    PAD_DPAD_LEFT = 1u << 13,
    PAD_DPAD_RIGHT = 1u << 14,
};

// Sticks read -32768..32767 with y growing downwards, triggers 0..32767.
enum PadAxis { PAD_LEFTX, PAD_LEFTY, PAD_RIGHTX, PAD_RIGHTY, PAD_LTRIGGER, PAD_RTRIGGER, PAD_AXES };

struct PadSample {
    int32_t id = -1;      // the same for as long as the pad stays plugged in
    bool mapped = false;  // named by a mapping; else guessed from the plain joystick's buttons and hat
    uint32_t buttons = 0;
    int16_t axes[PAD_AXES] = {};
    JOYINFO raw{};  // the first four buttons and the first three axes (0..65535), unmapped
};

// Starts the service. `mappings` is the text of a mapping file (one pad a line, may be null); the
// mappings in SDL_GAMECONTROLLERCONFIG are applied after it, so the environment has the last word.
bool padStart(const char* mappings, int size);
// Takes in pads plugged in since the last call, lets go of those pulled out, and reads every plugged pad
// into `out` (at most `max`, in the order they were plugged in). Returns how many were read.
int padPoll(PadSample* out, int max);
// The name of the plugged pad with this id; "" when there is none.
const char* padName(int32_t id);
void padStop();

}  // namespace plat
