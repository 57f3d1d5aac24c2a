// The pearl chain: spawning, pushing, gap closing, back-rolling, the loss at the track end.
#include <gtest/gtest.h>

#include "level_fixture.h"

using namespace gameplaytest;

namespace {

// Positions and speeds are fixed point with 12 fraction bits, so 10 units are stored as 40960.
// Touching pearls are 32 units apart from centre to centre.
constexpr Fixed12 U = 4096;  // one track unit

// Counts every slot in use, whatever state its pearl is in.
int liveCount(const GameRules& r) {
    int n = 0;
    for (const Pearl& p : r.pearls) n += p.state() != PEARL_FREE;
    return n;
}

}  // namespace

TEST(Chain, SpawnsTouchingPearlsUntilAllHaveEntered) {
    Fixture fx;
    LevelRunner runner;
    RecordingEvents rec;
    FixtureLevel level;
    level.modeKeys = "nElem=5\nVelocityStartMin=10\nVelocityStartMax=10\nvMinStart=0.5\nvMaxStart=0.5";
    ASSERT_TRUE(fx.load(runner, level));
    runner.setEvents(&rec);
    runner.tick(240);
    EXPECT_EQ(runner.time(), kPreviewMs);
    EXPECT_EQ(liveCount(runner.rules()), 0);
    runner.tick();  // the preview is over: the first pearl enters at 0 and the rush moves it 10 units
    ASSERT_EQ(liveCount(runner.rules()), 1);
    EXPECT_EQ(runner.rules().pearls[0].pos, 10 * U);
    EXPECT_EQ(rec.count("close"), 1);
    int created = 1;
    // The limit of 40 ticks makes a stalled spawn fail at the ASSERT below instead of looping for
    // ever.
    for (int i = 0; i < 40 && created < 5; ++i) {
        // headPearl is the rearmost pearl, the last to enter, and next leads from it towards the
        // track end. Its position is read before the tick because a new pearl takes over as head.
        // At 10 units a tick the head stands at 10, 20, 30 and 40, so 40 is the first position
        // that leaves room for another.
        const Fixed12 head = runner.rules().pearls[runner.rules().tracks[0].headPearl].pos;
        runner.tick();
        const int now = liveCount(runner.rules());
        if (now > created) {
            EXPECT_GE(head, 32 * U);  // only once the head has moved a pearl on
        }
        created = now;
    }
    ASSERT_EQ(created, 5);
    runner.tick(10);
    EXPECT_EQ(liveCount(runner.rules()), 5);
    EXPECT_EQ(rec.count("bubblestop"), 1);
    // one touching group, rear to front
    const GameRules& r = runner.rules();
    int n = 0;
    // Stops at the pearl with no next, so five pearls give four links, each exactly one pearl
    // wide.
    for (int i = r.tracks[0].headPearl; r.pearls[i].next >= 0; i = r.pearls[i].next, ++n)
        EXPECT_EQ(r.pearls[r.pearls[i].next].pos - r.pearls[i].pos, 32 * U);
    EXPECT_EQ(n, 4);
}

TEST(Chain, PushIntoAGroupAheadStopsAtContactAndSharesSpeed) {
    Fixture fx;
    LevelRunner runner;
    RecordingEvents rec;
    ASSERT_TRUE(fx.load(runner, FixtureLevel{}));
    runner.setEvents(&rec);
    GameRules& r = runner.rules();
    settle(r);
    // The first two pearls touch. The third is 42 units ahead of the second, which leaves 10 units
    // of free track.
    std::vector<int> p = layChain(r, 0, {100, 132, 174}, {0, 0, 1});
    r.pearls[p[2]].speed = 3 * U;
    // The group is asked to move 20 units but has room for 10, so its pearls stop at 110 and 142.
    // The pearl ahead is not moved by this call; it takes the push as speed, 3 + 20 = 23.
    r.moveGroup(p[0], true, 20 * U, 20 * U);
    EXPECT_EQ(r.pearls[p[0]].pos, 110 * U);
    EXPECT_EQ(r.pearls[p[1]].pos, 142 * U);
    EXPECT_EQ(r.pearls[p[2]].pos, 174 * U);
    EXPECT_EQ(r.pearls[p[2]].speed, 23 * U);
    EXPECT_EQ(rec.count("collision"), 1);
}

TEST(Chain, GapsPullBackOrCoast) {
    // Facing pearls of one colour pull the part behind the gap back, faster and faster, until it touches;
    // of different colours it coasts on, slowing to a stop, and the gap stays.
    for (bool same : {true, false}) {
        SCOPED_TRACE(same);
        Fixture fx;
        LevelRunner runner;
        ASSERT_TRUE(fx.load(runner, FixtureLevel{}));
        GameRules& r = runner.rules();
        settle(r);
        // The gap is 168 units, 136 more than contact. The outer colours match nothing, so even
        // when the gap closes only two pearls of one colour meet and nothing collapses.
        std::vector<int> p = layChain(r, 0, {100, 132, 300, 332}, {0, 1, same ? 1 : 2, 3});
        // The coasting case needs a starting speed to lose; the pulled one starts from rest.
        if (!same) r.pearls[p[2]].speed = 4 * U;
        // A reference into the table, so it shows the pearl's new position and speed after each
        // tick.
        const Pearl& behind = r.pearls[p[2]];
        auto gap = [&] { return behind.pos - r.pearls[p[1]].pos; };
        Fixed12 lastSpeed = behind.speed;
        bool touched = false;
        for (int tick = 0; tick < 200 && !touched; ++tick) {
            const Fixed12 before = behind.pos;
            runner.tick();
            touched = gap() <= 32 * U;
            // Leaves before the movement checks, because on the contact tick the pearl is stopped
            // at 32 units and may move less than its speed.
            if (touched) break;
            EXPECT_EQ(behind.pos - before, behind.speed) << "moves by its speed, tick " << tick;
            if (same) {
                EXPECT_LT(behind.speed, 0) << "pulled back";
                EXPECT_LE(behind.speed, lastSpeed) << "ever faster";
            } else {
                EXPECT_GE(behind.speed, 0) << "never turns back";
                EXPECT_LE(behind.speed, lastSpeed) << "slows down";
            }
            lastSpeed = behind.speed;
        }
        if (same) {
            EXPECT_TRUE(touched);
            EXPECT_EQ(gap(), 32 * U) << "stops touching, not overlapping";
        } else {
            EXPECT_FALSE(touched);
            EXPECT_EQ(lastSpeed, 0) << "comes to a stop";
            EXPECT_GT(gap(), 32 * U);
        }
    }
}

TEST(Chain, SameColoursMeetingCollapse) {
    Fixture fx;
    LevelRunner runner;
    RecordingEvents rec;
    ASSERT_TRUE(fx.load(runner, FixtureLevel{}));
    runner.setEvents(&rec);
    GameRules& r = runner.rules();
    settle(r);
    // One pearl of colour 1 waits behind a gap and two more stand ahead of it. Pulling back over
    // 36 units makes a run of three, and the score of 30 shows that the pearl of colour 0 was not
    // paid for.
    layChain(r, 0, {100, 132, 200, 232}, {0, 1, 1, 1});
    runner.tick(20);
    EXPECT_EQ(runner.score(), 3 * 10);
    EXPECT_EQ(rec.count("collapse"), 1);
}

TEST(Chain, LostExactlyAtTheTrackEnd) {
    // The step back is one fixed-point step, 1/4096 of a unit: at the end is lost, the smallest
    // distance before it is not.
    for (Fixed12 back : {0, 1}) {
        Fixture fx;
        LevelRunner runner;
        ASSERT_TRUE(fx.load(runner, FixtureLevel{}));
        GameRules& r = runner.rules();
        settle(r);
        std::vector<int> p = layChain(r, 0, {700}, {0});
        // Replaces the position 700 given to layChain, which served only to put the pearl on the
        // chain.
        r.pearls[p[0]].pos = trackLength(r.tracks[0]) * U - back;
        runner.tick();
        EXPECT_EQ(runner.lost(), back == 0);
    }
}

TEST(Chain, BackWindowRollsPearlsOffTheStartAndTheyComeAgain) {
    Fixture fx;
    LevelRunner runner;
    FixtureLevel level;
    level.modeKeys = "nElem=3";
    ASSERT_TRUE(fx.load(runner, level));
    GameRules& r = runner.rules();
    settle(r);
    std::vector<int> p = layChain(r, 0, {2, 34, 66}, {0, 1, 2});
    // 100 ms are four ticks of rolling back, here 2 units a tick: the rear pearl goes from 2 to 0,
    // and the front one from 66 to 64.
    r.backWindow.set(kPlayStartMs, 100);
    runner.tick();
    EXPECT_EQ(r.pearls[p[0]].pos, 0);
    EXPECT_EQ(r.pearls[p[2]].pos, 64 * U);
    runner.tick();
    // At 0 the pearl was still on the track; the next step takes it past the start, which frees
    // its slot and makes the pearl ahead the new head.
    EXPECT_EQ(r.pearls[p[0]].state(), PEARL_FREE);
    EXPECT_EQ(r.pearlsOnTracks, 2);
    EXPECT_EQ(r.tracks[0].headPearl, p[1]);
    runner.tick(4);  // the window closes
    // Setting all four limits to one unit a tick makes the chain roll forward at a known speed, so
    // the start clears and the freed pearl can enter again.
    r.cfg.vMinStart = r.cfg.vMaxStart = r.cfg.vMinFinish = r.cfg.vMaxFinish = U;
    runner.tick(60);
    EXPECT_EQ(r.pearlsOnTracks, 3);
}

TEST(Chain, AFullTableCreatesNothing) {
    Fixture fx;
    LevelRunner runner;
    ASSERT_TRUE(fx.load(runner, FixtureLevel{}));
    GameRules& r = runner.rules();
    std::vector<int> units, colours;
    // Three units apart the pearls overlap, which does not matter here: the aim is to occupy every
    // slot. Neighbouring colours differ.
    for (int i = 0; i < kPearlCount; ++i) units.push_back(i * 3), colours.push_back(i % 3);
    layChain(r, 0, units, colours);
    const uint64_t before = r.stateHash();
    EXPECT_EQ(r.newChainPearl(0, 0), -1);
    EXPECT_EQ(r.allocPearl(), -1);
    // Both calls must fail before they change anything that goes into the hash.
    EXPECT_EQ(r.stateHash(), before);
}

TEST(Chain, ColourDrawsFollowTheSceneGenerator) {
    // Loading the gun draws 21 values per gun pearl (nothing is on the chain to match); then each chain
    // pearl draws the repeat test (only once there is a last colour) and its colour.
    Fixture fx;
    LevelRunner runner;
    FixtureLevel level;
    level.modeKeys = "nElem=3\nBubbleStart=4\nBubbleFinish=4";
    ASSERT_TRUE(fx.load(runner, level));
    uint32_t state = 125423;
    // A copy of the generator: the state advances modulo 2^32 and the draw is its bits 16 to 30, a
    // value from 0 to 32767.
    auto draw = [&state] {
        state = state * 214013u + 2531011u;
        return int((state >> 16) & 0x7FFF);
    };
    // Scales a draw to a colour from 0 to 3; a draw of 20000 gives 80000 / 32768 = 2. The current
    // pearl is drawn before the next one, so the order of these lines matters.
    const int current = 4 * draw() / 32768;
    for (int i = 0; i < 20; ++i) draw();
    const int next = 4 * draw() / 32768;
    for (int i = 0; i < 20; ++i) draw();
    EXPECT_EQ(runner.gunColour(false), current);
    EXPECT_EQ(runner.gunColour(true), next);
    int expected[3];
    // There is no last colour yet, so the first chain pearl takes a single draw.
    expected[0] = 4 * draw() / 32768;
    for (int k = 1; k < 3; ++k) {
        draw();  // the repeat test: 4 colours never repeat on purpose
        expected[k] = 4 * draw() / 32768;
    }
    runner.tick(400);
    const GameRules& r = runner.rules();
    // The slots are filled in order from 0, so k is both the slot and the order of entry.
    for (int k = 0; k < 3; ++k) {
        ASSERT_EQ(r.pearls[k].state(), PEARL_CHAIN);
        EXPECT_EQ(r.pearls[k].colour(), expected[k]) << k;
    }
    // Equal states show that nothing else drew from the generator: 42 draws for the gun and 1 + 2
    // + 2 for the chain, 47 in all.
    EXPECT_EQ(r.rng.state, state);
}
