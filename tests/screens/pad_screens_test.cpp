// The menus by game pad alone: the name typed on the on-screen keyboard, B where Escape does nothing, Start
// on the in-game menu, and the controls page following the pad.
#include <gtest/gtest.h>

#include <string>

#include "platform/win32.h"
#include "rules/profile.h"
#include "screens/comingscreens.h"
#include "screens/screens.h"
#include "screens/screens_support.h"
#include "ui/padstate.h"
#include "ui/screenstack.h"
#include "ui/wnd.h"

using screenstest::ScreensTest;

namespace {

std::string textOf(const Wnd* w) {
    std::string s;
    for (const uint16_t* t = w->text; *t; ++t) s += char(*t);
    return s;
}

class PadScreensTest : public ScreensTest {
  protected:
    Wnd* keyboard() { return top()->findChild("keyboard"); }
    std::string typed() { return textOf(top()->findChild("edit")); }
};

TEST_F(PadScreensTest, ANewPlayerNamesThemselvesOnTheOnScreenKeyboard) {
    noteKeyDown(VK_PAD_A);  // the loading screen was passed by pad
    showOnly(createNameEntry());
    ASSERT_NE(keyboard(), nullptr);
    EXPECT_FALSE(keyboard()->hidden);
    EXPECT_EQ(focused(), "keyboard");
    // The dialog moved up to make room for it.
    EXPECT_LT(top()->findChild("edit")->y, 224);
    for (int k : {VK_PAD_DPAD_RIGHT, VK_PAD_A, VK_PAD_Y, VK_PAD_DPAD_DOWN, VK_PAD_DPAD_RIGHT,
                  VK_PAD_DPAD_RIGHT, VK_PAD_DPAD_RIGHT, VK_PAD_A, VK_PAD_A, VK_PAD_B})
        padKey(k);
    EXPECT_EQ(typed(), "Bo");
    // B on the keyboard deletes: the entry is not left, nobody renamed.
    EXPECT_EQ(topLayout(), "data/name.ini");
    EXPECT_EQ(profile.name[0], 0);
    padKey(VK_PAD_START);
    EXPECT_EQ(topLayout(), "data/main.ini");
    EXPECT_STREQ(profileTable.records[0].name, "Bo");
}

TEST_F(PadScreensTest, TheKeyboardOnScreenComesForPadsAndPlayersWithoutAKeyboard) {
    struct Case {
        const char* who;
        int lastKey;  // 0: no key yet
        bool shown;
    } cases[] = {
        {"nothing pressed yet", 0, true},
        {"the mouse only", VK_LBUTTON, true},
        {"a plain joystick's button", 10, true},
        {"a keyboard", VK_SPACE, false},
    };
    for (const Case& c : cases) {
        resetInputKinds();
        if (c.lastKey) noteKeyDown(c.lastKey);
        showOnly(createNameEntry());
        EXPECT_EQ(!keyboard()->hidden, c.shown) << c.who;
        EXPECT_EQ(focused(), c.shown ? "keyboard" : "edit") << c.who;
    }
    // A keyboard player who picks up a pad: the first pad key brings the keyboard up and does nothing else,
    // its release included.
    typeChars("Al");
    padKey(VK_PAD_START);
    EXPECT_FALSE(keyboard()->hidden);
    EXPECT_EQ(topLayout(), "data/name.ini");
    EXPECT_EQ(typed(), "Al");
    // The real keyboard still types while it shows.
    typeChars("x");
    key(VK_BACK);
    key(VK_BACK);
    EXPECT_EQ(typed(), "A");
    key(VK_RETURN);
    EXPECT_EQ(topLayout(), "data/main.ini");
}

TEST_F(PadScreensTest, BIsEscapeAndElseTheScreensBackCancelOrNo) {
    makePlayers({"Ann"});
    struct Case {
        const char* where;
        Wnd* (*open)();
        const char* after;  // the top screen after B
    } cases[] = {
        {"scores (Escape does nothing)", [] { return createScores(0, -1); }, "data/main.ini"},
        {"the exit dialog (Escape does nothing)", [] { return createConfirmDialog(ConfirmUse::Exit, 0); },
         "data/main.ini"},
        {"options (Escape undoes and leaves)", createOptions, "data/main.ini"},
        {"the player list (left only by ok)", createPlayerList, "data/profile.ini"},
        {"the controls page", createControls, "data/options.ini"},
    };
    for (const Case& c : cases) {
        showOnly(createMainMenu(0));
        if (c.open == createControls) pushScreen(createOptions());
        pushScreen(c.open());
        padKey(VK_PAD_B);
        EXPECT_EQ(topLayout(), c.after) << c.where;
    }
}

TEST_F(PadScreensTest, StartClosesTheInGameMenuItOpened) {
    makePlayers({"Ann"});
    showOnly(createMainMenu(0));
    pushScreen(createGameMenu(0));
    EXPECT_EQ(topLayout(), "data/menu.ini");
    padKey(VK_PAD_DPAD_DOWN);  // off "resume": Start does not press what has the focus
    padKey(VK_PAD_START);
    EXPECT_EQ(topLayout(), "data/main.ini");
    EXPECT_EQ(screens(), 1);
}

TEST_F(PadScreensTest, TheControlsPageFollowsThePadAsItComesAndGoes) {
    showOnly(createControls());
    Wnd* status = top()->findChild("status");
    ASSERT_NE(status, nullptr);
    const std::string none = textOf(status);
    padState.connected = true;
    snprintf(padState.name, sizeof padState.name, "Reef Pad");
    settle();
    EXPECT_NE(textOf(status).find("Reef Pad"), std::string::npos);
    padState = PadState{};
    settle();
    EXPECT_EQ(textOf(status), none);
    EXPECT_EQ(focused(), "back");
}

}  // namespace
