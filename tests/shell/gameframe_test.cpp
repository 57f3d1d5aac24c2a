// The game's start-up, input dispatch and fixed-step frame, run headless without a data pack.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "base/clock.h"
#include "base/stepblend.h"
#include "base/timer.h"
#include "gfx/renderer.h"
#include "platform/audio.h"
#include "platform/msgbox.h"
#include "platform/registry.h"
#include "shell/game.h"
#include "shell/winmain.h"
#include "sound/sound.h"
#include "support/test_support.h"
#include "ui/screenstack.h"

namespace {

// A screen that counts its updates and draws and records the keys it receives.
struct CountingScreen : Widget {
    int updates = 0, draws = 0;
    std::vector<int> keys;
    int update(int dt) override {
        Widget::update(dt);
        ++updates;
        return 1;
    }
    int draw() override {
        ++draws;
        return 1;
    }
    int keyDown(int code, intptr_t) override {
        keys.push_back(code);
        return 1;
    }
};

class GameFrame : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("XDG_CONFIG_HOME", dir.path().c_str(), 1);
        plat::setMessageBoxHook([this](const char* text, const char*) { boxes.push_back(text); });
        plat::clockUseVirtual(true);
        plat::audioUseOffline(true);
        sndRunWorkerThread(false);
        timerInit();
    }
    void TearDown() override {
        gameDone();
        plat::setMessageBoxHook(nullptr);
        plat::clockUseVirtual(false);
    }
    // Starts the game and puts a counting screen on top of the first one.
    CountingScreen* start() {
        gameInit();
        auto* s = new CountingScreen;
        pushScreen(s);
        return s;
    }
    // Runs one frame `ms` after the previous one and returns how many steps it ran.
    int frame(CountingScreen* s, float ms) {
        int before = s->updates;
        plat::clockAdvance(ms);
        EXPECT_EQ(gameFrame(), 0);
        return s->updates - before;
    }
    testsupport::ScratchDir dir;
    std::vector<std::string> boxes;
};

TEST_F(GameFrame, FirstFrameStallsAndTenMillisecondFrames) {
    CountingScreen* s = start();
    EXPECT_EQ(frame(s, 2000), 13);  // the first frame covers start-up: budget 300, 275, ... 0
    // 10 ms frames: a step every second or third frame, alternating, 40 steps a second.
    std::vector<int> gaps;
    int sinceStep = 0, steps = 0;
    for (int i = 0; i < 100; ++i) {
        int n = frame(s, 10);
        EXPECT_LE(n, 1);
        ++sinceStep;
        if (n) {
            gaps.push_back(sinceStep);
            sinceStep = 0;
            steps += n;
        }
    }
    EXPECT_EQ(steps, 40);
    for (size_t i = 1; i < gaps.size(); ++i) {
        EXPECT_TRUE(gaps[i] == 2 || gaps[i] == 3) << gaps[i];
        EXPECT_NE(gaps[i], gaps[i - 1]);
    }
    EXPECT_EQ(frame(s, 5000), 12);  // a stall is clamped to 300 ms whatever the budget was
    EXPECT_EQ(frame(s, 7), 0);
    EXPECT_EQ(frame(s, 5000), 12);
    EXPECT_GT(s->draws, 0);
}

// Each frame is drawn the part of a step its time has run past the state before the latest step: the step
// is taken as the budget reaches it, so a frame on the step is drawn at that step's start.
TEST_F(GameFrame, FramesAreDrawnThePartOfAStepTheirTimeHasRun) {
    CountingScreen* s = start();
    frame(s, 2000);
    EXPECT_FLOAT_EQ(stepBlendFraction(), 0);
    const float expected[] = {0.4f, 0.8f, 0.2f, 0.6f, 0.0f};
    for (float f : expected) {
        frame(s, 10);
        EXPECT_NEAR(stepBlendFraction(), f, 1e-4) << f;
    }
}

TEST_F(GameFrame, AltEnterTogglesAtTheNextFrameAndIsNotDelivered) {
    CountingScreen* s = start();
    frame(s, 25);
    int before = isFullScreen();
    gameInput(WM_KEYDOWN, VK_RETURN, 1 | KF_ALTDOWN_BIT);
    EXPECT_TRUE(s->keys.empty());
    EXPECT_EQ(isFullScreen(), before) << "not before the next frame";
    frame(s, 25);
    EXPECT_EQ(isFullScreen(), before ^ 1);
    frame(s, 25);
    EXPECT_EQ(isFullScreen(), before ^ 1) << "once";
    gameInput(WM_KEYDOWN, VK_RETURN, 1);
    EXPECT_EQ(s->keys, std::vector<int>{VK_RETURN});
}

TEST_F(GameFrame, MousePositionsAreSigned) {
    CountingScreen* s = start();
    frame(s, 25);
    int32_t x = 0, y = 0;
    gameInput(WM_MOUSEMOVE, 0, MAKELPARAM(-5, -7));
    gameCursorPosition(&x, &y);
    EXPECT_EQ(x, -5);
    EXPECT_EQ(y, -7);
    gameInput(WM_MOUSEMOVE, 0, MAKELPARAM(639, 479));
    gameCursorPosition(&x, &y);
    EXPECT_EQ(x, 639);
    EXPECT_EQ(y, 479);
}

TEST_F(GameFrame, RemovingTheLastScreenEndsTheProgramBeforeDrawing) {
    CountingScreen* s = start();
    frame(s, 25);
    showOnly(nullptr);
    plat::clockAdvance(25);
    EXPECT_EQ(gameFrame(), 1);
}

TEST_F(GameFrame, WithoutADataPackStartUpReportsMissingFilesAndGoesOn) {
    CountingScreen* s = start();
    frame(s, 25);
    EXPECT_FALSE(boxes.empty());
    EXPECT_FLOAT_EQ(gameLoadingProgress(), 1.0f);  // the hero adds the last tenth in its own steps
}

TEST_F(GameFrame, RegistryFullScreenCountsOnlyAsZeroOrOne) {
    struct Case {
        int registry;  // -1: no key at all
        int gameIni;
        int expected;
    } cases[] = {{-1, 0, 0}, {-1, 1, 1}, {1, 0, 1}, {0, 1, 0}, {2, 0, 0}, {2, 1, 1}};
    for (const Case& c : cases) {
        std::string file = plat::regFilePath("Software\\Tivenor\\Coralune");
        remove(file.c_str());
        if (c.registry >= 0) {
            plat::RegistryKey* key = plat::regCreateKey("Software\\Tivenor\\Coralune");
            plat::regSetDword(key, "FullScreen", DWORD(c.registry));
            plat::regCloseKey(key);
        }
        setFullScreenFlag(c.gameIni);
        gameInit();
        EXPECT_EQ(grRequestedFullScreen(), c.expected) << c.registry << "/" << c.gameIni;
        gameDone();
    }
}

}  // namespace
