// Bonuses: hand-out timing, the kinds' effects, star pearls and the earthquake.
#include <gtest/gtest.h>

#include <cstring>

#include "level_fixture.h"

using namespace gameplaytest;

namespace {

// Colour indices as layChain and colourBomb take them.
constexpr int RED = 0, BLUE = 1;

// Records star catches as well.
class BonusEvents : public RecordingEvents {
  public:
    // The override does not call the base class, so a catch shows up in stars and not through
    // rec.count.
    void starCaught(FxPoint) override { ++stars; }
    int stars = 0;
};

// A chain that enters and keeps rolling slowly.
const std::string kRolling =
    "nElem=200\nVelocityStartMin=2\nVelocityStartMax=2\nvMinStart=0.5\nvMaxStart=0.5\nvMinFinish=0.5\n"
    "vMaxFinish=0.5\n";

// One loaded level with its recorder attached. Each test builds a Level, usually settles it, lays
// pearls by hand and then either calls a rule directly or runs ticks of 25 ms. The global profile
// is cleared before upgradesReset and load, so scores and upgrades from an earlier test do not
// carry over. The runner holds the address of rec, so a Level must stay where it was built.
struct Level {
    Fixture fx;
    LevelRunner runner;
    BonusEvents rec;
    explicit Level(const std::string& keys = "", int mode = 0) {
        std::memset(&profile, 0, sizeof profile);
        upgradesReset();  // the bonus strengths of a new player
        FixtureLevel level;
        level.modeKeys = keys;
        // A constructor cannot use ASSERT_TRUE, so a failed load is reported here but the test
        // body still runs.
        EXPECT_TRUE(fx.load(runner, level, mode));
        runner.setEvents(&rec);
    }
    GameRules& r() { return runner.rules(); }
    // Counts bonus pearls on the chain; pearls in another state are left out even if their slot
    // has a kind set.
    int kinds() const {
        int n = 0;
        for (const Pearl& p : runner.rules().pearls) n += p.state() == PEARL_CHAIN && p.kind() != KIND_PLAIN;
        return n;
    }
};

}  // namespace

TEST(Bonus, HandOutsOnlyAtMultiplesOfBonusTrackAndNoneWithARampOfZero) {
    {
        // BonusTrack=25 equals one tick, so the hand-out times come as often as they can and the
        // zero count rests on the ramp alone.
        Level none(kRolling + "BonusStart=0\nBonusFinish=0\nBonusTrack=25\n");
        none.runner.tick(1600);
        EXPECT_EQ(none.kinds(), 0);
    }
    Level lv(kRolling + "BonusStart=12\nBonusFinish=12\nBonusTrack=10000\n");
    lv.runner.tick(1600);  // 40 s
    int given = 0;
    // A pearl's time holds the moment its bonus was given, so the remainder shows whether it fell
    // on 10000, 20000, 30000 or 40000 ms.
    for (const Pearl& p : lv.r().pearls)
        if (p.state() == PEARL_CHAIN && p.kind() != KIND_PLAIN) {
            ++given;
            EXPECT_EQ(p.time % 10000, 0) << "kind " << p.kind();
        }
    // Without this the loop above would also pass when no bonus was given.
    EXPECT_GT(given, 0);
}

TEST(Bonus, KindsExpireAfterTwentySecondsExceptPuzzleStars) {
    for (int mode : {0, 1}) {
        Level lv("nShot=5\n", mode);
        settle(lv.r());
        auto chain = layChain(lv.r(), 0, {100, 132}, {RED, BLUE});
        lv.r().pearls[chain[0]].setKind(KIND_STAR);
        lv.r().pearls[chain[0]].time = kPlayStartMs;
        lv.r().pearls[chain[1]].setKind(KIND_BOMB);
        lv.r().pearls[chain[1]].time = kPlayStartMs;
        lv.r().cfg.bonusTrack = 0;
        lv.r().cfg.nStar = 0;
        // 801 ticks are 20025 ms, one tick more than the twenty seconds counted from the time
        // stamped on both pearls.
        lv.runner.tick(20000 / 25 + 1);
        EXPECT_EQ(lv.r().pearls[chain[1]].kind(), KIND_PLAIN) << mode;
        EXPECT_EQ(lv.r().pearls[chain[0]].kind(), mode == 1 ? KIND_STAR : KIND_PLAIN) << mode;
    }
}

TEST(Bonus, BombPointsJoinTheSumBeforeTheMultiplier) {
    Level lv;
    settle(lv.r());
    // A red run of three with an x2 and a bomb; two blue pearls far off the blast.
    auto chain = layChain(lv.r(), 0, {100, 132, 164, 600, 632}, {RED, RED, RED, BLUE, BLUE});
    lv.r().pearls[chain[0]].setKind(KIND_X2);
    lv.r().pearls[chain[2]].setKind(KIND_BOMB);
    const int32_t before = lv.r().player->score[0];
    lv.r().collapseRange(chain[0], chain[2]);
    // p = 10 per pearl; the bomb's blast pops the three again-near pearls already popping, so it adds
    // what it pops; the whole sum is doubled.
    const int32_t gained = lv.r().player->score[0] - before;
    EXPECT_EQ(gained % 2, 0);
    // Three pearls at 10 points make 30, doubled to 60, so a gain above 60 needs points from the
    // bomb as well.
    EXPECT_GT(gained, 2 * 30);
    EXPECT_EQ(lv.rec.count("bomb"), 1);
    // The first blue pearl lies 436 track units beyond the bomb and has to survive the blast.
    EXPECT_EQ(lv.r().pearls[chain[3]].state(), PEARL_CHAIN);
}

TEST(Bonus, ColourBombCatchesAStar) {
    for (int mode : {0, 1}) {
        Level lv("nShot=5\n", mode);
        settle(lv.r());
        auto chain = layChain(lv.r(), 0, {100, 132, 164}, {BLUE, RED, BLUE});
        lv.r().pearls[chain[2]].setKind(KIND_STAR);
        // The kind was set straight on the pearl, so the count of stars in play is raised by hand
        // for the catch to bring back to 0.
        lv.r().starPearls = 1;
        const int32_t stars = lv.r().player->upgrades[kStarsSlot];
        const int32_t shots = lv.r().cfg.nShot;
        // The two blue pearls pay the plain pearl points each, star or not; the red one between
        // them stays on the chain.
        EXPECT_EQ(lv.r().colourBomb(BLUE), 2 * lv.r().cfg.pearlPoints());
        EXPECT_EQ(lv.rec.stars, 1);
        EXPECT_EQ(lv.r().starPearls, 0);
        EXPECT_EQ(lv.r().pearls[chain[1]].state(), PEARL_CHAIN);
        EXPECT_EQ(lv.r().player->upgrades[kStarsSlot], stars + (mode == 1 ? 0 : 1)) << mode;
        // cfg.nShot changes during play: it rises by two here in both modes, while the player's
        // star total grows in mode 0 only.
        EXPECT_EQ(lv.r().cfg.nShot, shots + 2);
    }
}

TEST(Bonus, ASecondEarthquakeInsideTheFirstDoesNothing) {
    Level lv;
    settle(lv.r());
    auto chain = layChain(lv.r(), 0, {100, 132}, {RED, BLUE});
    lv.r().pearls[chain[0]].setKind(KIND_QUAKE);
    lv.r().pearls[chain[1]].setKind(KIND_QUAKE);
    lv.r().fireBonus(chain[0]);
    // Taken by value, so it keeps the first window's start whatever the second quake does.
    const TimerWindow first = lv.r().quakeWindow;
    // 20 ticks are 500 ms, which puts the second quake inside the first one's window.
    lv.runner.tick(20);
    lv.r().fireBonus(chain[1]);
    EXPECT_EQ(lv.r().quakeWindow.start, first.start);
    EXPECT_EQ(lv.rec.count("bonus_quake(once)"), 1);
    // The screen shakes inside the window and rests after it.
    lv.runner.tick(2);
    EXPECT_GT(lv.r().shakeStep, 50);
    // With the 22 ticks already run this is 3550 ms after the first quake, and both offsets must
    // be back at zero.
    lv.runner.tick(3000 / 25);
    EXPECT_EQ(lv.r().shakeX, 0);
    EXPECT_EQ(lv.r().shakeY, 0);
}

TEST(Bonus, WildGrantsGoToBothGunPearlsAndOneWaits) {
    Level lv;
    settle(lv.r());
    // Three grants: one for the current pearl, one for the next, and 3 - 2 = 1 left waiting in
    // wildShots.
    lv.r().cfg.nShotsElem = 3;
    auto chain = layChain(lv.r(), 0, {100}, {RED});
    lv.r().pearls[chain[0]].setKind(KIND_COLOR);
    lv.r().fireBonus(chain[0]);
    EXPECT_EQ(lv.r().current.kind(), KIND_WILD);
    EXPECT_EQ(lv.r().next.kind(), KIND_WILD);
    EXPECT_EQ(lv.r().wildShots, 1);
    // The next shot hands the waiting grant to the new next pearl.
    lv.r().fireShot();
    EXPECT_EQ(lv.r().next.kind(), KIND_WILD);
    EXPECT_EQ(lv.r().wildShots, 0);
}

TEST(Bonus, WindowsAndTheHelpLine) {
    Level lv;
    settle(lv.r());
    auto chain = layChain(lv.r(), 0, {100, 132, 164, 196}, {RED, RED, RED, RED});
    const int kinds[] = {KIND_HELP, KIND_PAUSE, KIND_BACK, KIND_ROCKET};
    // No tick runs between the four bonuses below, so the time stays the same and each effect can
    // be read straight after its call.
    for (int i = 0; i < 4; ++i) lv.r().pearls[chain[size_t(i)]].setKind(kinds[i]);
    lv.r().fireBonus(chain[0]);
    EXPECT_EQ(lv.r().help, 1);
    EXPECT_EQ(lv.r().helpTicks, 1000);
    lv.r().fireBonus(chain[1]);
    // Firing another bonus takes the help line away, so the help pearl has to be fired first.
    EXPECT_EQ(lv.r().help, 0);
    EXPECT_EQ(lv.r().stopWindow.start, lv.r().time);
    EXPECT_EQ(lv.r().stopWindow.duration, lv.r().upgrade(KIND_PAUSE));
    lv.r().fireBonus(chain[2]);
    EXPECT_EQ(lv.r().backWindow.duration, lv.r().upgrade(KIND_BACK));
    lv.r().fireBonus(chain[3]);
    // The rocket goes into the gun at once, replacing the current pearl and not the next one.
    EXPECT_EQ(lv.r().current.kind(), KIND_ROCKET_SHOT);
}

TEST(Bonus, DebugForcedKindsApplyOnlyWithTheDebugDisplay) {
    Level lv(kRolling + "BonusStart=2\nBonusFinish=2\nBonusTrack=1000\n");
    // A mask with one bit for each kind; here the quake alone is allowed.
    lv.r().forcedKinds = 1u << KIND_QUAKE;
    lv.r().debugBonuses = true;
    // 480 ticks are 12 s, less than the twenty seconds a bonus lasts, so none given in this run
    // has expired before the count.
    lv.runner.tick(12000 / 25);
    int quakes = 0;
    for (const Pearl& p : lv.r().pearls) quakes += p.state() == PEARL_CHAIN && p.kind() == KIND_QUAKE;
    EXPECT_GT(quakes, 0);
    // Equal counts mean that no kind other than the forced one was handed out.
    EXPECT_EQ(lv.kinds(), quakes);
}

TEST(Bonus, AdventureStarPearlsFollowTheScore) {
    // The zero ramp stops the ordinary bonuses, so a star can come only from the score.
    Level lv(kRolling + "BonusStart=0\nBonusFinish=0\n");
    lv.r().cfg.scoreStars = 100;
    lv.runner.tick(9000 / 25);
    EXPECT_EQ(lv.r().starPearls, 0);
    // A random pick may miss; the score stays past the mark until one lands.
    lv.r().addScore(150);
    lv.runner.tick(200);
    EXPECT_EQ(lv.r().starPearls, 1);
    // The mark moves to the score reached, 150, and not to the threshold of 100.
    EXPECT_EQ(lv.r().starMark, 150);
}
