// The boss, the life creature, strategy mode's target bubbles and the particle systems, driven through the
// rules as the scene drives them.
#include <gtest/gtest.h>

#include <set>

#include "base/trig.h"
#include "rules/level_fixture.h"
#include "scene/particles.h"

using namespace gameplaytest;

namespace {

// Drives the rules of tiny made-up levels tick by tick and checks the states, sounds, score and
// positions that come out. A level test writes its point, track or boss files first, loads a level
// whose mode keys name them, then connects the event recorder and stills the chains where it needs
// to. Some tests set rule fields directly, to reach an edge at once instead of playing up to it.
// One tick is 25 ms, and positions are 12-bit fixed point, so 4096 is one pixel. The particle test
// loads no level and works on the systems alone.
constexpr int RED = 0, BLUE = 1;

// The chains stand still, so a level runs as long as a test needs it.
void calm(GameRules& r) {
    // These overwrite values of the loaded configuration, so the callers run this after the load.
    r.cfg.velocityStartMin = r.cfg.velocityStartMax = 0;
    r.cfg.vMinStart = r.cfg.vMaxStart = r.cfg.vMinFinish = r.cfg.vMaxFinish = 0;
}

// The tests edit this text by searching for keys such as "bbx2=72" and "time=600", so a changed
// value here must be changed there too. An empty track gives the boss no path to swim.
std::string bossFile(int period, const char* track = "data/boss.trk") {
    return std::string("[properties]\ntrack=") + track +
           "\nbbx1=0\nbby1=0\nbbx2=72\nbby2=72\nPeriodAttack=" + std::to_string(period) +
           "\nbr=1\n[move]\nname=data/boss/m.tga\ntime=800\nlength=8\n[attack]\nname=data/boss/"
           "a.tga\ntime=600\n"
           "length=12\n";
}

struct BossLevel {
    Fixture fx;
    LevelRunner runner;
    RecordingEvents rec;
    explicit BossLevel(const std::string& file, int mode = MODE_ADVENTURE) {
        // The files refer to each other by name, level to boss.ini to boss.trk, so both must exist
        // before the load.
        fx.write("data/boss.ini", file);
        fx.write("data/boss.trk", straightTrack(100, 4, 100, 400));
        FixtureLevel level;
        level.modeKeys = "boss=data/boss.ini\nnElem=50";
        // EXPECT rather than ASSERT, because GoogleTest's fatal assertions return from the
        // function and cannot be used in a constructor.
        EXPECT_TRUE(fx.load(runner, level, mode));
        runner.setEvents(&rec);
        calm(runner.rules());
    }
    GameRules& r() { return runner.rules(); }
};

}  // namespace

// 280 ticks make 7000 ms, enough for two periods of 3000 ms and the 600 ms animation after each:
// attacks at 3000 and 6000, shots at 3600 and 6600.
TEST(Boss, AttacksEveryPeriodAndShootsAfterTheAttackAnimation) {
    BossLevel level(bossFile(3000));
    GameRules& r = level.r();
    ASSERT_TRUE(r.boss.present);
    std::vector<int> attacks, shots;
    for (int tick = 0; tick < 280; ++tick) {
        // Remembering the count limits the scan to the sounds of this tick, so the clock read
        // below is the moment they were raised.
        const size_t before = level.rec.sounds.size();
        level.runner.tick();
        for (size_t i = before; i < level.rec.sounds.size(); ++i) {
            if (level.rec.sounds[i] == "boss_preshot") attacks.push_back(r.boss.clock);
            if (level.rec.sounds[i] != "boss_shot") continue;
            shots.push_back(r.boss.clock);
            int ring = 0;
            // Pearls of the earlier ring must be out of the shot state by the second shot, or this
            // would count more than seven.
            for (const Pearl& p : r.pearls) ring += p.state() == PEARL_SHOT && p.fromBoss();
            EXPECT_EQ(ring, 7);
        }
    }
    EXPECT_EQ(attacks, (std::vector<int>{3000, 6000}));
    EXPECT_EQ(shots, (std::vector<int>{3600, 6600}));
}

TEST(Boss, UnusableFilesLeaveTheLevelWithoutABossOrAtRest) {
    // Zero, negative, and a period that is no whole number of ticks: 1010 falls between 1000 and
    // 1025.
    for (int period : {0, -25, 1010}) {
        BossLevel level(bossFile(period));
        EXPECT_FALSE(level.r().boss.present) << period;
        level.runner.tick(200);  // nothing divides by the period
    }
    // Absurd boxes and animation times are held in range: the ring and the timing do not overflow.
    std::string wild = bossFile(25);
    // The lengths 7 and 8 cover exactly the old key and value. "time=600" finds the attack
    // section, since the move section has time=800.
    wild.replace(wild.find("bbx2=72"), 7, "bbx2=2147483647");
    wild.replace(wild.find("time=600"), 8, "time=2147483600");
    BossLevel absurd(wild);
    ASSERT_TRUE(absurd.r().boss.present);
    absurd.runner.tick(100);
    BossLevel still(bossFile(3000, ""));
    ASSERT_TRUE(still.r().boss.present);
    still.runner.tick(200);
    EXPECT_EQ(still.r().boss.pos, 0);
}

TEST(Boss, ReversesAtThePathEndWithTheSameSpeed) {
    BossLevel level(bossFile(3000));
    Boss& b = level.r().boss;
    const Fixed12 end = trackLength(b.path) * 4096;
    b.clock = 25;  // away from an attack
    b.pos = end - 100;
    b.speed = 3000;
    // The speed is first updated, then turned round: 3000 >> 6 is 46, and 46 * 57 + 409 gives
    // 3031, so the boss leaves the end at -3031.
    const Fixed12 expected = (3000 >> 6) * 57 + 409;
    b.update(25);
    // The far end is held one pixel short of the track's length, while the near end below is held
    // at exactly 0.
    EXPECT_EQ(b.pos, end - 4096);
    EXPECT_EQ(b.speed, -expected);
    b.pos = 50;
    b.speed = -3000;
    b.update(25);
    EXPECT_EQ(b.pos, 0);
    // The shift rounds a negative speed down: -3000 >> 6 is -47, and -47 * 57 - 409 is -3088, so
    // the boss returns at 3088, not at the 3031 of the other end.
    EXPECT_EQ(b.speed, -((-3000 >> 6) * 57 - 409));
}

TEST(Boss, ItsShotsCollapseRunsButAreNotThePlayers) {
    BossLevel level(bossFile(3000));
    GameRules& r = level.r();
    settle(r);
    layChain(r, 0, {100, 132, 164}, {RED, RED, BLUE});
    // Stands for a shot and a streak of the player's own, which neither the boss's hit nor its
    // miss may change for the worse.
    r.shotPending = 1;
    r.inARow = 2;
    const int s = placeShot(r, 136, 255, RED);
    r.pearls[s].setFromBoss(true);
    // Starts 10 pixels above the bottom edge and moves 24 down, so a single tick takes it off the
    // screen and frees its slot.
    const int miss = placeShot(r, 600, 470, BLUE, {0, fxFromInt(24)});
    r.pearls[miss].setFromBoss(true);
    level.runner.tick();
    int popping = 0;
    for (const Pearl& p : r.pearls) popping += p.state() == PEARL_POPPING;
    EXPECT_GE(popping, 2);
    EXPECT_EQ(level.runner.score(), 30);  // three pearls, as a shot of the player's
    EXPECT_EQ(r.pearls[miss].state(), PEARL_FREE);
    EXPECT_EQ(r.shotPending, 1);  // the player's shot is still on its way
    EXPECT_GE(r.inARow, 2);
    EXPECT_EQ(level.rec.count("ncollapse"), 0);
}

namespace {

struct CreatureLevel {
    Fixture fx;
    LevelRunner runner;
    RecordingEvents rec;
    CreatureLevel(int live, const std::string& points, int scoreLive = 100) {
        fx.write("data/l.pts", points);
        FixtureLevel level;
        level.modeKeys = "nElem=50\nlive=" + std::to_string(live) +
                         "\nlivepoint=data/l.pts\nscoreLive=" + std::to_string(scoreLive);
        EXPECT_TRUE(fx.load(runner, level));
        runner.setEvents(&rec);
        calm(runner.rules());
    }
    GameRules& r() { return runner.rules(); }
};

// The first line is the number of points, followed by one x and y pair per line.
const char* kTenPoints =
    "10\n100 300\n150 300\n200 300\n250 300\n300 300\n350 300\n400 300\n450 300\n500 300\n"
    "550 300\n";

// Ticks until the creature's bubble is open (or the limit passes).
bool openCreature(CreatureLevel& level, int limit = 400) {
    for (int i = 0; i < limit && level.r().creature.state != CREATURE_CATCHABLE; ++i) level.runner.tick();
    // Reads the state again instead of the loop count, so a bubble that opens on the very last
    // tick still counts.
    return level.r().creature.state == CREATURE_CATCHABLE;
}

}  // namespace

TEST(Creature, VisitsOnlyLevelsThatHaveOne) {
    CreatureLevel none(0, kTenPoints, 0);
    none.r().addScore(5000);
    // 800 ticks are twice the limit of openCreature, so a creature that was merely late would be
    // caught here.
    for (int i = 0; i < 800; ++i) {
        none.runner.tick();
        ASSERT_EQ(none.r().creature.state, CREATURE_OFF);
    }
    CreatureLevel some(1, kTenPoints, 100);
    some.runner.tick(20);
    EXPECT_EQ(some.r().creature.state, CREATURE_WAITING);  // not before the score has grown by 100
    some.r().addScore(100);
    EXPECT_TRUE(openCreature(some));
}

TEST(Creature, ShotTwiceGivesOneLife) {
    CreatureLevel level(1, kTenPoints, 0);
    ASSERT_TRUE(openCreature(level));
    GameRules& r = level.r();
    const int lives = level.runner.player().lives[MODE_ADVENTURE];
    // The second shot is aimed at the creature after it has been caught, and must not give another
    // life or sound.
    for (int k = 0; k < 2; ++k) {
        placeShot(r, r.creature.x + 10, r.creature.y - 10, RED);
        level.runner.tick();
    }
    EXPECT_EQ(level.runner.player().lives[MODE_ADVENTURE], lives + 1);
    EXPECT_EQ(level.rec.count("liveadd"), 1);
    level.runner.tick(200);  // it flies to the HUD and is done
    EXPECT_EQ(r.creature.state, CREATURE_OFF);
    EXPECT_EQ(level.runner.player().lives[MODE_ADVENTURE], lives + 1);
}

TEST(Creature, UncaughtItClosesAndMovesOn) {
    // The score does not grow again after the first 1000, so the creature is still waiting when
    // the test ends.
    CreatureLevel level(1, kTenPoints, 1000);
    level.r().addScore(1000);
    ASSERT_TRUE(openCreature(level));
    level.runner.tick(500 + 20);
    EXPECT_FALSE(level.runner.lost());
    EXPECT_FALSE(level.runner.won());
    EXPECT_EQ(level.r().creature.state, CREATURE_WAITING);
    EXPECT_EQ(level.r().creature.bubbleSize, kCreatureBubbleSize);
}

TEST(Creature, AShortPointFileDrawsOnlyFromItsPoints) {
    CreatureLevel level(1, "3\n100 300\n200 300\n300 300\n", 0);
    std::set<int> xs;
    for (int i = 0; i < 60; ++i) {
        level.r().creaturePickPoint();
        xs.insert(level.r().creature.x);
    }
    // A set drops repeats, so equality asks two things: no x from outside the file turned up, and
    // each of the three was drawn at least once in 60 tries.
    EXPECT_EQ(xs, (std::set<int>{100, 200, 300}));
}

TEST(Targets, StrategyLevelIsWonWhenItsThreeBubblesHavePopped) {
    Fixture fx;
    LevelRunner runner;
    RecordingEvents rec;
    fx.write("data/s.pts", "3\n100 300 0 40\n300 300 -40 0\n500 300 40 0\n");
    FixtureLevel level;
    level.modeKeys = "nElem=50\npuzzlepoint=data/s.pts";
    ASSERT_TRUE(fx.load(runner, level, MODE_STRATEGY));
    runner.setEvents(&rec);
    calm(runner.rules());
    GameRules& r = runner.rules();
    EXPECT_EQ(r.targetsLeft(), 3);
    runner.tick(260);  // the preview brings every bubble, those the marker missed included
    for (int i = 0; i < 3; ++i) EXPECT_GE(r.targets.slots[i].state, TARGET_ARRIVING) << i;
    const int xs[] = {100, 300, 500};
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(runner.won());
        // a pearl popping 15 pixels away frees the fish
        const int p = r.allocPearl();
        r.pearls[p].setState(PEARL_POPPING);
        // The file measures y from the bottom and the screen from the top: 300 becomes 480 - 300 =
        // 180, and the pearl sits 15 pixels above that.
        r.pearls[p].point = {(xs[i] + 15) * 4096, (480 - 300 - 15) * 4096};
        r.popPearl(p);
        EXPECT_EQ(r.targetsLeft(), 2 - i);
        // The win is checked after a tick, at the top of the next round or after the loop, so with
        // one bubble left the level must still be open.
        runner.tick();
    }
    EXPECT_TRUE(runner.won());
    EXPECT_EQ(rec.count("bubble_pop"), 3);
    runner.tick(60);  // the freed fish swim off
    EXPECT_EQ(r.targets.slots[1].state, TARGET_LEAVING);
    EXPECT_GT(r.targets.slots[1].x, fxFromInt(300));
}

TEST(Targets, TheMarkerBringsABubbleWithinTwentyPixelsInXAndY) {
    Fixture fx;
    LevelRunner runner;
    fx.write("data/s.pts", "1\n100 300 0 40\n");  // the bubble's centre is at (100, 180) on screen
    FixtureLevel level;
    level.modeKeys = "nElem=50\npuzzlepoint=data/s.pts";
    ASSERT_TRUE(fx.load(runner, level, MODE_STRATEGY));
    GameRules& r = runner.rules();
    struct Case {
        int dx, dy;
        // The reach is a square, not a circle, with its edge included: (-20, 20) is about 28
        // pixels away and arrives, while (21, 0) does not.
        bool arrives;
    } cases[] = {{16, 15, true}, {-20, 20, true}, {20, -20, true}, {0, 0, true},
                 {21, 0, false}, {0, -21, false}, {-21, 21, false}};
    for (const Case& c : cases) {
        TargetBubble& b = r.targets.slots[0];
        // An earlier case may have left the bubble arriving, so each starts again from waiting.
        b.state = TARGET_WAITING;
        Track& track = r.tracks[0];
        track.markerPoint = {(100 + c.dx) * 4096, (180 + c.dy) * 4096};
        r.targetsNearMarker(track);
        EXPECT_EQ(b.state == TARGET_ARRIVING, c.arrives) << c.dx << "," << c.dy;
    }
}

TEST(Particles, SpawningIntoAFullSystemReplacesEntryZero) {
    trigInit();
    ParticleSystem system;
    ParticlePreset a = particlePreset(PresetName::PopSparks), b = particlePreset(PresetName::PopStars);
    a.rate = fxFromInt(512), a.rateRange = 0, a.life = 100000;
    system.emit(a);
    ASSERT_EQ(system.liveCount(), kParticleCount);
    // A rate of 4096 is 1.0 in fixed point, so exactly one particle is added; with no x range it
    // lands at 77.
    b.rate = 4096, b.rateRange = 0;
    b.x = 77;
    b.xRange = 0;
    system.emit(b);
    EXPECT_EQ(system.liveCount(), kParticleCount);
    // Particles keep the address of their preset, so a preset must outlive its use by the system.
    EXPECT_EQ(system.particles[0].emitter, &b);
    EXPECT_EQ(system.particles[0].x, fxFromInt(77));
    EXPECT_EQ(system.particles[1].emitter, &a);
    // Ages run out after the life: 200 ms of sparks are gone after at most 12 ticks.
    ParticleSystem sparks;
    ParticlePreset c = particlePreset(PresetName::PopSparks);
    sparks.emit(c);
    EXPECT_GT(sparks.liveCount(), 0);
    for (int i = 0; i < 13; ++i) sparks.update();
    EXPECT_EQ(sparks.liveCount(), 0);
}
