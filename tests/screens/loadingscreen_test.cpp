// The first screen waits for loading to finish, then goes on at a key or after its 7000 ms lead.
#include <gtest/gtest.h>

#include <cstring>

#include "base/clock.h"
#include "config/ini.h"
#include "platform/win32.h"
#include "rules/profile.h"
#include "screens/comingscreens.h"
#include "support/test_support.h"
#include "ui/screenstack.h"

using testsupport::ScratchDir;
using testsupport::writeFile;

namespace {

// Runs the loading screen on a small layout of its own, under a virtual clock and with no players,
// and checks when it gives way to the next screen. SetUp writes the layout, hands the screen the
// address of loadingProgress and puts it on the Desktop. The tests then change that float and call
// Desktop->update(), which is when the screen takes notice. loadingOnTop() tells whether it is
// still the topmost child.
const char kFirst[] =
    "[main]\r\nx=0\r\ny=0\r\nxs=640\r\nys=480\r\n"
    "[loading]\r\ntype=progress\r\nx=150\r\ny=392\r\nxs=340\r\nys=24\r\n"
    "[press]\r\ntype=sprite\r\nx=0\r\ny=430\r\nxs=640\r\nys=30\r\n"
    "[loading_text]\r\ntype=sprite\r\nx=0\r\ny=430\r\nxs=640\r\nys=30\r\n";

class LoadingScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        iniFreeAll();
        writeFile("data/first.ini", kFirst);
        plat::clockUseVirtual(true);
        iCurrentUser = -1;
        iAll_Users = 0;
        std::memset(&profile, 0, sizeof profile);
        Desktop = new Wnd;
        // The screen keeps reading through this pointer, so the float has to outlive it; TearDown
        // destroys the Desktop while the fixture still stands.
        screen = createLoadingScreen(&loadingProgress);
        Desktop->addChild(screen);
    }
    void TearDown() override {
        Desktop->destroy(1);
        Desktop = nullptr;
        plat::clockUseVirtual(false);
        iniFreeAll();
    }
    // Compares the pointer without following it, so it can be asked after the screen has left the
    // Desktop.
    bool loadingOnTop() const {
        const int n = Desktop->childCount();
        return n > 0 && Desktop->children[n - 1] == screen;
    }

    // As a member it exists before SetUp writes the layout and lasts until after TearDown.
    ScratchDir dir;
    float loadingProgress = 0;  // start-up's share, as the shell keeps it
    Wnd* screen = nullptr;
};

}  // namespace

TEST_F(LoadingScreenTest, BarFollowsTheProgressAndKeysWaitForTheEnd) {
    Wnd* bar = screen->findChild("loading");
    ASSERT_NE(bar, nullptr);
    Wnd* press = screen->findChild("press");
    ASSERT_NE(press, nullptr);
    EXPECT_EQ(press->hidden, 1);
    // Start-up's steps, as 32-bit floats in its order (the hero's eight in the middle), end at exactly 1.
    const float steps[] = {0.1f,  0.1f,  0.2f,  0.1f,  0.1f,  0.1f,  0.01f, 0.01f,
                           0.03f, 0.01f, 0.01f, 0.01f, 0.01f, 0.01f, 0.1f,  0.1f};
    for (float s : steps) {
        // Only the last of the 16 steps may reach 1; an earlier one would end the wait too soon.
        ASSERT_LT(loadingProgress, 1.0f);
        loadingProgress += s;
        // One millisecond a step makes 16 ms in all, so the 7000 ms lead plays no part here.
        Desktop->update(1);
        EXPECT_FLOAT_EQ(bar->getValue(), loadingProgress);
        if (loadingProgress < 1.0f) {
            Desktop->keyDown(VK_SPACE, 0);
            Desktop->keyDown(VK_LBUTTON, 0);
            EXPECT_TRUE(loadingOnTop()) << "keys during loading do nothing";
        }
    }
    // Compared exactly: a sum a hair under 1 would count as unfinished.
    EXPECT_EQ(loadingProgress, 1.0f);
    EXPECT_EQ(press->hidden, 0);
    EXPECT_EQ(screen->findChild("loading_text")->hidden, 1);
    Desktop->keyDown(VK_SPACE, 0);
    EXPECT_FALSE(loadingOnTop()) << "the first key after loading goes on";
    ASSERT_EQ(Desktop->childCount(), 1);
    EXPECT_STREQ(Desktop->children[0]->layoutFile(), "data/name.ini") << "no player yet: the name entry";
}

TEST_F(LoadingScreenTest, GoesOnByItselfAfterSevenSeconds) {
    loadingProgress = 1;
    int updates = 0;
    // 280 updates of 25 ms make exactly 7000 ms, which is not yet past the lead; the 281st makes
    // 7025. The limit of 1000 ends the loop if the screen never goes on.
    while (loadingOnTop() && updates < 1000) {
        Desktop->update(25);
        ++updates;
    }
    // The screen's time passes 7000 ms with update 281; the update after that goes on.
    EXPECT_EQ(updates, 282);
    EXPECT_FALSE(loadingOnTop());
}

TEST_F(LoadingScreenTest, WaitsWhileLoadingIsUnfinished) {
    loadingProgress = 0.9f;
    // 400 updates of 25 ms are 10000 ms, well past the lead.
    for (int i = 0; i < 400; ++i) Desktop->update(25);
    EXPECT_TRUE(loadingOnTop()) << "unfinished loading never times out";
}
