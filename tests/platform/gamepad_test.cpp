// Game pads over SDL's virtual joysticks: named buttons from a mapping, a plain pad's guessed buttons, the
// player's own mappings, and pads plugged in and pulled out while the service runs.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/gamepad.h"

namespace {

class Gamepad : public ::testing::Test {
  protected:
    void SetUp() override {
        unsetenv("SDL_GAMECONTROLLERCONFIG");
        // Held for the whole test, so virtual pads made before the service starts outlive its start.
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    }
    void TearDown() override {
        plat::padStop();
        unsetenv("SDL_GAMECONTROLLERCONFIG");
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);  // unplugs every virtual pad
    }

    // A pad a mapping knows (SDL's own, for its virtual game controllers), or a plain one with ten
    // buttons, two axes and a hat. Returns the opened joystick that sets its state.
    SDL_Joystick* plug(bool mapped) {
        const int index =
            mapped ? SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                               SDL_CONTROLLER_BUTTON_MAX, 0)
                   : SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, 2, 10, 1);
        EXPECT_GE(index, 0) << SDL_GetError();
        SDL_Joystick* j = SDL_JoystickOpen(index);
        EXPECT_NE(j, nullptr);
        return j;
    }
    void unplug(SDL_Joystick* j) {
        const SDL_JoystickID id = SDL_JoystickInstanceID(j);
        SDL_JoystickClose(j);
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    }
    plat::PadSample only() {
        plat::PadSample s[plat::kMaxPads];
        EXPECT_EQ(plat::padPoll(s, plat::kMaxPads), 1);
        return s[0];
    }
};

TEST_F(Gamepad, AMappedPadReadsByName) {
    ASSERT_TRUE(plat::padStart(nullptr, 0));
    SDL_Joystick* j = plug(true);
    only();  // taken in at rest, as a pad is plugged in
    SDL_JoystickSetVirtualButton(j, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualButton(j, SDL_CONTROLLER_BUTTON_DPAD_DOWN, 1);
    SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_LEFTX, -20000);
    SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    const plat::PadSample s = only();
    EXPECT_TRUE(s.mapped);
    EXPECT_EQ(s.buttons, plat::PAD_A | plat::PAD_DPAD_DOWN);
    EXPECT_EQ(s.axes[plat::PAD_LEFTX], -20000);
    EXPECT_EQ(s.axes[plat::PAD_LTRIGGER], 0);  // a virtual trigger rests released
    EXPECT_EQ(s.axes[plat::PAD_RTRIGGER], 32767);
    // The plain reading of the same pad, as the joystick keys are worked out from.
    EXPECT_EQ(s.raw.wButtons, JOY_BUTTON1);
    EXPECT_EQ(s.raw.wXpos, 32768u - 20000u);
    EXPECT_EQ(s.raw.wYpos, 32768u);
    EXPECT_STRNE(plat::padName(s.id), "");
    unplug(j);
}

TEST_F(Gamepad, APadNoMappingKnowsStillPlays) {
    ASSERT_TRUE(plat::padStart(nullptr, 0));
    SDL_Joystick* j = plug(false);
    struct Case {
        const char* what;
        int button;  // -1: none
        Uint8 hat;
        int axis0;
        uint32_t buttons;
        int16_t leftX;
    } cases[] = {
        {"first button", 0, SDL_HAT_CENTERED, 0, plat::PAD_A, 0},
        {"eighth button", 7, SDL_HAT_CENTERED, 0, plat::PAD_START, 0},
        {"hat down-left", -1, SDL_HAT_LEFTDOWN, 0, plat::PAD_DPAD_DOWN | plat::PAD_DPAD_LEFT, 0},
        {"first axis", -1, SDL_HAT_CENTERED, 25000, 0, 25000},
    };
    for (const Case& c : cases) {
        for (int b = 0; b < 10; ++b) SDL_JoystickSetVirtualButton(j, b, b == c.button);
        SDL_JoystickSetVirtualHat(j, 0, c.hat);
        SDL_JoystickSetVirtualAxis(j, 0, Sint16(c.axis0));
        const plat::PadSample s = only();
        EXPECT_FALSE(s.mapped) << c.what;
        EXPECT_EQ(s.buttons, c.buttons) << c.what;
        EXPECT_EQ(s.axes[plat::PAD_LEFTX], c.leftX) << c.what;
    }
    unplug(j);
}

TEST_F(Gamepad, ThePlayersMappingsAndTheEnvironmentsHaveTheirSay) {
    SDL_Joystick* j = plug(false);
    char guid[64];
    SDL_JoystickGetGUIDString(SDL_JoystickGetGUID(j), guid, sizeof guid);
    // As in the mapping files players find: no checksum of the pad's name in the GUID.
    for (int i = 4; i < 8; ++i) guid[i] = '0';
    SDL_JoystickSetVirtualButton(j, 3, 1);
    SDL_JoystickSetVirtualButton(j, 5, 1);
    const std::string file =
        std::string("# a comment line\n") + guid + ",Plain pad,a:b3,platform:Linux,\nnot a mapping\n";
    const std::string env = std::string(guid) + ",Plain pad,a:b5,x:b3,platform:Linux,";
    struct Case {
        const char* what;
        bool withEnv;
        uint32_t buttons;
    } cases[] = {
        {"the file names button 4 A", false, plat::PAD_A},
        {"the environment's mapping comes last", true, plat::PAD_A | plat::PAD_X},
    };
    for (const Case& c : cases) {
        if (c.withEnv) setenv("SDL_GAMECONTROLLERCONFIG", env.c_str(), 1);
        ASSERT_TRUE(plat::padStart(file.data(), int(file.size())));
        const plat::PadSample s = only();
        EXPECT_TRUE(s.mapped) << c.what;
        EXPECT_EQ(s.buttons, c.buttons) << c.what;
        plat::padStop();
    }
    unplug(j);
}

TEST_F(Gamepad, PadsComeAndGoWhileItRuns) {
    SDL_Joystick* before = plug(true);  // plugged in before the game started
    ASSERT_TRUE(plat::padStart(nullptr, 0));
    plat::PadSample s[plat::kMaxPads];
    ASSERT_EQ(plat::padPoll(s, plat::kMaxPads), 1);
    const int32_t first = s[0].id;
    SDL_Joystick* later = plug(false);
    ASSERT_EQ(plat::padPoll(s, plat::kMaxPads), 2);
    EXPECT_EQ(s[0].id, first);  // in the order they were plugged in
    const int32_t second = s[1].id;
    EXPECT_NE(second, first);
    unplug(before);
    ASSERT_EQ(plat::padPoll(s, plat::kMaxPads), 1);
    EXPECT_EQ(s[0].id, second);
    EXPECT_STREQ(plat::padName(first), "");
    EXPECT_EQ(plat::padPoll(s, 0), 0);  // no room asked for, none read
    unplug(later);
    EXPECT_EQ(plat::padPoll(s, plat::kMaxPads), 0);
}

}  // namespace
