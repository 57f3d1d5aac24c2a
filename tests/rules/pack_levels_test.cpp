// Every level of the shipped pack loads through the rules and runs its preview and entry rush.
#include <gtest/gtest.h>

#include "config/ini.h"
#include "rules/levelrunner.h"

TEST(PackLevels, EveryLevelLoadsAndRuns) {
    const std::string root = std::string(SPINDREL_SOURCE_DIR) + "/";
    iniFreeAll();
    int loaded = 0;
    for (int mode = 0; mode < 4; ++mode) {
        for (int level = 0; level <= kLastLevelIndex; ++level) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << " level " << level);
            LevelRunner runner;
            ASSERT_TRUE(runner.load(root.c_str(), mode, level));
            ++loaded;
            const GameRules& r = runner.rules();
            EXPECT_GT(r.cfg.nElem, 0);
            runner.tick(400);  // preview, rush and two more seconds
            EXPECT_FALSE(runner.lost());
            int onTrack = 0;
            for (const Pearl& p : r.pearls) onTrack += p.state() == PEARL_CHAIN;
            EXPECT_GT(onTrack, 0);
        }
    }
    iniFreeAll();
    EXPECT_EQ(loaded, 4 * (kLastLevelIndex + 1));  // forty levels in every mode
}
