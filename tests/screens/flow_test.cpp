// Where starting a mode and finishing a level lead.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/win32.h"
#include "rules/profile.h"
#include "screens/flow.h"
#include "screens/screens.h"
#include "screens/screens_support.h"
#include "screens/shellcalls.h"
#include "ui/screenstack.h"
#include "ui/wnd.h"

using screenstest::ScreensTest;

namespace {

class FlowTest : public ScreensTest {
  protected:
    void SetUp() override {
        ScreensTest::SetUp();
        // One player is made, and the defeat test reads that player's saved record back as
        // profileTable.records[0].
        makePlayers({"Ann"});
    }
};

// A row holds the profile going in (mode, level reached, lives, help wanted), then the layout
// expected on top and the level reached that startMode() must leave behind.
struct StartCase {
    int mode, level, lives, showHelp;
    const char* screen;
    int levelAfter;
};

TEST_F(FlowTest, StartModeChoosesResumeNewGameHelpOrLevel) {
    // Lives of 0 still resume, because 0 means the last life is being played; only -1 starts anew.
    // Starting adventure anew shows the picture even with showHelp at 1, while the other modes go
    // to their help page, or to the level when showHelp is 0.
    const StartCase cases[] = {
        {MODE_PUZZLE, 40, 3, 1, "data/help1.ini", 0},  // every level won: a new game, not a resume
        {MODE_PUZZLE, 5, 3, 1, "data/resume.ini", 5},     {MODE_PUZZLE, 0, 3, 0, "data/interface.ini", 0},
        {MODE_STRATEGY, 0, 3, 1, "data/help2.ini", 0},    {MODE_ADVENTURE, 5, 0, 1, "data/resume.ini", 5},
        {MODE_ADVENTURE, 5, -1, 1, "data/image0.ini", 0},  // no lives left: anew, with the opening picture
        {MODE_ADVENTURE, 0, 3, 0, "data/image0.ini", 0},  {MODE_ENDLESS, 0, 3, 1, "data/help3.ini", 0},
        {MODE_ENDLESS, 7, 3, 1, "data/interface.ini", 7},  // endless never offers a resume
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(std::string("mode ") + std::to_string(c.mode) + " level " + std::to_string(c.level));
        profile.mode = c.mode;
        profile.levelReached[c.mode] = c.level;
        profile.lives[c.mode] = c.lives;
        profile.showHelp[c.mode] = c.showHelp;
        // A nonzero score makes a reset visible in the check below.
        profile.score[c.mode] = 1234;
        // The menu gives startMode() a screen to replace; a count of 1 afterwards shows that the
        // new screen was not pushed over it.
        showOnly(createMainMenu(0));
        startMode();
        EXPECT_EQ(topLayout(), c.screen);
        EXPECT_EQ(screens(), 1);
        EXPECT_EQ(profile.levelReached[c.mode], c.levelAfter);
        // Endless starts from a zero score even when it keeps level 7. For the resume rows the
        // score is not checked.
        if (c.mode == MODE_ENDLESS || c.levelAfter == 0) {
            EXPECT_EQ(profile.score[c.mode], 0);
        }
    }
}

TEST_F(FlowTest, ResumeChoice) {
    profile.mode = MODE_PUZZLE;
    profile.levelReached[MODE_PUZZLE] = 9;
    startMode();
    EXPECT_EQ(focused(), "continue");
    command("continue");
    EXPECT_EQ(topLayout(), "data/interface.ini");
    EXPECT_EQ(profile.levelReached[MODE_PUZZLE], 9);

    // Continuing left the level at 9, so the same choice comes up again.
    startMode();
    command("start");  // a new game goes straight to the level, past the help page
    EXPECT_EQ(topLayout(), "data/interface.ini");
    EXPECT_EQ(profile.levelReached[MODE_PUZZLE], 0);

    // The new game put the level back to 0, which would offer no resume, so it is set again.
    profile.levelReached[MODE_PUZZLE] = 9;
    startMode();
    key(VK_ESCAPE);
    EXPECT_EQ(topLayout(), "data/main.ini");
    EXPECT_EQ(screens(), 1);
}

TEST_F(FlowTest, DefeatReplaysWhileLivesLastThenGameOver) {
    profile.mode = MODE_ADVENTURE;
    profile.levelReached[MODE_ADVENTURE] = 27;
    // With one life, the first defeat takes it to 0 and replays; the second finds none left and
    // ends the game.
    profile.lives[MODE_ADVENTURE] = 1;
    showOnly(levelLost());
    EXPECT_EQ(profile.lives[MODE_ADVENTURE], 0);
    EXPECT_EQ(topLayout(), "data/interface.ini");  // the same level again
    EXPECT_EQ(profileTable.records[0].lives[MODE_ADVENTURE], 0) << "the lost life is saved";

    profile.score[MODE_ADVENTURE] = 700;
    showOnly(levelLost());
    EXPECT_EQ(topLayout(), "data/image5.ini");
    // Level 27 goes back to 20, not to 0.
    command("ok");
    // The game-over picture ends the game: back to the start of the stage with fresh lives and upgrades.
    EXPECT_EQ(profile.levelReached[MODE_ADVENTURE], 20);
    EXPECT_EQ(profile.lives[MODE_ADVENTURE], 3);
    EXPECT_EQ(profileStars(), 0);
    EXPECT_EQ(topLayout(), "data/scores.ini");
    // The 700 points set before the last defeat end up as the best score.
    EXPECT_EQ(profile.bestScore, 700);

    profile.mode = MODE_PUZZLE;
    profile.levelReached[MODE_PUZZLE] = 12;
    // Lives must still be 3 at the end: a defeat in puzzle costs none.
    profile.lives[MODE_PUZZLE] = 3;
    showOnly(levelLost());  // outside adventure one defeat ends the game, and the level reached stays
    EXPECT_EQ(topLayout(), "data/image5.ini");
    command("ok");
    EXPECT_EQ(profile.levelReached[MODE_PUZZLE], 12);
    EXPECT_EQ(profile.lives[MODE_PUZZLE], 3);
}

TEST_F(FlowTest, WonLevelsLeadOnAndTheLastEndsTheGame) {
    profile.mode = MODE_PUZZLE;
    profile.levelReached[MODE_PUZZLE] = 6;
    // levelWon() hands back the screen to show next, and showOnly() puts it up.
    showOnly(levelWon(1000, 3, 0));
    EXPECT_EQ(topLayout(), "data/levelup.ini");
    command("ok");
    EXPECT_EQ(topLayout(), "data/interface.ini");  // through the results to the next level

    // A level reached of 40 stands for every level won, so the score table comes up instead of the
    // level-up page. Level and score are both cleared, so the next start is a new game.
    profile.levelReached[MODE_PUZZLE] = 40;
    profile.score[MODE_PUZZLE] = 5000;
    showOnly(levelWon(1000, 3, 0));
    EXPECT_EQ(topLayout(), "data/scores.ini");
    EXPECT_EQ(profile.levelReached[MODE_PUZZLE], 0);
    EXPECT_EQ(profile.score[MODE_PUZZLE], 0);
}

struct FocusCase {
    int mode;
    const char* button;
};

TEST_F(FlowTest, MainMenuFocusesTheModePlayedLast) {
    // Mode 9 is outside 0..3 and must fall back to the adventure button.
    const FocusCase cases[] = {
        {0, "adventure"}, {1, "puzzle"}, {2, "strategy"}, {3, "endless"}, {9, "adventure"}};
    for (const FocusCase& c : cases) {
        profile.mode = c.mode;
        showOnly(createMainMenu(0));
        EXPECT_EQ(focused(), c.button) << "mode " << c.mode;
    }
}

TEST_F(FlowTest, MainMenuLayoutFollowsTheLink) {
    showOnly(createMainMenu(0));
    EXPECT_EQ(topLayout(), "data/main.ini");
    struct WithLink : ShellCalls {
        bool linkShown() override { return true; }
    } withLink;
    screensSetShell(&withLink);
    showOnly(createMainMenu(0));
    EXPECT_EQ(topLayout(), "data/main_real.ini");
    // The shell is a local of this test, so it is taken out before it goes out of scope.
    screensSetShell(nullptr);
}

TEST_F(FlowTest, MainMenuEntriesAndEscape) {
    showOnly(createMainMenu(0));
    key(VK_ESCAPE);
    EXPECT_EQ(topLayout(), "data/dlgexit.ini");
    EXPECT_EQ(screens(), 2);
    const char* const entries[][2] = {{"options", "data/options.ini"},
                                      {"scores", "data/scores.ini"},
                                      {"help", "data/help0.ini"},
                                      {"player", "data/profile.ini"},
                                      {"exit", "data/dlgexit.ini"}};
    for (const auto& e : entries) {
        // A fresh menu for each entry keeps the count at 2: the menu and the one page pushed over
        // it.
        showOnly(createMainMenu(0));
        command(e[0]);
        EXPECT_EQ(topLayout(), e[1]);
        EXPECT_EQ(screens(), 2) << e[0] << " is pushed over the menu";
    }
    // The decorations cannot take the focus.
    showOnly(createMainMenu(0));
    for (int i = 0; i < 12; ++i) {
        key(VK_DOWN);
        // With a start position of 0, rfind can match only at the beginning, so this rejects any
        // name that starts with "animon".
        EXPECT_EQ(std::string(focused()).rfind("animon", 0), std::string::npos);
    }
}

}  // namespace
