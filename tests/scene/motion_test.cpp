// The playfield between the steps: what moved is drawn the frame's part of the way, what jumped is drawn
// where it is, and the rules themselves come out of a session the same whether frames blend or not.
#include "scene/scenemotion.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/stepblend.h"
#include "rules/level_fixture.h"

using namespace gameplaytest;

namespace {

constexpr Fixed12 U = 4096;

class Motion : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(fx.load(runner, FixtureLevel{}));
        settle(runner.rules());
        chain = layChain(runner.rules(), 0, {100, 132, 164}, {0, 1, 2});
    }
    void TearDown() override { stepBlendSetFraction(1); }
    // One step of the scene: `change` stands for what the rules' tick did.
    void step(const std::function<void(GameRules&)>& change) {
        stepBlendNextStep();
        motion.noteBefore(runner.rules());
        change(runner.rules());
        motion.noteAfter(runner.rules());
    }
    Fixture fx;
    LevelRunner runner;
    std::vector<int> chain;
    SceneMotion motion;
};

TEST_F(Motion, WhatMovedIsDrawnBetweenWhatJumpedWhereItIs) {
    GameRules& r = runner.rules();
    const int free = r.allocPearl();  // a slot that stays free until a case fills it
    r.pearls[free].setState(PEARL_FREE);
    struct Case {
        const char* what;
        int pearl;
        std::function<void(Pearl&)> change;
        bool blends;
    } cases[] = {
        {"rolled 4 pixels", chain[0], [](Pearl& p) { p.point.x += 4 * U, p.pos += 4 * U; }, true},
        {"popped where it was", chain[1], [](Pearl& p) { p.setState(PEARL_POPPING); }, true},
        {"made in a free slot", free,
         [](Pearl& p) {
             p.setState(PEARL_SHOT);
             p.point = {300 * U, 300 * U};
         },
         false},
        {"sent 100 pixels at once", chain[2], [](Pearl& p) { p.point.x += 100 * U; }, false},
        {"gone into a tunnel", chain[0],
         [](Pearl& p) {
             p.point.x += 2 * U;
             p.setVisible(false);
         },
         false},
        {"another pearl in the slot", chain[1],
         [](Pearl& p) {
             p.setState(PEARL_SHOT);
             p.point.y -= 10 * U;
         },
         false},
    };
    for (const Case& c : cases) {
        const Pearl before = r.pearls[c.pearl];
        step([&](GameRules& rules) { c.change(rules.pearls[c.pearl]); });
        const Pearl after = r.pearls[c.pearl];
        for (float f : {0.0f, 0.5f, 1.0f}) {
            stepBlendSetFraction(f);
            const Pearl shown = motion.pearl(r, c.pearl);
            const float expectX = c.blends ? blendValue(before.point.x, after.point.x, f) : after.point.x;
            const float expectY = c.blends ? blendValue(before.point.y, after.point.y, f) : after.point.y;
            EXPECT_NEAR(shown.point.x, expectX, 1) << c.what << " at " << f;
            EXPECT_NEAR(shown.point.y, expectY, 1) << c.what << " at " << f;
            EXPECT_EQ(shown.flags, after.flags) << c.what;  // what it is always comes from the rules
        }
    }
}

TEST_F(Motion, WhatChangedAfterTheStepOrDidNotStepIsDrawnAsItIs) {
    GameRules& r = runner.rules();
    const int p = chain[0];
    step([&](GameRules& rules) { rules.pearls[p].point.x += 6 * U; });
    stepBlendSetFraction(0.5f);
    EXPECT_NE(motion.pearl(r, p).point.x, r.pearls[p].point.x);
    // A typed word moved it after the step: drawn where the rules have it now.
    r.pearls[p].point.x += 3 * U;
    EXPECT_EQ(motion.pearl(r, p).point.x, r.pearls[p].point.x);
    // The scene under a menu takes no step: nothing of it moves between frames.
    step([](GameRules&) {});
    r.pearls[p].point.x += 6 * U;
    stepBlendNextStep();
    EXPECT_EQ(motion.fraction(), 1.0f);
    EXPECT_EQ(motion.pearl(r, p).point.x, r.pearls[p].point.x);
}

TEST_F(Motion, TheGunTurnsTheShortWayAndFollowsThePointerAtOnce) {
    GameRules& r = runner.rules();
    r.setAngle(1020 << 12);
    step([](GameRules& rules) { rules.setAngle(4 << 12); });
    stepBlendSetFraction(0.5f);
    EXPECT_EQ(motion.angle(r), 0);  // 1020, 1022, 0: not back through 512
    stepBlendSetFraction(0.25f);
    EXPECT_EQ(motion.angle(r), 1022 << 12);
    // The pearl at the gun's mouth turns with it, at its distance from the gun.
    const Pearl mouth = motion.gunPearl(r, true);
    const double dx = fxToDouble(mouth.point.x) - r.gunX, dy = fxToDouble(mouth.point.y) - r.gunY;
    const double liveX = fxToDouble(r.current.point.x) - r.gunX,
                 liveY = fxToDouble(r.current.point.y) - r.gunY;
    EXPECT_NEAR(dx * dx + dy * dy, liveX * liveX + liveY * liveY, 0.5);
    EXPECT_LT(dx, liveX);  // turned back towards 1022
    // The pointer aims the gun between steps: drawn there at once, not blended in.
    r.aimAt(500, 300);
    EXPECT_EQ(motion.angle(r), r.angle);
    EXPECT_EQ(motion.gunPearl(r, true).point.x, r.current.point.x);
}

TEST_F(Motion, TheGameClockIsDrawnBetweenAndItsSkipsAreNot) {
    GameRules& r = runner.rules();
    const int32_t t0 = r.time;
    step([](GameRules& rules) { rules.time += kStepMs; });
    stepBlendSetFraction(0.4f);
    EXPECT_EQ(motion.time(r), t0 + 10);
    // Enter skipped the preview: the clock jumped, and so does what it draws.
    step([](GameRules& rules) { rules.time += 2000; });
    EXPECT_EQ(motion.time(r), r.time);
}

// A session as a player plays it, recorded as frames of uneven length with the pointer, clicks, swaps and
// turning keys at set frames: the rules tick through the same states whatever the frames draw.
TEST_F(Motion, TheRulesGoThroughTheSameStatesWithAndWithoutBlending) {
    auto session = [&](bool blending) {
        LevelRunner own;
        Fixture ownFolder;
        EXPECT_TRUE(ownFolder.load(own, FixtureLevel{}));
        SceneMotion m;
        std::vector<uint64_t> hashes;
        const int frameMs[] = {7, 16, 16, 17, 33, 6, 16, 50, 16, 17};
        float budget = 0;
        for (int frame = 0; frame < 1200; ++frame) {
            GameRules& r = own.rules();
            if (frame % 40 == 5) own.aimAt(100 + frame % 440, 200 + frame % 150);
            if (frame % 90 == 30) own.fire();
            if (frame % 170 == 60) own.swap();
            if (frame % 300 == 100) own.holdTurn(true, true);
            if (frame % 300 == 160) own.holdTurn(true, false);
            for (budget += float(frameMs[frame % 10]); budget >= 0; budget -= kStepMs) {
                stepBlendNextStep();
                m.noteBefore(r);
                own.tick();
                m.noteAfter(r);
            }
            stepBlendSetFraction(blending ? 1 + budget / kStepMs : 1);
            // What the scene reads to draw the frame.
            for (int i = 0; i < kPearlCount; ++i) m.pearl(r, i);
            m.gunPearl(r, true), m.gunPearl(r, false), m.angle(r), m.time(r), m.bossPoint(r);
            hashes.push_back(own.stateHash());
        }
        return hashes;
    };
    const std::vector<uint64_t> plain = session(false), blended = session(true);
    EXPECT_EQ(plain, blended);
}

}  // namespace
