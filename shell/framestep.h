#pragma once
// The simulation runs in fixed steps; a stall never turns into more than 300 ms of catch-up.
#include "base/gamestep.h"

constexpr float kMaxFrameMs = 300;

inline float clampFrameDelta(float dt) {
    return dt > kMaxFrameMs ? kMaxFrameMs : dt;
}
