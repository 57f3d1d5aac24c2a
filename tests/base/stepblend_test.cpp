// The arithmetic of drawing between the steps: places, angles and clocks at the ends and half way, and
// jumps drawn where they land.
#include "base/stepblend.h"

#include <gtest/gtest.h>

namespace {

TEST(StepBlend, PlacesAnglesAndClocksBlendAndJumpsDoNot) {
    // A move longer than jump is not blended: 10 to 200 covers 190, over 64, so half way already
    // shows 200.
    struct Place {
        float before, after, f, jump, shown;
    } places[] = {{10, 20, 0, 64, 10},      {10, 20, 0.5f, 64, 15},  {10, 20, 1, 64, 20},
                  {10, 200, 0.5f, 64, 200}, {200, 10, 0.5f, 64, 10}, {-5, 5, 0.5f, 64, 0}};
    for (const Place& p : places)
        EXPECT_FLOAT_EQ(blendPlace(p.before, p.after, p.f, p.jump), p.shown) << p.before << " " << p.after;
    // Angles take the short way round a circle of 1024: 1020 to 4 is 8 forward, so half way is
    // 1024, wrapped to 0. From 300 to 100 at a quarter gives 300 - 50 = 250.
    struct Angle {
        int32_t before, after;
        float f;
        int32_t shown;
    } angles[] = {{1020, 4, 0, 1020},    {1020, 4, 0.5f, 0},     {1020, 4, 1, 4},    {4, 1020, 0.5f, 0},
                  {100, 300, 0.5f, 200}, {300, 100, 0.25f, 250}, {0, 1024, 0.5f, 0}, {1000, 1023, 1, 1023}};
    for (const Angle& a : angles)
        EXPECT_EQ(blendAngle(a.before, a.after, a.f, 1024), a.shown)
            << a.before << " to " << a.after << " at " << a.f;
    // Half of 100 to 125 is 112.5, shown as 113. A clock that runs backwards or leaps far ahead
    // shows its new value at once.
    struct Clock {
        int32_t before, after;
        float f;
        int32_t shown;
    } clocks[] = {{100, 125, 0, 100},      {100, 125, 0.5f, 113}, {100, 125, 1, 125}, {100, 150, 0.5f, 125},
                  {100, 6000, 0.5f, 6000}, {500, 0, 0.5f, 0},     {7, 7, 0.5f, 7}};
    for (const Clock& c : clocks)
        EXPECT_EQ(blendClock(c.before, c.after, c.f), c.shown) << c.before << " to " << c.after;
}

TEST(StepBlend, OnlyWhatTookTheLatestStepIsDrawnBetween) {
    stepBlendNextStep();
    const uint32_t stepped = stepBlendStep();
    stepBlendSetFraction(0.3f);
    EXPECT_FLOAT_EQ(stepBlendFraction(stepped), 0.3f);
    EXPECT_FLOAT_EQ(stepBlendFraction(stepped - 1), 1.0f);  // paused: drawn as it stands
    EXPECT_FLOAT_EQ(stepBlendFraction(~0u), 1.0f);          // made since: never stepped
    // Fractions outside 0 to 1 are clamped.
    stepBlendSetFraction(1.7f);
    EXPECT_FLOAT_EQ(stepBlendFraction(), 1.0f);
    stepBlendSetFraction(-2);
    EXPECT_FLOAT_EQ(stepBlendFraction(), 0.0f);
    // The fraction is shared state; 1 draws things where they stand.
    stepBlendSetFraction(1);
}

}  // namespace
