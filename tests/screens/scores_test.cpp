// The score tables in data/pro/player.ini and the scores screen.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "config/ini.h"
#include "platform/win32.h"
#include "rules/profile.h"
#include "screens/scoretable.h"
#include "screens/screens.h"
#include "screens/screens_support.h"
#include "support/test_support.h"
#include "ui/screenstack.h"
#include "ui/wnd.h"

using screenstest::ScreensTest;
using testsupport::readFile;
using testsupport::writeFile;

namespace {

class ScoresTest : public ScreensTest {
  protected:
    void SetUp() override {
        ScreensTest::SetUp();
        makePlayers({"Ann"});
    }
    // The scores of a mode, top down.
    std::string scores(int mode) {
        ScoreEntry t[kScorePlaces];
        scoresRead(mode, t);
        std::string s;
        for (const ScoreEntry& e : t) s += std::string(e.name) + ":" + std::to_string(e.score) + " ";
        return s;
    }
    int insert(int mode, int score) {
        profile.mode = mode;
        profile.score[mode] = score;
        return scoresInsert();
    }
};

TEST_F(ScoresTest, FirstInsertWritesTheWholeTableNameFirst) {
    EXPECT_EQ(insert(MODE_PUZZLE, 500), 0);
    // An entered score is used up, so the same game cannot be entered twice.
    EXPECT_EQ(profile.score[MODE_PUZZLE], 0);
    iniFreeAll();
    // The section is the mode's number and the keys are places from 0, with an s added for the
    // name. Unused places are written too, as 0 and an empty name.
    EXPECT_EQ(
        readFile("data/pro/player.ini"),
        "[1]\r\n9=0\r\n9s=\r\n8=0\r\n8s=\r\n7=0\r\n7s=\r\n6=0\r\n6s=\r\n5=0\r\n5s=\r\n4=0\r\n4s=\r\n3=0\r\n"
        "3s=\r\n2=0\r\n2s=\r\n1=0\r\n1s=\r\n0=500\r\n0s=Ann\r\n");
}

TEST_F(ScoresTest, NewScoreGoesBeforeTheFirstItReachesAndTiesMoveDown) {
    // Ten rising scores fill the table, each going in at the top. Only the 800 is named Old, so
    // the tie below shows who moved.
    for (int s = 100; s <= 1000; s += 100) {
        strcpy(profile.name, s == 800 ? "Old" : "X");
        insert(MODE_STRATEGY, s);
    }
    strcpy(profile.name, "Ann");
    // 1000 and 900 stay at places 0 and 1, Ann takes 2, Old moves to 3, and the 100 drops off the
    // end.
    EXPECT_EQ(insert(MODE_STRATEGY, 800), 2);
    EXPECT_EQ(scores(MODE_STRATEGY), "X:1000 X:900 Ann:800 Old:800 X:700 X:600 X:500 X:400 X:300 X:200 ");
    EXPECT_EQ(insert(MODE_STRATEGY, 50), -1);  // below place 10: nothing written
    EXPECT_EQ(scores(MODE_STRATEGY).substr(0, 7), "X:1000 ");
    EXPECT_EQ(scores(MODE_PUZZLE), ":0 :0 :0 :0 :0 :0 :0 :0 :0 :0 ");  // each mode has its own table
}

TEST_F(ScoresTest, GameOverBelowTheTableGoesToTheMenu) {
    // Each tie goes in above the earlier ones, so ten equal scores fill all ten places and 10
    // points cannot enter.
    for (int i = 0; i < 10; ++i) insert(MODE_PUZZLE, 1000);
    const std::string before = readFile("data/pro/player.ini");
    profile.mode = MODE_PUZZLE;
    profile.score[MODE_PUZZLE] = 10;
    showOnly(gameOverScores(0));
    EXPECT_EQ(topLayout(), "data/main.ini");
    // The score is cleared even when it earns no place.
    EXPECT_EQ(profile.score[MODE_PUZZLE], 0);
    EXPECT_EQ(readFile("data/pro/player.ini"), before);
}

TEST_F(ScoresTest, MalformedFilesReadAsValidTables) {
    std::string huge = "[0]\r\n";
    // A long section in which no key is a place, so every row has to fall back to its default.
    for (int i = 0; i < 10000; ++i) huge += "k" + std::to_string(i) + "=" + std::to_string(i) + "\r\n";
    const std::string files[] = {
        "[0]\r\n0=300\r\n0s=Bo\r\n",                               // missing rows
        "[0]\r\n0=abc\r\n1=-50\r\n2=99999999999999\r\n3=12x\r\n",  // junk numbers
        "[0]\r\n0=10\r\n0s=AVeryLongNameWithoutAnyEndAtAll",       // a name without an end of line
        huge,
    };
    for (const std::string& f : files) {
        // Tables held from the round before have to go first, or the read could answer from them
        // and not from the new file.
        iniFreeAll();
        writeFile("data/pro/player.ini", f);
        ScoreEntry t[kScorePlaces];
        scoresRead(0, t);
        for (const ScoreEntry& e : t) {
            // Holds for the text, the negative number and the one too large for 32 bits alike.
            EXPECT_GE(e.score, 0);
            EXPECT_LT(strlen(e.name), sizeof e.name);
        }
        EXPECT_GE(insert(MODE_ADVENTURE, 2000000000), 0);
        scoresRead(0, t);
        // First place also bounds the oversized number: read as more than 2000000000, it would
        // stand above Ann.
        EXPECT_STREQ(t[0].name, "Ann");
    }
}

// Needs a child that exists and has text, as neither is checked.
std::string words(const Wnd* w) {
    std::string out;
    for (const uint16_t* t = w->text; *t; ++t) out += char(*t);
    return out;
}

TEST_F(ScoresTest, ScreenShowsTheModeHighlightsTheNewRowAndClears) {
    insert(MODE_PUZZLE, 300);
    insert(MODE_PUZZLE, 700);
    showOnly(createMainMenu(0));
    // The second argument is the place to highlight: 0 for the 700 just entered, -1 further down
    // for none.
    pushScreen(createScores(MODE_PUZZLE, 0));
    Wnd* s = top();
    EXPECT_EQ(s->findChild("type")->focus, MODE_PUZZLE);
    EXPECT_EQ(focused(), "back");
    // Ten numbered rows under their heads; the first place holds the new game.
    std::string ranks, names;
    for (int i = 0; i < Wnd::kMaxChildren && s->children[i]; ++i) {
        const Wnd* c = s->children[i];
        // The whole name is compared, so a column head such as "head_name" is not taken for a row.
        if (strcmp(c->name, "rank") == 0) ranks += words(c) + " ";
        if (strcmp(c->name, "name") == 0) names += words(c) + "|";
    }
    EXPECT_EQ(ranks, "1 2 3 4 5 6 7 8 9 10 ");
    EXPECT_EQ(names, "Ann|Ann|||||||||");
    EXPECT_EQ(words(s->findChild("head_name")), "Player");
    EXPECT_TRUE(s->findChild("empty")->hidden);

    key(VK_ESCAPE);  // nothing
    EXPECT_EQ(topLayout(), "data/scores.ini");
    command("clear");
    EXPECT_EQ(topLayout(), "data/dlgclear.ini");
    EXPECT_EQ(focused(), "no");
    key(VK_RETURN);  // one Enter clears nothing
    EXPECT_EQ(topLayout(), "data/scores.ini");
    // Fourteen characters reach into the second score, enough to show that both entries are still
    // there.
    EXPECT_EQ(scores(MODE_PUZZLE).substr(0, 14), "Ann:700 Ann:30");
    command("clear");
    key(VK_ESCAPE);  // as "no": the scores come back, untouched
    EXPECT_EQ(topLayout(), "data/scores.ini");
    EXPECT_EQ(scores(MODE_PUZZLE).substr(0, 14), "Ann:700 Ann:30");
    command("clear");
    command("yes");
    EXPECT_EQ(topLayout(), "data/scores.ini");
    EXPECT_EQ(scores(MODE_PUZZLE).substr(0, 6), ":0 :0 ");
    // Asks top() again, so as not to rely on s still being the screen shown after the dialog.
    EXPECT_FALSE(top()->findChild("empty")->hidden);  // an empty table says so
    command("back");                                  // over the menu: closes
    EXPECT_EQ(topLayout(), "data/main.ini");

    // Shown with nothing beneath it, so back has no screen to return to and must open the menu
    // itself.
    showOnly(createScores(MODE_PUZZLE, -1));
    command("back");  // alone after a game over: a new menu
    EXPECT_EQ(topLayout(), "data/main.ini");
}

}  // namespace
