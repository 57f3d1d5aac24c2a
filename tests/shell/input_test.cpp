/*
 * Table tests for correcting a window rectangle on a 1024 x 768 screen and for turning two
 * successive joystick samples into key messages. The joystick code reports through the callback
 * record, which adds each message as text to the shared vector sent, so content and order are both
 * compared.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "shell/input.h"

TEST(WindowRect, CorrectionOrder) {
    struct Case {
        // An off-screen position is centred before the size is corrected: x -1 with width 2000
        // gives (1024 - 2000) / 2 = -488, and the width then becomes 640. With INT32_MIN the
        // difference, 2147484672, no longer fits 32 bits.
        WindowRect in, out;
    } cases[] = {
        {{-5, 10, 0, 480}, {(1024 - 0) / 2, 10, 640, 480}},  // centring uses the uncorrected width
        {{1024, 0, 640, 480}, {(1024 - 640) / 2, 0, 640, 480}},
        {{1023, 0, 640, 480}, {1023, 0, 640, 480}},
        {{0, 768, 640, 480}, {0, 144, 640, 480}},
        {{0, 0, 2000, -1}, {0, 0, 640, 480}},
        {{-1, -1, 641, 481}, {191, 143, 641, 481}},  // odd halves round toward zero
        {{-1, -1, 2000, 480}, {-488, 144, 640, 480}},
        {{-1, -1, INT32_MIN, INT32_MIN}, {1073742336, 1073742208, 640, 480}},  // no overflow
    };
    for (const Case& c : cases) {
        WindowRect r = correctWindowRect(c.in, 1024, 768);
        EXPECT_EQ(r.x, c.out.x);
        EXPECT_EQ(r.y, c.out.y);
        EXPECT_EQ(r.w, c.out.w);
        EXPECT_EQ(r.h, c.out.h);
    }
}

namespace {
std::vector<std::string> sent;
void record(UINT message, WPARAM key, LPARAM lParam) {
    sent.push_back((message == WM_KEYDOWN ? "down " : "up ") + std::to_string(key) + "/" +
                   std::to_string(lParam));
}
}  // namespace

TEST(Joystick, SamplePairsBecomeKeys) {
    JOYCAPSA caps{};
    caps.wXmax = caps.wYmax = 65535;  // centre 32767
    const UINT c = 32767;
    struct Case {
        const char* name;
        JOYINFO prev, now;
        // The whole expected sequence. An axis releases its old key before pressing the new one;
        // buttons go from the lowest bit up. An all-zero previous sample counts as left and up
        // held, so centring releases 59 and 60.
        std::vector<std::string> keys;
    } cases[] = {
        // A stick resting a little off its centre holds nothing: the pads' dead zone, not 32 units.
        {"rest inside dead zone", {c, c, 0, 0}, {c + 8000, c - 8000, 0, 0}, {}},
        {"just past the zone", {c, c, 0, 0}, {c + 8001, c, 0, 0}, {"down 58/15"}},
        {"left", {c, c, 0, 0}, {c - 8001, c, 0, 0}, {"down 59/15"}},
        {"right to left", {c + 20000, c, 0, 0}, {c - 20000, c, 0, 0}, {"up 58/0", "down 59/15"}},
        {"left to centre", {c - 20000, c, 0, 0}, {c, c, 0, 0}, {"up 59/0"}},
        {"down", {c, c, 0, 0}, {c, 65535, 0, 0}, {"down 61/15"}},
        {"up", {c, c, 0, 0}, {c, 0, 0, 0}, {"down 60/15"}},
        {"buttons",
         {c, c, 0, 0b0101},
         {c, c, 0, 0b1010},
         {"up 10/15", "down 11/15", "up 14/15", "down 15/15"}},
        {"first poll from zero sample", {0, 0, 0, 0}, {c, c, 0, 0}, {"up 59/0", "up 60/0"}},
    };
    for (const Case& k : cases) {
        sent.clear();
        joystickCompare(k.prev, k.now, caps, record);
        EXPECT_EQ(sent, k.keys) << k.name;
    }
}
