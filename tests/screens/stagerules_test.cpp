/*
 * Checks the rules behind the stage pictures, the results time, the map and the shop as plain
 * functions, without opening a screen. Most tests run a table of inputs and expected results
 * through one function, with values at and beyond the limits beside the ordinary ones. The map
 * chart is read from small files written to a scratch directory and then from the shipped one. The
 * upgrade tests keep the stars in a local variable, which buy() and refund() change along with the
 * track's level.
 */
#include "screens/stagerules.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "screens/upgradetrack.h"
#include "support/test_support.h"

using testsupport::ScratchDir;
using testsupport::writeFile;

// Multiples of ten from 0 to 60 name image0 to image6; other numbers give no file and lead
// nowhere. Picture 0 leads to the help page only with help switched on and no level reached,
// otherwise straight to the level.
TEST(StageRules, PictureNumberGivesFileAndLead) {
    struct Case {
        int number, showHelp, reached;
        const char* file;
        StageLead lead;
    } cases[] = {
        {0, 1, 0, "data/image0.ini", StageLead::HelpPage},
        {0, 0, 0, "data/image0.ini", StageLead::Level},
        {0, 1, 3, "data/image0.ini", StageLead::Level},
        {10, 1, 10, "data/image1.ini", StageLead::Shop},
        {20, 0, 20, "data/image2.ini", StageLead::Shop},
        {30, 0, 30, "data/image3.ini", StageLead::Shop},
        {40, 0, 40, "data/image4.ini", StageLead::Ending},
        {50, 0, 12, "data/image5.ini", StageLead::ScoresLost},
        {60, 0, 40, "data/image6.ini", StageLead::ScoresWon},
        {-10, 0, 0, nullptr, StageLead::Nothing},
        {15, 0, 0, nullptr, StageLead::Nothing},
        {70, 0, 0, nullptr, StageLead::Nothing},
    };
    for (const Case& c : cases) {
        char file[32] = "";
        const int has = stageLayoutFile(c.number, file, int(sizeof file));
        EXPECT_EQ(has, c.file ? 1 : 0) << c.number;
        // Without a layout the row's file is null, so the name is compared only when one is
        // expected.
        if (c.file) {
            EXPECT_STREQ(file, c.file) << c.number;
        }
        EXPECT_EQ(stageLead(c.number, c.showHelp, c.reached), c.lead) << c.number;
    }
}

// Parts of a second are dropped: 83500 ms is 83 s, shown as 01:23. Hours are dropped too, so
// 3661000 ms, or 1 h 1 min 1 s, shows 01:01, and a negative time counts as zero.
TEST(StageRules, PlayTimeShowsMinutesAndSeconds) {
    struct Case {
        int ms;
        const char* shown;
    } cases[] = {{83500, "01:23"},   {0, "00:00"},       {999, "00:00"},     {59999, "00:59"},
                 {3599000, "59:59"}, {3600000, "00:00"}, {3661000, "01:01"}, {-5, "00:00"}};
    for (const Case& c : cases) {
        char out[8];
        resultsTime(c.ms, out);
        EXPECT_STREQ(out, c.shown) << c.ms;
    }
}

// The blinking spot is the next level to play, with the same index as the number won. After all 40
// there is none, hence -1. Counts outside 0 to 40 are brought back into it: 55 gives 40 passed and
// -3 gives 0.
TEST(StageRules, MapMarksFollowTheLevelsWon) {
    struct Case {
        int reached, passed, blinking;
        bool crab, fish, seahorse, shark;
    } cases[] = {
        {0, 0, 0, false, false, false, false},   {9, 9, 9, true, false, false, false},
        {10, 10, 10, true, false, false, false}, {19, 19, 19, true, true, false, false},
        {39, 39, 39, true, true, true, true},    {40, 40, -1, true, true, true, true},
        {-3, 0, 0, false, false, false, false},  {55, 40, -1, true, true, true, true},
    };
    for (const Case& c : cases) {
        const MapMarks m = mapMarks(c.reached);
        EXPECT_EQ(m.passed, c.passed) << c.reached;
        EXPECT_EQ(m.blinking, c.blinking) << c.reached;
        EXPECT_EQ(m.creatures[0], c.crab) << c.reached;
        EXPECT_EQ(m.creatures[1], c.fish) << c.reached;
        EXPECT_EQ(m.creatures[2], c.seahorse) << c.reached;
        EXPECT_EQ(m.creatures[3], c.shark) << c.reached;
    }
}

// The last valid index is options - 1, so 39 levels reached with 15 options gives 14. A negative
// count and a switch without options both give 0.
TEST(StageRules, EndlessSwitchNeverPointsPastItsOptions) {
    struct Case {
        int reached, options, index;
    } cases[] = {{0, 15, 0},   {12, 15, 12}, {14, 15, 14}, {15, 15, 14}, {39, 15, 14},
                 {40, 15, 14}, {-1, 15, 0},  {5, 0, 0},    {3, 1, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(levelSwitchIndex(c.reached, c.options), c.index) << c.reached << " of " << c.options;
}

TEST(StageRules, MapSpotsAreReadWithYFromTheBottom) {
    ScratchDir dir;
    int16_t spots[kMapSpots][2] = {};
    EXPECT_EQ(readMapSpots("missing.p", spots), 0);
    writeFile("few.p", "50\r\n10 20\r\n30 40\r\n55 470\r\n");
    // The file announces 50 points but holds three. Its y counts up from the bottom of a 480-pixel
    // screen, so 20 becomes 460 and 470 becomes 10.
    ASSERT_EQ(readMapSpots("few.p", spots), 3) << "a count above the points given reads what is there";
    EXPECT_EQ(spots[0][0], 10);
    EXPECT_EQ(spots[0][1], 460);
    EXPECT_EQ(spots[2][1], 10);
    writeFile("junk.p", "abc 1 2");
    EXPECT_EQ(readMapSpots("junk.p", spots), 0);
    // The shipped chart: one spot per adventure level, all on the screen.
    const std::string shipped = std::string(SPINDREL_SOURCE_DIR) + "/data/maps/maps.p";
    ASSERT_EQ(readMapSpots(shipped.c_str(), spots), 40);
    for (auto& s : spots) {
        // Each spot keeps more than 8 pixels from the edges of the 640 x 480 screen.
        EXPECT_GT(s[0], 8);
        EXPECT_LT(s[0], 632);
        EXPECT_GT(s[1], 8);
        EXPECT_LT(s[1], 472);
    }
}

TEST(UpgradeTrack, BuyingAndTakingBack) {
    // Four levels, the first for 10 stars and each further one for 5 more: 10, 15, 20, 25.
    UpgradeTrack t{4, 10, 5};
    t.setLevel(0);
    EXPECT_EQ(t.price(1), 10);
    EXPECT_EQ(t.price(4), 25);
    int32_t stars = 30;
    EXPECT_EQ(t.buy(stars), 1);
    EXPECT_EQ(t.buy(stars), 1);
    // The first two levels took 10 + 15 = 25 of the 30 stars. A purchase that cannot be paid
    // changes neither the stars nor the level, and the refund then returns the whole 25.
    EXPECT_EQ(t.buy(stars), 0) << "20 more stars needed, 5 left";
    EXPECT_EQ(stars, 5);
    EXPECT_EQ(t.level(), 2);
    EXPECT_EQ(t.refund(stars), 1);
    EXPECT_EQ(stars, 30);
    EXPECT_EQ(t.level(), 0);
    EXPECT_EQ(t.refund(stars), 0) << "nothing bought since: nothing to give back";
    EXPECT_EQ(stars, 30);
}

TEST(UpgradeTrack, AVisitStartsFromTheOwnedLevel) {
    UpgradeTrack t{4, 10, 5};
    // setLevel marks where the visit begins. From level 2 the next one costs 20, so 100 becomes
    // 80, and refund goes back to level 2 without paying for the two levels owned before.
    t.setLevel(2);
    int32_t stars = 100;
    EXPECT_EQ(t.buy(stars), 1);
    EXPECT_EQ(stars, 80);
    EXPECT_EQ(t.refund(stars), 1);
    EXPECT_EQ(stars, 100) << "only this visit's level comes back";
    EXPECT_EQ(t.level(), 2);
    t.setLevel(9);
    EXPECT_EQ(t.level(), 4) << "a stored level beyond the row is its last";
    EXPECT_TRUE(t.full());
    t.setLevel(-3);
    EXPECT_EQ(t.level(), 0);
}

TEST(UpgradeTrack, FastClickingNeverOverbuysNorOverspends) {
    struct Case {
        int steps, start, delta, owned;
        int32_t stars;
        int level;
        int32_t left;
    } cases[] = {
        {4, 10, 5, 0, 1000, 4, 930},  // every level bought, then clicks do nothing
        {4, 10, 5, 0, 44, 2, 19},    {4, 10, 5, 4, 1000, 4, 1000},  // fully upgraded: nothing to buy
        {3, 7, 0, 0, 20, 2, 6},      {0, 5, 5, 0, 50, 0, 50},       // a row without levels
        {5, 1, 1, 0, 0, 0, 0},
    };
    // The four levels cost 70 together, so 1000 leaves 930. With 44 stars two levels cost 25 and
    // the 19 left do not cover the third at 20.
    for (const Case& c : cases) {
        UpgradeTrack t{c.steps, c.start, c.delta};
        t.setLevel(c.owned);
        int32_t stars = c.stars;
        for (int click = 0; click < 200; ++click) t.buy(stars);
        EXPECT_EQ(t.level(), c.level) << c.steps << "/" << c.stars;
        EXPECT_EQ(stars, c.left) << c.steps << "/" << c.stars;
        EXPECT_GE(stars, 0);
        // Cancel: the stars the visit began with come back, whatever was bought.
        t.refund(stars);
        EXPECT_EQ(stars, c.stars);
        // setLevel limits the owned level to the number of steps, so that limited value is what
        // the refund returns to.
        EXPECT_EQ(t.level(), c.owned > c.steps ? c.steps : c.owned);
    }
}
