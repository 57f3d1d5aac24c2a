// Matching and scoring: runs, multipliers, messages, combos, streaks, the wild pearl; and determinism.
#include <gtest/gtest.h>

#include <algorithm>

#include "level_fixture.h"

using namespace gameplaytest;

namespace {

constexpr int RED = 0, BLUE = 1, GREEN = 2;

bool shown(const RecordingEvents& rec, GameMessage kind, int n = -1) {
    return std::any_of(rec.messages.begin(), rec.messages.end(),
                       [&](const auto& m) { return m.first == kind && (n < 0 || m.second == n); });
}

int popping(const GameRules& r) {
    int n = 0;
    for (const Pearl& p : r.pearls) n += p.state() == PEARL_POPPING;
    return n;
}

struct Scene {
    Fixture fx;
    LevelRunner runner;
    RecordingEvents rec;
    Scene() {
        EXPECT_TRUE(fx.load(runner, FixtureLevel{}));
        runner.setEvents(&rec);
        settle(runner.rules());
    }
    GameRules& r() { return runner.rules(); }
};

}  // namespace

TEST(Match, ShotsCompleteRuns) {
    // the track runs left to right at y 240; unit u stands at x 20 + u
    const struct {
        const char* name;
        std::vector<int> units, colours, kinds;
        int shotX, shotY;
        int score, popped;  // popped: pearls left showing their pop
    } cases[] = {
        {"red into the middle of two reds", {100, 132, 164}, {RED, RED, BLUE}, {0, 0, 0}, 136, 255, 30, 2},
        {"red behind two reds", {100, 132, 164}, {RED, RED, BLUE}, {0, 0, 0}, 100, 245, 30, 3},
        {"two reds 33 apart, the gap not yet open",
         {100, 133, 200},
         {RED, RED, BLUE},
         {0, 0, 0},
         137,
         255,
         30,
         2},
        {"x3 then x2: the last multiplier counts",
         {100, 132, 164},
         {RED, RED, BLUE},
         {2, 1, 0},
         136,
         255,
         60,
         2},
        {"a pair and a stranger: nothing", {100, 132, 164}, {RED, BLUE, BLUE}, {0, 0, 0}, 100, 245, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s;
        std::vector<int> p = layChain(s.r(), 0, c.units, c.colours);
        for (size_t i = 0; i < p.size(); ++i) s.r().pearls[p[i]].setKind(c.kinds[i]);
        s.r().current.setColour(RED);
        const int shot = placeShot(s.r(), c.shotX, c.shotY, RED);
        s.runner.tick();
        EXPECT_EQ(s.runner.score(), c.score);
        EXPECT_EQ(popping(s.r()), c.popped);
        if (c.score) {
            // a shot still sliding in goes at once; one already in place pops with the others
            EXPECT_TRUE(s.r().pearls[shot].state() == PEARL_FREE ||
                        s.r().pearls[shot].state() == PEARL_POPPING);
            EXPECT_TRUE(shown(s.rec, GameMessage::BestShot));  // the level's first collapse is its best
            EXPECT_EQ(s.r().current.colour(), BLUE);           // no red left on the chain
            EXPECT_EQ(s.rec.count("collapse"), 1);
            EXPECT_EQ(s.r().bestShot, c.score);
            s.runner.tick(10);  // 250 ms later the popped pearls are gone
            EXPECT_EQ(popping(s.r()), 0);
        } else {
            EXPECT_EQ(s.r().inARow, 0);
        }
    }
}

TEST(Match, ComboMessagesAndTheAquabomb) {
    const struct {
        int before;  // collapses this shot already caused
        int combo;   // Combo%d shown, -1 none
        bool aquabomb;
    } cases[] = {{0, -1, false}, {1, 0, false}, {3, 2, true}, {4, 3, false}, {5, -1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        Scene s;
        std::vector<int> p = layChain(s.r(), 0, {100, 132, 164}, {RED, RED, RED});
        s.r().shotCollapses = uint8_t(c.before);
        s.r().collapseRange(p[0], p[2]);
        EXPECT_EQ(shown(s.rec, GameMessage::Combo), c.combo >= 0);
        if (c.combo >= 0) {
            EXPECT_TRUE(shown(s.rec, GameMessage::Combo, c.combo));
        }
        EXPECT_EQ(s.r().current.kind() == KIND_AQUABOMB, c.aquabomb);
        EXPECT_EQ(s.rec.count("aquabomb"), c.aquabomb ? 1 : 0);
    }
}

TEST(Match, BestShotThenBonusText) {
    Scene s;
    std::vector<int> p =
        layChain(s.r(), 0, {100, 132, 164, 300, 332, 364}, {RED, RED, RED, BLUE, BLUE, BLUE});
    s.r().pearls[p[3]].setKind(KIND_HELP);
    s.r().collapseRange(p[0], p[2]);
    EXPECT_TRUE(shown(s.rec, GameMessage::BestShot));
    s.rec.messages.clear();
    s.r().collapseRange(p[3], p[5]);  // no better: the first pearl's bonus is named instead
    EXPECT_FALSE(shown(s.rec, GameMessage::BestShot));
    EXPECT_TRUE(shown(s.rec, GameMessage::Bonus, KIND_HELP));
}

TEST(Match, WildPearlTakesBothNeighbourRuns) {
    Scene s;
    std::vector<int> p =
        layChain(s.r(), 0, {100, 132, 190, 250, 282, 400}, {BLUE, BLUE, RED, GREEN, GREEN, RED});
    s.r().pearls[p[2]].setKind(KIND_WILD);
    EXPECT_EQ(s.r().checkMatch(p[2], 0), 1);
    EXPECT_EQ(popping(s.r()), 5);
    EXPECT_EQ(s.r().pearls[p[5]].state(), PEARL_CHAIN);
    EXPECT_EQ(s.runner.score(), 50);
    // a wild shot still flying never collapses
    const int shot = placeShot(s.r(), 600, 100, RED);
    s.r().pearls[shot].setKind(KIND_WILD);
    s.r().shotPending = 1;
    EXPECT_EQ(s.r().checkMatch(shot, 0), 0);
    EXPECT_EQ(s.r().shotPending, 0);
}

TEST(Match, StreaksCountAndReset) {
    Scene s;
    GameRules& r = s.r();
    layChain(r, 0, {100, 132, 300, 332, 500, 532, 700}, {RED, RED, BLUE, BLUE, GREEN, GREEN, RED});
    auto shoot = [&](int x, int colour) {
        r.shotCollapses = 0;  // as a fire does
        placeShot(r, x, 245, colour);
        s.runner.tick();
    };
    shoot(100, RED);
    EXPECT_EQ(r.inARow, 1);
    shoot(300, BLUE);
    EXPECT_TRUE(shown(s.rec, GameMessage::InARow, 2));
    shoot(700, BLUE);  // slides in next to the last red: no collapse, the streak ends
    EXPECT_EQ(r.inARow, 0);
    s.rec.messages.clear();
    shoot(500, GREEN);
    EXPECT_EQ(r.inARow, 1);
    EXPECT_FALSE(shown(s.rec, GameMessage::InARow));
}

TEST(Determinism, SameInputsSameStateEveryTick) {
    auto play = [](std::vector<uint64_t>& hashes) {
        Fixture fx;
        LevelRunner runner;
        FixtureLevel level;
        level.modeKeys =
            "nElem=60\nBubbleStart=4\nBubbleFinish=5\nTimeGamePlay=30000\nvMinStart=0.2\nvMaxStart=0.5\n"
            "VelocityStartMin=2\nVelocityStartMax=3";
        level.trackFiles = {straightTrack(400, 2, 20, 300), straightTrack(400, 2, 20, 150)};
        EXPECT_TRUE(fx.load(runner, level));
        for (int tick = 0; tick < 1600 && !runner.lost() && !runner.won(); ++tick) {
            if (tick % 20 == 0) runner.aimAt(40 + (tick * 7) % 560, (tick / 20) % 2 ? 180 : 330);
            if (tick % 53 == 0) runner.swap();
            runner.fire();
            runner.tick();
            hashes.push_back(runner.stateHash());
        }
        return runner.score();
    };
    std::vector<uint64_t> a, b;
    const int scoreA = play(a), scoreB = play(b);
    EXPECT_EQ(scoreA, scoreB);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) ASSERT_EQ(a[i], b[i]) << "tick " << i;
    EXPECT_GT(a.size(), 400u);
    EXPECT_GT(scoreA, 0);  // collapses happened along the way
}

TEST(Match, AquabombAndRocketShotsBlast) {
    // endless mode: the aquabomb's radius is 160 pixels, the rocket's 32
    Fixture fx;
    LevelRunner runner;
    RecordingEvents rec;
    ASSERT_TRUE(fx.load(runner, FixtureLevel{}, MODE_ENDLESS));
    runner.setEvents(&rec);
    GameRules& r = runner.rules();
    settle(r);
    layChain(r, 0, {100, 132, 164, 400}, {RED, BLUE, GREEN, RED});
    const int bomb = placeShot(r, 150, 250, BLUE);
    r.pearls[bomb].setKind(KIND_AQUABOMB);
    runner.tick();
    EXPECT_EQ(rec.count("bomb_aqua"), 1);
    EXPECT_EQ(popping(r), 3);  // the pearl at unit 400 lies 270 pixels away
    EXPECT_EQ(r.pearls[bomb].state(), PEARL_FREE);
    EXPECT_EQ(runner.score(), 4 * 10);  // three chain pearls and the bomb itself

    // a rocket clears a lane: it flies along the track's line and pops what it passes
    Fixture fx2;
    LevelRunner runner2;
    ASSERT_TRUE(fx2.load(runner2, FixtureLevel{}, MODE_ENDLESS));
    GameRules& r2 = runner2.rules();
    settle(r2);
    layChain(r2, 0, {100, 132, 164, 400}, {RED, BLUE, GREEN, RED});
    const int rocket = placeShot(r2, 100, 240, RED, {fxFromInt(24), 0});
    r2.pearls[rocket].setKind(KIND_ROCKET_SHOT);
    runner2.tick(4);
    EXPECT_EQ(popping(r2), 3);
    EXPECT_EQ(r2.pearls[rocket].state(), PEARL_SHOT);
    runner2.tick(20);
    EXPECT_EQ(r2.pearls[rocket].state(), PEARL_FREE);  // off the screen
    EXPECT_EQ(runner2.score(), 4 * 10);
}

TEST(Determinism, ACopySteppedAsideLeavesTheLevelAlone) {
    Fixture fx;
    LevelRunner runner;
    FixtureLevel level;
    level.modeKeys =
        "nElem=40\nBubbleStart=4\nvMinStart=0.3\nvMaxStart=0.5\nVelocityStartMin=2\nVelocityStartMax=2";
    ASSERT_TRUE(fx.load(runner, level));
    runner.tick(400);
    runner.aimAt(200, 240);
    GameRules& real = runner.rules();
    const uint64_t before = real.stateHash();
    const int32_t score = runner.score();

    Profile sideProfile = runner.player();
    GameEvents quiet;
    GameRules copy = real;
    copy.setPlayer(&sideProfile);
    copy.setEvents(&quiet);
    EXPECT_EQ(copy.stateHash(), before);
    copy.pressEnter();
    for (int i = 0; i < 200; ++i) copy.tick();
    EXPECT_EQ(real.stateHash(), before);
    EXPECT_EQ(runner.score(), score);
    // the real level stepped the same way arrives at the same state
    runner.fire();
    runner.tick(200);
    EXPECT_EQ(real.stateHash(), copy.stateHash());
}
