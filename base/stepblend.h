#pragma once
// Drawing between the steps. The game advances in fixed steps while the display refreshes at its own rate;
// each frame is drawn the part of a step its time has run past the state before the latest step, so
// whatever moves advances on every refresh. The shell counts the steps and sets the part before drawing;
// whatever moves notes where it stood before its step and blends at draw time. What jumped (made, removed,
// sent elsewhere) is drawn where it is now, and so is anything that did not take the latest step (paused
// under a menu, just made).
#include <cstdint>

#include "base/gamestep.h"

// The shell: a step begins (before the updates of that step).
void stepBlendNextStep();
// The shell: how far the frame about to be drawn lies between the last two steps, 0 to 1.
void stepBlendSetFraction(float fraction);

// The steps taken so far: an owner notes it when it steps.
uint32_t stepBlendStep();
// The part to blend by for the frame being drawn.
float stepBlendFraction();
// The same for an owner that last stepped at `steppedAt`: 1 unless that was the latest step.
float stepBlendFraction(uint32_t steppedAt);

// `before` to `after` by `f`.
inline float blendValue(float before, float after, float f) {
    return before + (after - before) * f;
}
// A place on one axis: farther apart than `jump` is a jump, drawn at `after`.
float blendPlace(float before, float after, float f, float jump);
// An angle on a circle of `fullTurn` units (0 .. fullTurn - 1), the short way round.
int32_t blendAngle(int32_t before, int32_t after, float f, int32_t fullTurn);
// A clock counting milliseconds: anything but a forward move of at most two steps (a reset, a skip) is a
// jump, drawn at `after`.
int32_t blendClock(int32_t before, int32_t after, float f);
