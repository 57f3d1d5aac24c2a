/*
 * Holds the step count and the frame's fraction, and blends old and new values by a fraction. An
 * owner passes the step it last took to stepBlendFraction; if that is not the latest, it gets 1
 * and is drawn at its newest state.
 */
#include "base/stepblend.h"

#include <cmath>

namespace {

uint32_t stepCount = 0;
float frameFraction = 1;

}  // namespace

void stepBlendNextStep() {
    ++stepCount;
}

void stepBlendSetFraction(float fraction) {
    frameFraction = fraction < 0 ? 0 : fraction > 1 ? 1 : fraction;
}

uint32_t stepBlendStep() {
    return stepCount;
}

float stepBlendFraction() {
    return frameFraction;
}

float stepBlendFraction(uint32_t steppedAt) {
    return steppedAt == stepCount ? frameFraction : 1.0f;
}

float blendPlace(float before, float after, float f, float jump) {
    return std::fabs(after - before) > jump ? after : blendValue(before, after, f);
}

int32_t blendAngle(int32_t before, int32_t after, float f, int32_t fullTurn) {
    // From 1020 to 4 on 1024 units d is -1016, turned into 8 below; half of that gives 1024,
    // wrapped to 0.
    int64_t d = (int64_t(after) - before) % fullTurn;
    if (d > fullTurn / 2) d -= fullTurn;
    if (d < -fullTurn / 2) d += fullTurn;
    int64_t a = before + int64_t(std::lround(double(d) * f));
    a %= fullTurn;
    if (a < 0) a += fullTurn;
    return int32_t(a);
}

int32_t blendClock(int32_t before, int32_t after, float f) {
    const int64_t d = int64_t(after) - before;
    if (d <= 0 || d > 2 * kStepMs) return after;
    return before + int32_t(std::lround(double(d) * f));
}
