// Game pads become keys: named buttons, the D-pad, sticks and triggers past their thresholds, repeats of
// held directions, the plain joystick keys, pads pulled out, and which of several pads plays.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/padinput.h"

namespace {

using plat::PadSample;

// Feeds scripted pad samples to a PadKeys and checks the key messages it sends. Each case is a
// list of polls, and play runs them in turn through one PadKeys, so what is held, which pad plays
// and when a repeat is due carry over from one poll to the next. The messages reach record, which
// turns them into words such as "down A" and appends them here; play empties the list before a
// poll and compares it afterwards.
std::vector<std::string> sent;

// A code without an entry comes back as decimal digits, and play tells the plain joystick keys by
// those digits. A name added here must therefore hold no digit, and a key left out of the table
// drops from most comparisons unnoticed.
std::string nameOf(WPARAM vk) {
    static const struct {
        int vk;
        const char* name;
    } names[] = {
        {VK_PAD_A, "A"},
        {VK_PAD_B, "B"},
        {VK_PAD_X, "X"},
        {VK_PAD_START, "Start"},
        {VK_PAD_LSHOULDER, "LB"},
        {VK_PAD_RTRIGGER, "RT"},
        {VK_PAD_DPAD_DOWN, "dpad-down"},
        {VK_PAD_DPAD_LEFT, "dpad-left"},
        {VK_PAD_LSTICK_DOWN, "lstick-down"},
        {VK_PAD_LSTICK_LEFT, "lstick-left"},
        {VK_PAD_LSTICK_RIGHT, "lstick-right"},
        {VK_PAD_RSTICK_UP, "rstick-up"},
        {VK_PAD_LOST, "lost"},
    };
    for (const auto& n : names)
        if (WPARAM(n.vk) == vk) return n.name;
    return std::to_string(vk);
}

void record(UINT message, WPARAM key, LPARAM lParam) {
    // Bit 30 of a WM_KEYDOWN's lParam says the key was already down, which is how a repeat differs
    // from a first press.
    const bool repeat = message == WM_KEYDOWN && ((lParam >> 30) & 1);
    sent.push_back(std::string(message == WM_KEYUP ? "up " : repeat ? "repeat " : "down ") + nameOf(key));
}

// A mapped pad: its named state, its plain reading at rest but for what a case sets.
PadSample pad(int32_t id, uint32_t buttons = 0, std::initializer_list<std::pair<int, int>> axes = {}) {
    PadSample s;
    s.id = id;
    s.mapped = true;
    s.buttons = buttons;
    for (auto [axis, value] : axes) s.axes[axis] = int16_t(value);
    s.raw = {32768, 32768, 32768, 0};
    return s;
}

struct Poll {
    int32_t t;
    std::vector<PadSample> pads;
    std::vector<std::string> keys;  // what this poll sends (the plain joystick keys left out but in one case)
};

// The comparison covers order as well as content, so a case also fixes which key goes up before
// another comes down.
void play(const char* name, const std::vector<Poll>& polls, bool withJoystickKeys = false) {
    PadKeys keys;
    for (size_t i = 0; i < polls.size(); ++i) {
        sent.clear();
        // A poll without pads passes a count of 0, which is how a case pulls the last pad out.
        keys.poll(polls[i].pads.data(), int(polls[i].pads.size()), polls[i].t, record);
        std::vector<std::string> named;
        for (const std::string& k : sent) {
            const bool joystickKey = k.find_first_of("0123456789") != std::string::npos;
            if (withJoystickKeys || !joystickKey) named.push_back(k);
        }
        EXPECT_EQ(named, polls[i].keys) << name << ", poll " << i;
    }
}

constexpr int LX = plat::PAD_LEFTX, LY = plat::PAD_LEFTY, RY = plat::PAD_RIGHTY, RT = plat::PAD_RTRIGGER;

}  // namespace

TEST(PadKeys, ButtonsSticksAndTriggersBecomeKeys) {
    play("a button", {{0, {pad(1, plat::PAD_A)}, {"down A"}}, {25, {pad(1)}, {"up A"}}});
    play("two at once, in the table's order",
         {{0,
           {pad(1, plat::PAD_START | plat::PAD_LSHOULDER | plat::PAD_DPAD_DOWN)},
           {"down Start", "down LB", "down dpad-down"}}});
    // 8000 either way still counts as rest and 8001 does not. Thrown from one side to the other
    // between two polls, the stick lets go of the old direction before it presses the new one.
    play("a stick inside the dead zone holds nothing, past it a direction",
         {{0, {pad(1, 0, {{LX, 8000}, {LY, -8000}})}, {}},
          {25, {pad(1, 0, {{LX, 8001}})}, {"down lstick-right"}},
          {50, {pad(1, 0, {{LX, -32768}})}, {"up lstick-right", "down lstick-left"}},
          {75, {pad(1)}, {"up lstick-left"}}});
    // On the left stick a positive Y is down and a negative X is left.
    play("a diagonal holds both directions",
         {{0, {pad(1, 0, {{LX, -20000}, {LY, 20000}})}, {"down lstick-down", "down lstick-left"}}});
    play("the right stick has its directions too", {{0, {pad(1, 0, {{RY, -32768}})}, {"down rstick-up"}}});
    play("a trigger pressed once pulled past its point", {{0, {pad(1, 0, {{RT, 12000}})}, {}},
                                                          {25, {pad(1, 0, {{RT, 32767}})}, {"down RT"}},
                                                          {50, {pad(1)}, {"up RT"}}});
}

TEST(PadKeys, HeldDirectionsRepeatButtonsDoNot) {
    // The first repeat comes at 400, not at 399, and later ones 100 apart: 450 is silent, 500
    // repeats. After the late poll at 1000 the next is due at 1100. A, held throughout, never
    // repeats.
    play("the D-pad held", {{0, {pad(1, plat::PAD_DPAD_DOWN | plat::PAD_A)}, {"down A", "down dpad-down"}},
                            {399, {pad(1, plat::PAD_DPAD_DOWN | plat::PAD_A)}, {}},
                            {400, {pad(1, plat::PAD_DPAD_DOWN | plat::PAD_A)}, {"repeat dpad-down"}},
                            {450, {pad(1, plat::PAD_DPAD_DOWN | plat::PAD_A)}, {}},
                            {500, {pad(1, plat::PAD_DPAD_DOWN | plat::PAD_A)}, {"repeat dpad-down"}},
                            // A stalled loop gives one repeat, not the ones it missed.
                            {1000, {pad(1, plat::PAD_DPAD_DOWN | plat::PAD_A)}, {"repeat dpad-down"}},
                            {1050, {pad(1, plat::PAD_DPAD_DOWN | plat::PAD_A)}, {}},
                            {1100, {pad(1, plat::PAD_DPAD_DOWN | plat::PAD_A)}, {"repeat dpad-down"}},
                            {1125, {pad(1, plat::PAD_A)}, {"up dpad-down"}},
                            {2000, {pad(1, plat::PAD_A)}, {}}});
    play("a stick pushed and held", {{0, {pad(1, 0, {{LX, -30000}})}, {"down lstick-left"}},
                                     {400, {pad(1, 0, {{LX, -30000}})}, {"repeat lstick-left"}}});
}

TEST(PadKeys, APadPulledOutLetsGoAndTheLastOneUsedPlays) {
    play("pulled out with a button and the D-pad down: let go, then said once",
         {{0, {pad(1, plat::PAD_A | plat::PAD_DPAD_LEFT)}, {"down A", "down dpad-left"}},
          {25, {}, {"up A", "up dpad-left", "down lost", "up lost"}},
          {500, {}, {}}});
    play("a pad that never played goes unremarked", {{0, {pad(1), pad(2)}, {}}, {25, {pad(1)}, {}}});
    // A fresh press takes over even while the other pad still holds a button. Pad 1 letting go of
    // A at 50 sends nothing, since its A already went up when pad 2 took over.
    play("a second pad takes over when pressed; the first is let go",
         {{0, {pad(1, plat::PAD_A), pad(2)}, {"down A"}},
          {25, {pad(1, plat::PAD_A), pad(2, plat::PAD_B)}, {"up A", "down B"}},
          {50, {pad(1), pad(2, plat::PAD_B)}, {}},
          {75, {pad(1, plat::PAD_X), pad(2, plat::PAD_B)}, {"up B", "down X"}}});
    play("a pad plugged in at rest, or resting off centre inside the dead zone, takes nothing over",
         {{0, {pad(1, plat::PAD_A)}, {"down A"}},
          {25, {pad(1, plat::PAD_A), pad(2, 0, {{LX, 5000}})}, {}},
          {50, {pad(1)}, {"up A"}}});
    // Pad 2 is still there at 25, yet the loss is told, because the pad that played is the one
    // that went.
    play("when the pad that plays goes, the other plays once used",
         {{0, {pad(1, plat::PAD_A), pad(2)}, {"down A"}},
          {25, {pad(2)}, {"up A", "down lost", "up lost"}},
          {50, {pad(2, plat::PAD_X)}, {"down X"}}});
}

TEST(PadKeys, ThePlainJoystickKeysComeBesides) {
    PadSample held = pad(1, plat::PAD_A);
    // The first raw axis is at its far end and the other two at their middle, 32768. The two keys
    // this gives have no entry in nameOf, so they show as 10 and 58, ahead of the named A.
    held.raw = {65535, 32768, 32768, JOY_BUTTON1};
    play("the plain reading's first button and stick, then pulled out",
         {{0, {held}, {"down 10", "down 58", "down A"}},
          {25, {}, {"up 10", "up 58", "up A", "down lost", "up lost"}}},
         true);
}
