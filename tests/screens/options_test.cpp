// The options screen: the display switch and what the screen keeps clear for the hero.
#include <gtest/gtest.h>

#include "rules/profile.h"
#include "screens/screens.h"
#include "screens/screens_support.h"
#include "screens/shellcalls.h"
#include "ui/screenstack.h"
#include "ui/wnd.h"

using screenstest::ScreensTest;

namespace {

// A window whose mode the test switches, as Alt+Enter would behind the screen's back.
class SwitchingShell : public ShellCalls {
  public:
    int fullScreen() override { return mode; }
    void toggleFullScreen() override { ++requests; }
    int mode = 0, requests = 0;
};

class OptionsTest : public ScreensTest {
  protected:
    void SetUp() override {
        ScreensTest::SetUp();
        screensSetShell(&shell);
        makePlayers({"Ann"});
    }
    void TearDown() override {
        screensSetShell(nullptr);
        ScreensTest::TearDown();
    }
    SwitchingShell shell;
};

TEST_F(OptionsTest, TheDisplaySwitchAlwaysShowsTheModeTheWindowIsIn) {
    shell.mode = 1;
    pushScreen(createOptions());
    Wnd* mode = top()->findChild("mode");
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->focus, 1);
    for (int m : {0, 1, 0}) {
        shell.mode = m;
        settle();
        EXPECT_EQ(mode->focus, m);
    }
    command("mode");
    EXPECT_EQ(shell.requests, 1);
}

}  // namespace
