#include <gtest/gtest.h>

#include "platform/windowgeometry.h"

using namespace plat;

namespace {

bool sameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace

// A window manager puts a new window's frame at the position asked for (the usual north-west gravity);
// the client area then starts inside the frame. Whatever the frame, saving and reopening keeps the place.
TEST(WindowGeometry, SavedPositionRoundTripsOverFrameExtents) {
    const FrameExtents frames[] = {
        {0, 0, 0, 0},     // no window manager
        {1, 20, 1, 5},    // a thin title bar
        {4, 30, 4, 4},    // a thick one
        {0, 37, 0, 0},    // title bar only
        {10, 10, 10, 10}  // a frame all round
    };
    for (const FrameExtents& f : frames) {
        int savedX = 321, savedY = 140;
        for (int session = 0; session < 5; ++session) {
            RECT client{savedX + f.left, savedY + f.top, savedX + f.left + 640, savedY + f.top + 480};
            RECT outer = outerFromClient(client, f);
            EXPECT_EQ(outer.left, 321) << "frame top " << f.top << ", session " << session;
            EXPECT_EQ(outer.top, 140) << "frame top " << f.top << ", session " << session;
            savedX = outer.left;
            savedY = outer.top;
        }
        // Moving a framed window to a saved place puts its frame there, not its client area.
        int cx, cy;
        clientOriginFor(321, 140, f, &cx, &cy);
        EXPECT_TRUE(sameRect(outerFromClient(RECT{cx, cy, cx + 640, cy + 480}, f),
                             RECT{321 - 0, 140, 321 + 640 + f.left + f.right, 140 + 480 + f.top + f.bottom}));
    }
}

TEST(WindowGeometry, KeepInsideTheUsableArea) {
    const RECT area{0, 24, 1280, 720};  // a 1280 x 720 desktop with a 24-pixel panel at the top
    struct Case {
        RECT in, out;
    } cases[] = {
        {{100, 100, 740, 600}, {100, 100, 740, 600}},             // already inside
        {{1000, 600, 1642, 1105}, {638, 215, 1280, 720}},         // x=1000 y=600 leaves a sliver
        {{-640, 0, 2, 505}, {0, 24, 642, 529}},                   // off the left and under the panel
        {{-100000, -100000, -99358, -99495}, {0, 24, 642, 529}},  // absurd
        {{50, 50, 2050, 1050}, {0, 24, 2000, 1024}},              // larger than the area: top-left in
        {{1279, 719, 1921, 1224}, {638, 215, 1280, 720}},         // the last pixel
    };
    for (const Case& c : cases) {
        RECT r = keepInside(c.in, area);
        EXPECT_TRUE(sameRect(r, c.out)) << c.in.left << "," << c.in.top << " -> " << r.left << "," << r.top;
    }
}

// The picture's place in the output and the pointer's place on the picture, for the outputs a player
// meets: the plain window, maximised, full screen, HiDPI (twice the pixels of the window's units) and a
// window that asked for full screen but did not grow.
TEST(WindowGeometry, LetterboxAndMouseMappingFollowTheRealOutput) {
    struct Case {
        const char* what;
        int winW, winH, outW, outH;
        RECT box;
        int windowX, windowY, pictureX, pictureY;
    } cases[] = {
        {"window", 640, 480, 640, 480, {0, 0, 640, 480}, 221, 100, 221, 100},
        {"maximised", 1280, 697, 1280, 697, {175, 0, 1104, 697}, 639, 348, 320, 240},
        {"full screen 16:9", 1280, 720, 1280, 720, {160, 0, 1120, 720}, 160, 0, 0, 0},
        {"full screen, in the left bar", 1280, 720, 1280, 720, {160, 0, 1120, 720}, 100, 360, -40, 240},
        {"full screen, in the right bar", 1280, 720, 1280, 720, {160, 0, 1120, 720}, 1125, 360, 643, 240},
        {"full screen 4:3", 1024, 768, 1024, 768, {0, 0, 1024, 768}, 1023, 767, 639, 479},
        {"tall window", 640, 960, 640, 960, {0, 240, 640, 720}, 320, 240, 320, 0},
        {"HiDPI 2x", 640, 480, 1280, 960, {0, 0, 1280, 960}, 639, 479, 639, 479},
        {"HiDPI 2x maximised", 1280, 697, 2560, 1394, {351, 0, 2209, 1394}, 640, 348, 320, 240},
        {"window did not grow", 640, 480, 640, 480, {0, 0, 640, 480}, 600, 10, 600, 10},
    };
    for (const Case& c : cases) {
        RECT box = letterboxRect(c.outW, c.outH, 640, 480);
        EXPECT_TRUE(sameRect(box, c.box))
            << c.what << ": " << box.left << "," << box.top << "," << box.right << "," << box.bottom;
        int px, py;
        pictureFromWindow(c.windowX, c.windowY, c.winW, c.winH, c.outW, c.outH, box, 640, 480, &px, &py);
        EXPECT_EQ(px, c.pictureX) << c.what;
        EXPECT_EQ(py, c.pictureY) << c.what;
        // Every picture pixel maps back to a window position that maps to it again (the pointer kept across
        // a switch between window and full screen lands on the same picture pixel).
        if (px >= 0 && px < 640 && py >= 0 && py < 480) {
            int wx, wy, backX, backY;
            windowFromPicture(px, py, c.winW, c.winH, c.outW, c.outH, box, 640, 480, &wx, &wy);
            pictureFromWindow(wx, wy, c.winW, c.winH, c.outW, c.outH, box, 640, 480, &backX, &backY);
            EXPECT_EQ(backX, px) << c.what;
            EXPECT_EQ(backY, py) << c.what;
        }
    }
    // No output yet (a minimised window): nothing to draw into, and positions pass through unscaled.
    EXPECT_TRUE(sameRect(letterboxRect(0, 0, 640, 480), RECT{0, 0, 0, 0}));
    int px, py;
    pictureFromWindow(5, 6, 0, 0, 0, 0, RECT{0, 0, 0, 0}, 640, 480, &px, &py);
    EXPECT_EQ(px, 5);
    EXPECT_EQ(py, 6);
}
