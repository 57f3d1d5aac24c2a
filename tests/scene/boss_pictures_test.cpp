// Each boss level of the shipped pack as the player sees it, compared with golden pictures: the guardian
// swimming over its own level during the preview, and the same guardian half-way through its attack.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "base/trig.h"
#include "config/ini.h"
#include "gfx/gfx_support.h"
#include "gfx/renderer.h"
#include "platform/win32.h"
#include "scene/gamescene.h"
#include "sound/sound.h"
#include "support/golden.h"
#include "ui/screenstack.h"

namespace {

class BossPictureTest : public gfxtest::GfxTest, public ::testing::WithParamInterface<int> {
  protected:
    void SetUp() override {
        GfxTest::SetUp();
        ASSERT_EQ(chdir(SPINDREL_PACK_DIR), 0) << "no built pack at " << SPINDREL_PACK_DIR;
        iniFreeAll();
        trigInit();  // the gun and everything turned along a direction read the tables
        sndInit(nullptr);
        std::memset(&profile, 0, sizeof profile);
        profile.sensitivity = 1.0f;
        profile.difficulty = 1;
        profile.lives[0] = 3;
        profile.mode = 0;
        profile.levelReached[0] = GetParam();
        upgradesReset();
        Desktop = new Wnd;
        gameSceneSetFlow(nullptr);
    }
    void TearDown() override {
        showOnly(nullptr);
        if (Desktop) Desktop->destroy(1);
        Desktop = nullptr;
        sndDone();
        iniFreeAll();
        GfxTest::TearDown();
    }
    // The picture round the boss's point, as RGB bytes appended to `out` row by row into a wide image.
    static void grab(std::vector<std::vector<uint8_t>>& rows, int cx, int cy, int half) {
        grBeginFrame();
        Desktop->draw();
        for (int j = 0; j < 2 * half; ++j)
            for (int i = 0; i < 2 * half; ++i) {
                const uint32_t c = gfxtest::pixel(cx - half + i, cy - half + j);
                rows[size_t(j)].insert(rows[size_t(j)].end(),
                                       {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)});
            }
    }
};

TEST_P(BossPictureTest, TheGuardianSwimsAndAttacksOverItsLevel) {
    auto* scene = new GameScene(0, "");
    showOnly(scene);
    Boss& boss = scene->rules.boss;
    ASSERT_TRUE(boss.present);
    // Four seconds into the preview: no chain yet, the boss well on its way.
    for (int i = 0; i < 160; ++i) Desktop->update(25);
    const int half = std::max(boss.bbx2 - boss.bbx1, boss.bby2 - boss.bby1) / 2 + 30;
    const int cx = std::clamp(boss.point.x >> 12, half, 640 - half),
              cy = std::clamp(boss.point.y >> 12, half, 480 - half);
    std::vector<std::vector<uint8_t>> rows(size_t(2 * half));
    grab(rows, cx, cy, half);
    // Half-way through the attack, where it is at its most telling.
    boss.state = BOSS_ATTACK;
    boss.attackStart = boss.clock - boss.animations[BOSS_ATTACK].time / 2;
    grab(rows, cx, cy, half);
    EXPECT_TRUE(boxes.empty()) << boxes.front().caption << ": " << boxes.front().text;
    std::vector<uint8_t> rgb;
    for (const auto& r : rows) rgb.insert(rgb.end(), r.begin(), r.end());
    // A frame that differs is written where the test runs, not into the pack.
    ASSERT_EQ(chdir(dir->path().c_str()), 0);
    EXPECT_TRUE(testsupport::matchesGoldenRgb("boss_level" + std::to_string(GetParam() + 1), 4 * half,
                                              2 * half, rgb, 2));
}

INSTANTIATE_TEST_SUITE_P(BossLevels, BossPictureTest, ::testing::Values(9, 19, 29, 39));

}  // namespace
