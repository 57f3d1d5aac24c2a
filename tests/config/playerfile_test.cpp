/*
 * Checks that player values pass through the ini cache to data/pro/player.ini and back, from no
 * file to a rewritten one.
 */
#include <gtest/gtest.h>

#include <string>

#include "config/ini.h"
#include "config/playerfile.h"
#include "support/test_support.h"

using testsupport::readFile;
using testsupport::ScratchDir;
using testsupport::writeFile;

namespace {

TEST(PlayerFile, ReadsCutsAndWritesThroughTheStore) {
    ScratchDir dir;
    iniFreeAll();
    int32_t v = 77;
    playerGetInt("Score0", "score", &v);
    EXPECT_EQ(v, 0);  // no file: always written, as 0
    char name[16] = "junk";
    playerGetString("Score0", "name", name, sizeof name);
    EXPECT_STREQ(name, "");

    writeFile("data/pro/player.ini", "[Score0]\r\nname=ABCDEFGHIJKLMNOPQRST\r\nscore=1200\r\n");
    // Empties the cache so the reads below take the file just written.
    iniFreeAll();
    playerGetString("Score0", "name", name, sizeof name);
    // The 20 letters are cut to 15, leaving the 16th byte for the terminator.
    EXPECT_STREQ(name, "ABCDEFGHIJKLMNO");
    playerGetInt("Score0", "score", &v);
    EXPECT_EQ(v, 1200);
    playerSetInt("Score1", "score", 5);
    playerSetString("Score0", "name", "Mia");
    // Score1 is new, so its section goes last.
    EXPECT_EQ(readFile("data/pro/player.ini"),
              "[Score0]\r\nname=Mia\r\nscore=1200\r\n[Score1]\r\nscore=5\r\n");
    iniFreeAll();
}

}  // namespace
