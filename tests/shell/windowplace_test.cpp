#include <gtest/gtest.h>

#include "shell/windowplace.h"

TEST(WindowPlace, SavedCoordinatesAreReadStrictly) {
    struct Case {
        const char* text;
        bool ok;
        int32_t value;
    } cases[] = {
        {"321", true, 321},  {" -12 ", true, -12}, {"+7", true, 7},  {"0", true, 0},
        {nullptr, false, 0}, {"", false, 0},       {"  ", false, 0}, {"abc", false, 0},
        {"12px", false, 0},  {"1e3", false, 0},    {"-", false, 0},  {"99999999999", false, 0},
        {"3\r", true, 3},
    };
    for (const Case& c : cases) {
        int32_t v = -99;
        EXPECT_EQ(parseWindowCoord(c.text, &v), c.ok) << (c.text ? c.text : "(missing)");
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
}

// On a 1280 x 720 desktop whose top 24 pixels are a panel: the window always has the picture's size and
// lies wholly in the usable area; a saved place that is usable is kept, a missing or junk one centres.
TEST(WindowPlace, StartRectangleFallsBackAndClamps) {
    const RECT usable{0, 24, 1280, 720};
    struct Case {
        const char *x, *y;
        int outX, outY;
    } cases[] = {
        {"321", "140", 321, 140},        // kept
        {nullptr, nullptr, 320, 120},    // missing: centred
        {"", "", 320, 120},              // empty: centred
        {"junk", "\x01\x02", 320, 120},  // unreadable: centred
        {"-640", "50", 320, 50},         // off the left: centred across
        {"1000", "600", 640, 240},       // a sliver on screen: pulled in
        {"1279", "719", 640, 240},       // the last pixel
        {"1280", "720", 320, 120},       // off screen: centred
        {"100000", "100000", 320, 120},  // absurd
        {"0", "0", 0, 24},               // under the panel
    };
    for (const Case& c : cases) {
        WindowRect r = windowStartRect(c.x, c.y, 640, 480, 1280, 720, usable);
        EXPECT_EQ(r.x, c.outX) << (c.x ? c.x : "(missing)");
        EXPECT_EQ(r.y, c.outY) << (c.y ? c.y : "(missing)");
        EXPECT_EQ(r.w, 640);
        EXPECT_EQ(r.h, 480);
    }
    // A desktop smaller than the picture: the window starts at the usable area's corner.
    WindowRect small = windowStartRect("10", "10", 640, 480, 600, 400, RECT{0, 0, 600, 400});
    EXPECT_EQ(small.x, 0);
    EXPECT_EQ(small.y, 0);
}
