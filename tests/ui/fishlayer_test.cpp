/*
 * Drives a FishLayer without a renderer, by writing its public fields and calling update(25) or a
 * single method. The fixture supplies three kinds of sprites and a 640 by 480 area, and place()
 * appends fish by hand where a test needs a known position and speed. Both are fixed point with
 * 4096 to the pixel, so a speed of 2048 moves a fish half a pixel per update. The layer starts
 * switched off, so a test that expects motion calls setEnabled(true) first.
 */
#include "ui/fishlayer.h"

#include <gtest/gtest.h>

#include "gfx/sprite.h"

namespace {

class FishLayerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (int k = 0; k < 3; ++k) {
            bodies[k].width = 48;
            bodies[k].height = 32;
            bodyPtrs[k] = &bodies[k];
            glowPtrs[k] = &glows[k];
        }
        layer.setKinds(3, bodyPtrs, glowPtrs);
        layer.right = fxFromInt(640);
        layer.bottom = fxFromInt(480);
        layer.spawnTimer = 3;
    }
    // One fish swimming straight at (x, y) with the given speed, not turning.
    int place(int x, int y, Fixed12 vx, Fixed12 vy) {
        // Bypasses the spawner: raising count claims the slot, and each parallel array is then
        // filled at that index.
        int i = layer.count++;
        layer.pos[i] = {fxFromInt(x), fxFromInt(y)};
        layer.vel[i] = {vx, vy};
        layer.dir[i] = layer.lastDir[i] = vx > 0 ? 1 : -1;
        layer.turning[i] = 0;
        layer.timer[i] = fxFromInt(1000);
        layer.body[i] = &bodies[0];
        layer.glow[i] = &glows[0];
        return i;
    }
    // Declared before layer and so destroyed after it, which keeps the pointers handed to setKinds
    // valid for the layer's whole life.
    Sprite bodies[3], glows[3];
    Sprite* bodyPtrs[3];
    Sprite* glowPtrs[3];
    FishLayer layer;
};

TEST_F(FishLayerTest, FishAppearOneAtATimeUpToTen) {
    for (int i = 0; i < 5; ++i) layer.update(25);  // switched off: the spawn timer still runs down
    EXPECT_EQ(layer.count, 0);
    layer.setEnabled(true);
    layer.update(25);
    EXPECT_EQ(layer.count, 1);  // at the next update
    int updates = 0;
    // Both loops are bounded so that a layer that stops spawning fails the test instead of hanging
    // it.
    while (layer.count < 10 && updates < 1000) {
        int before = layer.count;
        int gap = 0;
        while (layer.count == before && gap < 100) {
            layer.update(25);
            ++gap;
        }
        EXPECT_LE(gap, 6);  // 0..5 updates of waiting, then the one it appears in
        updates += gap;
    }
    EXPECT_EQ(layer.count, 10);
    // At no more than six updates a fish, 500 updates would bring over 80 more if ten were not the
    // limit.
    for (int i = 0; i < 500; ++i) layer.update(25);
    EXPECT_EQ(layer.count, 10);
    for (int i = 0; i < 10; ++i) EXPECT_NE(layer.body[i], nullptr);
}

TEST_F(FishLayerTest, ANewFishTurnsIntoItsDirectionFirst) {
    layer.setEnabled(true);
    layer.spawnTimer = 0;
    layer.update(25);
    ASSERT_EQ(layer.count, 1);
    EXPECT_EQ(layer.turning[0], 2);
    // Facing right, the turn counts up from 1 and stands at 6 here; facing left, it counts down
    // from 98 and stands at 93.
    EXPECT_EQ(layer.frameTime[0] >> 12, layer.dir[0] > 0 ? 1 + 5 : 98 - 5);  // one step of the turn already
    EXPECT_LE(std::abs(layer.vel[0].x), 4096);
    EXPECT_LE(std::abs(layer.vel[0].y), 4096);
    EXPECT_GE(layer.pos[0].x, fxFromInt(10));
    EXPECT_LT(layer.pos[0].x, fxFromInt(630));
}

TEST_F(FishLayerTest, TurningTakesEighteenStepsAndHoldsTheFishStill) {
    layer.setEnabled(true);
    // Longer than the 37 updates run below, so no spawned fish joins the two placed ones.
    layer.spawnTimer = 100;
    int i = place(300, 200, 2048, 0);
    layer.turning[i] = 2;
    layer.frameTime[i] = fxFromInt(1);
    for (int step = 1; step <= 18; ++step) {
        layer.update(25);
        EXPECT_EQ(layer.frameTime[i], fxFromInt(1 + 5 * step));
        EXPECT_EQ(layer.pos[i].x, fxFromInt(300));
        EXPECT_EQ(layer.turning[i] != 0, step < 18) << "step " << step;
    }
    layer.update(25);
    // The first update after the turn is the first to move the fish, by half a pixel.
    EXPECT_EQ(layer.pos[i].x, fxFromInt(300) + 2048);

    // The other way round: from 98 down to 8.
    int j = place(300, 300, -2048, 0);
    layer.turning[j] = 2;
    layer.frameTime[j] = fxFromInt(98);
    for (int step = 0; step < 18; ++step) layer.update(25);
    EXPECT_EQ(layer.turning[j], 0);
    EXPECT_EQ(layer.frameTime[j], fxFromInt(8));
}

TEST_F(FishLayerTest, AFishBeyondTheRightEdgeTurnsBackUnlessItAlreadyHeadsBack) {
    layer.setEnabled(true);
    layer.spawnTimer = 100;
    int out = place(640 + 64, 200, 2048, 0);
    int back = place(640 + 70, 300, -2048, 0);
    layer.update(25);
    EXPECT_LT(layer.vel[out].x, 0);
    EXPECT_EQ(layer.dir[out], -1);
    EXPECT_EQ(layer.turning[out], 2);  // and it turns round
    // The turn is only set up in this update; unlike a new fish, it has not taken its first step
    // of 5 yet.
    EXPECT_EQ(layer.frameTime[out], fxFromInt(98));
    EXPECT_EQ(layer.vel[back].x, -2048);
    EXPECT_EQ(layer.turning[back], 0);

    int left = place(-64, 100, -1024, 0);
    layer.update(25);
    EXPECT_GE(layer.vel[left].x, 0);
}

TEST_F(FishLayerTest, AVerticalBounceTurnsTheFishBackAndMayChangeItsKind) {
    int i = place(300, 480 + 64, 0, 2048);
    layer.bounceY(i);
    EXPECT_LE(layer.vel[i].y, 0);
    bool changed = false;
    for (int n = 0; n < 50; ++n) {
        // The position stays past the bottom edge, so each of the 50 calls is another chance to
        // change the body; the glow must stay the same throughout.
        layer.bounceY(i);
        changed |= layer.body[i] != &bodies[0];
        EXPECT_EQ(layer.glow[i], &glows[0]);
    }
    EXPECT_TRUE(changed);
}

TEST_F(FishLayerTest, ASwitchedOffLayerNeitherSpawnsNorMovesNorDraws) {
    int i = place(300, 200, 2048, 1024);
    // With the layer on, a timer of 0 would bring a fish in the very first update.
    layer.spawnTimer = 0;
    for (int n = 0; n < 50; ++n) layer.update(25);
    EXPECT_EQ(layer.count, 1);
    EXPECT_EQ(layer.pos[i].x, fxFromInt(300));
    EXPECT_EQ(layer.draw(), 1);  // nothing to draw with: it would need the renderer otherwise
}

TEST_F(FishLayerTest, TheGeneratorStartsAtItsSeed) {
    FishLayer fresh;
    EXPECT_EQ(fresh.randomState, 125423);
    // Unsigned arithmetic wraps at 32 bits: the new state is 1074879734, and its bits 16 to 30
    // give 16401.
    uint32_t next = 125423u * 214013u + 2531011u;
    EXPECT_EQ(fresh.random(), int((next >> 16) & 0x7FFF));
    EXPECT_EQ(fresh.mouseMove(0, 0), 1);
}

}  // namespace
