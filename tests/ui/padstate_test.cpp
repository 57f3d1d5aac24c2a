// What the screens learn of the pad beyond its keys: how far a stick is pushed past the dead zone, and
// which kind of device the player pressed last.
#include "ui/padstate.h"

#include <gtest/gtest.h>

#include "platform/win32.h"

TEST(PadState, StickPushStartsPastTheDeadZone) {
    struct Case {
        int value;
        double push;
    } cases[] = {
        {0, 0},
        {8000, 0},
        {-8000, 0},  // resting off centre counts for nothing
        {8000 + 24767 / 2, 0.5},
        {32767, 1},
        {-32768, -1},  // the far end is a full push both ways
        {-(8000 + 24767 / 4), -0.25},
    };
    for (const Case& c : cases) EXPECT_NEAR(stickPush(c.value), c.push, 1e-4) << c.value;
    EXPECT_GT(stickPush(8001), 0);
}

TEST(PadState, TheLastKeyTellsTheDevice) {
    resetInputKinds();
    EXPECT_EQ(lastInputKind(), InputKind::None);
    struct Step {
        int key;  // 0: a mouse move
        InputKind kind;
        bool keyboardSoFar;
    } steps[] = {
        {VK_LBUTTON, InputKind::Mouse, false},
        {VK_PAD_A, InputKind::Pad, false},
        {58, InputKind::Pad, false},  // a plain joystick's stick
        {0, InputKind::Mouse, false},
        {'Q', InputKind::Keyboard, true},
        {VK_PAD_DPAD_UP, InputKind::Pad, true},
    };
    for (const Step& s : steps) {
        if (s.key)
            noteKeyDown(s.key);
        else
            noteMouseMove();
        EXPECT_EQ(lastInputKind(), s.kind) << s.key;
        EXPECT_EQ(keyboardUsed(), s.keyboardSoFar) << s.key;
    }
    resetInputKinds();
}
