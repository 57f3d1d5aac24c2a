// The copy a scripted run plays in: the game as shipped, not what was played in its folder before.
#include "gamefolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/test_support.h"

using testsupport::fileExists;
using testsupport::readFile;
using testsupport::writeFile;

TEST(GameFolderCopy, LeavesThePlayersGamesBehindAndStartsFromTheShippedSettings) {
    testsupport::ScratchDir scratch;
    for (const char* dir : {"game", "game/data", "game/data/pro", "game/mod-saves", "game/mod-saves/sample"})
        ::mkdir(dir, 0755);
    writeFile("game/data/main.ini", "[main]\n");
    writeFile("game/game.ini", "[main]\nlanguage=de\niCurrentUser=2\n");
    for (const char* played : {"game/profile.dat", "game/profile.dat.bad", "game/gerr.log",
                               "game/data/pro/player.ini", "game/mod-saves/sample/profile.dat"})
        writeFile(played, "played");
    writeFile("shipped.ini", "[main]\nname=Spindrel!\n");

    std::string error;
    const std::string copy = copyGameFolder("game", "shipped.ini", &error);
    ASSERT_FALSE(copy.empty()) << error;
    EXPECT_TRUE(fileExists(copy + "/data/main.ini"));
    EXPECT_EQ(readFile(copy + "/game.ini"), "[main]\nname=Spindrel!\n");
    for (const char* played :
         {"/profile.dat", "/profile.dat.bad", "/gerr.log", "/data/pro/player.ini", "/mod-saves"})
        EXPECT_FALSE(fileExists(copy + played)) << played;
    EXPECT_TRUE(fileExists("game/profile.dat"));  // the folder itself is left as it was
    removeFolder(copy);

    // Without shipped settings to hand, the folder's own stay.
    const std::string second = copyGameFolder("game", "no-such.ini", &error);
    ASSERT_FALSE(second.empty()) << error;
    EXPECT_EQ(readFile(second + "/game.ini"), "[main]\nlanguage=de\niCurrentUser=2\n");
    removeFolder(second);

    // As found (--as-found): everything played there comes along.
    const std::string third = copyGameFolder("game", "", &error);
    ASSERT_FALSE(third.empty()) << error;
    EXPECT_EQ(readFile(third + "/profile.dat"), "played");
    EXPECT_EQ(readFile(third + "/game.ini"), "[main]\nlanguage=de\niCurrentUser=2\n");
    removeFolder(third);
}
