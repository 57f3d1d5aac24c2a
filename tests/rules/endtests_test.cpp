// How a level ends under the rules: won when every pearl has entered and none is left, lost in puzzle mode
// when the shots are spent and nothing moves; strategy keeps pearls coming.
#include <gtest/gtest.h>

#include <cmath>

#include "level_fixture.h"
#include "rules/levelend.h"

using namespace gameplaytest;

TEST(EndTests, WonWhenEveryPearlEnteredAndNoneIsLeft) {
    Fixture fx;
    LevelRunner runner;
    RecordingEvents rec;
    FixtureLevel level;
    level.modeKeys = "nElem=3";
    ASSERT_TRUE(fx.load(runner, level));
    runner.setEvents(&rec);
    GameRules& r = runner.rules();
    settle(r);
    std::vector<int> p = layChain(r, 0, {100, 132, 164}, {0, 0, 0});
    r.current.setKind(KIND_BOMB);
    runner.tick();
    EXPECT_FALSE(runner.won());
    r.collapseRange(p[0], p[2]);
    runner.tick();  // popping pearls are no longer chain pearls: the level is won while they pop
    EXPECT_TRUE(runner.won());
    EXPECT_EQ(rec.count("LevelUp"), 1);
    EXPECT_EQ(r.current.kind(), KIND_PLAIN);
    runner.tick(82);  // the fanfare ends and the end-of-level phase starts
    EXPECT_TRUE(r.endWindow.begun(r.time));
    EXPECT_EQ(rec.count("LevelUp"), 1);
}

TEST(EndTests, PuzzleLostWhenTheLastShotLeavesTheScreen) {
    Fixture fx;
    LevelRunner runner;
    RecordingEvents rec;
    FixtureLevel level;
    level.modeKeys = "nShot=2";
    ASSERT_TRUE(fx.load(runner, level, MODE_PUZZLE));
    runner.setEvents(&rec);
    GameRules& r = runner.rules();
    settle(r);
    layChain(r, 0, {100, 500}, {0, 1});
    EXPECT_EQ(r.shotPending, 0);  // loading the gun is not a shot in flight
    runner.aimAt(320, 479);       // straight down, out of the screen at once
    ASSERT_EQ(runner.fire(), EnterAction::Fire);
    int ticks = 0;
    while (!runner.lost() && ticks < 40) runner.tick(), ++ticks;
    EXPECT_TRUE(runner.lost());
    EXPECT_EQ(rec.count("ncollapse"), 1);
    EXPECT_EQ(rec.count("Defeat"), 1);
    // the shot flies from t0 + 25 and leaves the screen in the tick after; the defeat comes one tick later
    EXPECT_EQ(ticks, 4);
}

TEST(EndTests, StrategyPearlsKeepComing) {
    Fixture fx;
    LevelRunner runner;
    FixtureLevel level;
    level.modeKeys =
        "nElem=2\nVelocityStartMin=8\nVelocityStartMax=8\nvMinStart=1\nvMaxStart=1\npuzzlepoint=data/p.pts";
    fx.write("data/p.pts", "1\n300 100 0 0\n");
    ASSERT_TRUE(fx.load(runner, level, MODE_STRATEGY));
    runner.tick(320);
    const GameRules& r = runner.rules();
    EXPECT_GT(r.pearlsOnTracks, 2);
    EXPECT_EQ(r.cfg.nElem, r.pearlsOnTracks + 2);
    EXPECT_FALSE(runner.won());
}

TEST(EndTests, TheDefeatSlideReachesTheTrackStartAtHalfASecond) {
    Fixture fx;
    LevelRunner runner;
    ASSERT_TRUE(fx.load(runner, FixtureLevel{}));
    GameRules& r = runner.rules();
    settle(r);
    layChain(r, 0, {100, 132}, {0, 1});
    r.defeat();
    const double length = trackLength(r.tracks[0]);
    struct Case {
        int since;
        double u;
    } cases[] = {{0, 0.0}, {250, 0.5}, {475, 0.95}, {500, 1.0}};
    for (const Case& c : cases) {
        r.time = r.defeatWindow.start + c.since;
        defeatStep(r);
        EXPECT_EQ(r.tracks[0].frontPos, Fixed12(std::lround(length * (1.0 - c.u))) * 4096) << c.since;
    }
}
