// Frame pacing: how long the loop sleeps after a present, and what the next frame is measured from.
#include <gtest/gtest.h>

#include "platform/pacing.h"

using namespace plat;

TEST(Pacing, SleepsOutTheRestOfTheRefreshIntervalOnlyWhenPresentingDidNotWait) {
    struct Case {
        const char* what;
        int refreshHz;
        double presentMs, previousFrameAt, now;
        double sleepMs, nextFrameAt;
    };
    // At 75 Hz the interval is 13.333 ms: a frame at 1000 makes the next due at 1013.333, so at
    // 1003 there is 10.333 left to sleep. At 144 Hz half an interval is 3.47 ms, which is why a
    // present of 3.5 counts as waiting and one of 3.0 does not. A previous time of -1 means there
    // was no frame yet.
    const Case cases[] = {
        {"60 Hz, quick present", 60, 0.5, 1000, 1003, 1000 / 60.0 - 3, 1000 + 1000 / 60.0},
        {"75 Hz, quick present", 75, 0.5, 1000, 1003, 10.333333, 1013.333333},
        {"144 Hz, quick present", 144, 0.5, 1000, 1003, 1000 / 144.0 - 3, 1000 + 1000 / 144.0},
        {"unknown rate counts as 60 Hz", 0, 0.5, 1000, 1003, 1000 / 60.0 - 3, 1000 + 1000 / 60.0},
        {"60 Hz, present waited for the display", 60, 15.0, 1000, 1016.5, 0, 1016.5},
        {"144 Hz, present waited half an interval", 144, 3.5, 1000, 1006.9, 0, 1006.9},
        {"144 Hz, present took a little, not waiting", 144, 3.0, 1000, 1003.2, 1000 / 144.0 - 3.2,
         1000 + 1000 / 144.0},
        {"late by less than an interval: no sleep, cadence kept", 60, 0.5, 1000, 1020, 0, 1000 + 1000 / 60.0},
        {"late by more than an interval: start again from now", 60, 0.5, 1000, 1040, 0, 1040},
        {"first frame: nothing to pace against", 60, 0.5, -1, 5, 0, 5},
    };
    for (const Case& c : cases) {
        const PaceStep step = paceFrame(c.refreshHz, c.presentMs, c.previousFrameAt, c.now);
        EXPECT_NEAR(step.sleepMs, c.sleepMs, 1e-4) << c.what;
        EXPECT_NEAR(step.nextFrameAt, c.nextFrameAt, 1e-4) << c.what;
    }
}

TEST(Pacing, OversleepingDoesNotAddUp) {
    // Each wake comes 0.3 ms late; frames still average the display's interval.
    double reference = 0, now = 0;
    const double interval = refreshIntervalMs(60);
    for (int frame = 0; frame < 600; ++frame) {
        now += 2;  // drawing and presenting
        const PaceStep step = paceFrame(60, 0.2, reference, now);
        // The reference advances by whole intervals, not to the late wake-up, so the next sleep is
        // 0.3 ms shorter: 14.667, then 14.367.
        reference = step.nextFrameAt;
        now += step.sleepMs + 0.3;
    }
    // The total ends near 10000.3 ms, or 16.667 per frame. Lateness that added up would give about
    // 16.967.
    EXPECT_NEAR(now / 600, interval, 0.01);
}
