// The gun: aiming, turning by keys, the fire and reload windows, shots, the hit test and the insertion side.
#include <gtest/gtest.h>

#include "base/trig.h"
#include "level_fixture.h"

using namespace gameplaytest;

namespace {

constexpr Fixed12 U = 4096;

int shotsInFlight(const GameRules& r) {
    int n = 0;
    for (const Pearl& p : r.pearls) n += p.state() == PEARL_SHOT;
    return n;
}

}  // namespace

TEST(Gun, AimStraightUp) {
    Fixture fx;
    LevelRunner runner;
    ASSERT_TRUE(fx.load(runner, FixtureLevel{}));
    runner.aimAt(320, 100);  // the gun stands at (320, 400)
    const GameRules& r = runner.rules();
    EXPECT_EQ(r.angle, 0x200001);
    EXPECT_EQ(((r.angle + 2048) >> 12) & 1023, 512);
    EXPECT_EQ(fxToPixel(r.current.point.x), 320);
    EXPECT_EQ(r.current.point.y, 350 * U);
    EXPECT_EQ(r.next.point.y, 392 * U);
    // angles wrap into one turn; a full turn itself stays
    runner.aimAngle(-1);
    EXPECT_EQ(r.angle, kFullTurn - 1);
    runner.aimAngle(kFullTurn);
    EXPECT_EQ(r.angle, kFullTurn);
    runner.aimAngle(kFullTurn + 5);
    EXPECT_EQ(r.angle, 5);
}

TEST(Gun, KeyTurningSpeedsUpWithTheHold) {
    Fixture fx;
    LevelRunner runner;
    runner.player().sensitivity = 0.7f;
    ASSERT_TRUE(fx.load(runner, FixtureLevel{}));
    GameRules& r = runner.rules();
    settle(r);
    const int32_t e = int32_t(0.7f * 11468.8), k = int32_t(0.7f * 5734.4);
    ASSERT_EQ(e, 8028);
    ASSERT_EQ(k, 4014);
    runner.aimAngle(0);
    runner.holdTurn(true, true);
    const int32_t start = r.time;
    for (int tick = 0; tick < 80; ++tick) {
        const int32_t before = r.angle, h = r.time - start;
        const int32_t step = h <= 100 ? e : h <= 1000 ? e + h * k / 50 : e + 20 * k;
        runner.tick();
        EXPECT_EQ((r.angle - before + kFullTurn) % kFullTurn, step) << "h " << h;
    }
    EXPECT_EQ((r.angle - 0) % kFullTurn != 0, true);
    runner.holdTurn(true, false);
    const int32_t held = r.angle;
    runner.tick();
    EXPECT_EQ(r.angle, held);
}

TEST(Gun, FireReloadsIn475Milliseconds) {
    Fixture fx;
    LevelRunner runner;
    RecordingEvents rec;
    ASSERT_TRUE(fx.load(runner, FixtureLevel{}));
    runner.setEvents(&rec);
    GameRules& r = runner.rules();
    settle(r);
    layChain(r, 0, {700}, {0});  // keeps the level from being won
    // the first shot is possible as the intro ends: an unset reload window does not block it
    r.time = 7975;
    EXPECT_FALSE(r.canFire());
    runner.tick();
    EXPECT_TRUE(r.canFire());
    runner.aimAt(320, 0);
    const int colour = runner.gunColour(false), nextColour = runner.gunColour(true);
    EXPECT_EQ(runner.fire(), EnterAction::Fire);
    const int32_t t0 = runner.time();
    runner.tick();
    EXPECT_EQ(shotsInFlight(r), 0);
    runner.tick();  // t0 + 25: the pearl leaves the gun and flies at once
    ASSERT_EQ(shotsInFlight(r), 1);
    EXPECT_EQ(rec.count("shot"), 1);
    EXPECT_EQ(runner.gunColour(false), nextColour);
    for (const Pearl& p : r.pearls)
        if (p.state() == PEARL_SHOT) {
            EXPECT_EQ(p.colour(), colour);
            EXPECT_EQ(p.dir.x, 24 * SinTable[512]);  // a whole-number multiple of the aim direction
            EXPECT_EQ(p.dir.y, 24 * CosTable[512]);
        }
    int fired = 1;
    while (runner.time() < t0 + 475) {
        EXPECT_FALSE(r.canFire()) << runner.time() - t0;
        if (runner.fire() == EnterAction::Fire) ++fired;
        runner.tick();
    }
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(r.canFire());
}

TEST(Gun, PuzzleShotsRunOut) {
    Fixture fx;
    LevelRunner runner;
    FixtureLevel level;
    level.modeKeys = "nShot=2";
    ASSERT_TRUE(fx.load(runner, level, 1));
    GameRules& r = runner.rules();
    EXPECT_EQ(r.cfg.nShot, 1);  // loading the gun costs one
    settle(r);
    layChain(r, 0, {700}, {0});
    ASSERT_TRUE(r.canFire());
    EXPECT_EQ(runner.fire(), EnterAction::Fire);
    runner.tick(2);
    EXPECT_EQ(r.cfg.nShot, 0);
    runner.tick(40);
    EXPECT_FALSE(r.canFire());
    EXPECT_EQ(runner.fire(), EnterAction::None);
}

TEST(Gun, HitTestReachesExactly32Pixels) {
    // the chain pearl at unit 100 stands at (120, 240)
    const struct {
        int dx, dy;
        bool hit;
    } cases[] = {{0, 32, true},   {0, 33, false}, {32, 0, true},
                 {-33, 0, false}, {20, 24, true}, {20, 25, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        Fixture fx;
        LevelRunner runner;
        ASSERT_TRUE(fx.load(runner, FixtureLevel{}));
        GameRules& r = runner.rules();
        settle(r);
        layChain(r, 0, {100, 300}, {0, 1});
        const int s = placeShot(r, 120 + c.dx, 240 + c.dy, 2);
        runner.tick();
        EXPECT_EQ(r.pearls[s].state() != PEARL_SHOT, c.hit);
    }
}

TEST(Gun, TheLowerTableIndexIsHitNotTheNearest) {
    Fixture fx;
    LevelRunner runner;
    FixtureLevel level;
    level.trackFiles = {straightTrack(400, 2, 20, 240), straightTrack(400, 2, 20, 200)};
    ASSERT_TRUE(fx.load(runner, level));
    GameRules& r = runner.rules();
    settle(r);
    layChain(r, 0, {100}, {0});  // index 0 at (120, 240)
    layChain(r, 1, {100}, {1});  // index 1 at (120, 280)
    const int s = placeShot(r, 120, 262, 2);
    runner.tick();
    EXPECT_EQ(r.pearls[s].track(), 0);
}

TEST(Gun, InsertionSides) {
    // behind the rear pearl: the shot becomes the rear pearl and the track's head
    {
        Fixture fx;
        LevelRunner runner;
        ASSERT_TRUE(fx.load(runner, FixtureLevel{}));
        GameRules& r = runner.rules();
        settle(r);
        std::vector<int> p = layChain(r, 0, {100, 132, 164}, {0, 1, 0});
        const int s = placeShot(r, 100, 245, 2);
        runner.tick();
        EXPECT_EQ(r.tracks[0].headPearl, s);
        EXPECT_EQ(r.pearls[s].next, p[0]);
        EXPECT_EQ(r.pearls[s].state(), PEARL_CHAIN);
        EXPECT_EQ(r.pearls[s].pos, 68 * U);
    }
    // between two touching pearls: it opens the gap 4 units a tick, sitting in the notch meanwhile
    {
        Fixture fx;
        LevelRunner runner;
        ASSERT_TRUE(fx.load(runner, FixtureLevel{}));
        GameRules& r = runner.rules();
        settle(r);
        std::vector<int> p = layChain(r, 0, {100, 132, 164}, {0, 1, 0});
        const int s = placeShot(r, 140, 255, 2);
        runner.tick();
        EXPECT_EQ(r.pearls[s].prev, p[0]);
        EXPECT_EQ(r.pearls[s].next, p[1]);
        EXPECT_EQ(r.pearls[s].state(), PEARL_INSERTING);
        EXPECT_GT(r.pearls[s].point.y, 240 * U);  // on the side it came from
        int ticks = 1;
        while (r.pearls[s].state() == PEARL_INSERTING && ticks < 20) runner.tick(), ++ticks;
        EXPECT_EQ(ticks, 8);  // 32 units at 4 a tick
        EXPECT_EQ(r.pearls[s].pos, 132 * U);
        EXPECT_EQ(r.pearls[p[1]].pos, 164 * U);
        EXPECT_EQ(r.pearls[p[2]].pos, 196 * U);
        EXPECT_EQ(r.pearls[s].point.y, 240 * U);
    }
}

TEST(Gun, TheRightStickPointsTheGunWhereItPoints) {
    struct Case {
        const char* way;
        int x, y;
        int32_t angle;  // -1: the stick is too near its centre and the aim stays
    } cases[] = {
        {"up, as the mouse straight above", 0, -32768, 0x200001},
        {"down", 0, 32767, 0},
        {"right", 32767, 0, 0x100000},
        {"left", -32768, 0, 0x300000},
        {"up and right", 23170, -23170, 0x180001},
        {"up and left", -23170, -23170, 0x27FFFF},
        {"down and left", -23170, 23170, 0x380000},
        {"down and right", 23170, 23170, 0x080000},
        {"half way up counts", 0, -16384, 0x200001},
        {"near the centre", 10000, -10000, -1},
        {"at rest", 0, 0, -1},
    };
    Fixture fx;
    LevelRunner runner;
    ASSERT_TRUE(fx.load(runner, FixtureLevel{}));
    GameRules& r = runner.rules();
    for (const Case& c : cases) {
        runner.aimAngle(0x123456);
        EXPECT_EQ(r.aimByStick(c.x, c.y), c.angle >= 0) << c.way;
        EXPECT_EQ(r.angle, c.angle >= 0 ? c.angle : 0x123456) << c.way;
    }
    // The gun's pearls follow the stick's aim as they follow the mouse's.
    r.aimByStick(0, -32768);
    EXPECT_EQ(fxToPixel(r.current.point.x), 320);
    EXPECT_EQ(r.current.point.y, 350 * U);
}

TEST(Gun, TheLeftStickTurnsAsFarAsItIsPushed) {
    struct Case {
        double push, sensitivity;
        int32_t step;
    } cases[] = {
        {0, 1, 0},
        {1, 1, int32_t(5 * 11468.8)},  // pushed all the way: the fastest turn
        {-1, 1, int32_t(5 * 11468.8)},
        {-3, 1, int32_t(5 * 11468.8)},          // never faster
        {1, 0.5, int32_t(0.5 * 5 * 11468.8)},   // the aiming speed scales it
        {0.5, 1, int32_t(0.25 * 5 * 11468.8)},  // half way out: a quarter as fast
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameRules::stickTurnStep(c.push, c.sensitivity), c.step)
            << c.push << " at " << c.sensitivity;

    Fixture fx;
    LevelRunner runner;
    runner.player().sensitivity = 1.0f;
    ASSERT_TRUE(fx.load(runner, FixtureLevel{}));
    GameRules& r = runner.rules();
    settle(r);
    const int32_t full = GameRules::stickTurnStep(1, 1);
    struct Turn {
        double push;
        int32_t change;  // per tick; pushed left the gun turns as the Left key turns it
    } turns[] = {{-1, full}, {1, -full}, {0, 0}};
    for (const Turn& t : turns) {
        runner.aimAngle(0x200000);
        r.setStickTurn(t.push);
        runner.tick();
        EXPECT_EQ(r.angle - 0x200000, t.change) << t.push;
    }
    // Together with a held arrow key both turns add up.
    runner.aimAngle(0x200000);
    r.setStickTurn(-1);
    runner.holdTurn(true, true);
    runner.tick();
    EXPECT_EQ(r.angle - 0x200000, full + int32_t(1.0f * 11468.8));
}
