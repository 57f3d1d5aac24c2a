#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "base/files.h"
#include "base/log.h"
#include "base/playerfolder.h"
#include "config/ini.h"
#include "support/test_support.h"

using testsupport::fileExists;
using testsupport::readFile;
using testsupport::ScratchDir;
using testsupport::writeFile;

TEST(PlayerFolder, TheRule) {
    struct Case {
        bool ours;
        const char *dataHome, *home, *runtime;
        const char *data, *lock;
        bool none;
    } cases[] = {
        // The player's own game folder keeps everything.
        {true, "/x/data", "/home/p", "/run/user/1", "", "", false},
        {false, "/x/data", "/home/p", "/run/user/1", "/x/data/spindrel", "/run/user/1", false},
        {false, "/x/data/", "/home/p", nullptr, "/x/data/spindrel", "/x/data/spindrel", false},
        {false, nullptr, "/home/p", "/run/user/1", "/home/p/.local/share/spindrel", "/run/user/1", false},
        {false, "relative", "/home/p", "", "/home/p/.local/share/spindrel", "/home/p/.local/share/spindrel",
         false},
        {false, "", "/home/p", "also/relative", "/home/p/.local/share/spindrel",
         "/home/p/.local/share/spindrel", false},
        // No home: the session's own runtime folder, never a shared one such as /tmp; else none at all.
        {false, nullptr, nullptr, "/run/user/1", "/run/user/1/spindrel", "/run/user/1", false},
        {false, nullptr, "relative", nullptr, "", "", true},
        {false, "", nullptr, "run/relative", "", "", true},
    };
    for (const Case& c : cases) {
        PlayerFolders f = choosePlayerFolders(c.ours, c.dataHome, c.home, c.runtime);
        EXPECT_EQ(f.data, c.data);
        EXPECT_EQ(f.lock, c.lock);
        EXPECT_EQ(f.none, c.none);
    }
}

// A game folder that another user can write is not the player's, and a player folder that another
// user can write is refused: nothing is saved, neither there nor in the game folder.
TEST(PlayerFolder, FoldersOthersCanWriteAreNeverThePlayers) {
    ScratchDir dir;
    const std::string data = dir.path() + "/data";
    mkdir("game", 0777);
    chmod("game", 0777);
    writeFile("game/game.ini", "[main]\r\nname=Test Game\r\n");
    mkdir(data.c_str(), 0700);
    mkdir((data + "/spindrel").c_str(), 0777);
    chmod((data + "/spindrel").c_str(), 0777);
    ASSERT_EQ(chdir("game"), 0);
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    EXPECT_EQ(playerFoldersHere().data, data + "/spindrel") << "a shared game folder is not the player's";
    EXPECT_FALSE(setupPlayerFolders());
    iniFreeAll();
    EXPECT_EQ(iniSetInt("game.ini", "main", "x", 3), 0);
    EXPECT_EQ(fileSaveAtomic("profile.dat", "abc", 3), 0);
    EXPECT_EQ(readFile("game.ini"), "[main]\r\nname=Test Game\r\n");
    EXPECT_FALSE(fileExists("profile.dat"));
    EXPECT_FALSE(fileExists(data + "/spindrel/game.ini"));
    iniFreeAll();
    fileSetPlayerFolder(nullptr);
    unsetenv("XDG_DATA_HOME");
    ASSERT_EQ(chdir(".."), 0);
}

namespace {

// Runs `body` in a child process that cannot write to read-only folders (root can, so the child becomes
// nobody) and returns its exit code: 0 when every check inside passed.
template <class Body>
int inChildWithoutPrivileges(Body body) {
    pid_t pid = fork();
    if (pid == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
        body();
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 2;
}

}  // namespace

// A copy of a game folder made read-only, as a system-wide install is: the player's files go to the data
// folder, seeded from the game folder's copies, the lock to the runtime folder, and the game folder stays
// as it was.
TEST(PlayerFolder, ReadOnlyGameFolderKeepsThePlayersFilesInTheDataFolder) {
    ScratchDir dir;
    chmod(dir.path().c_str(), 0755);
    const std::string game = dir.path() + "/game", data = dir.path() + "/data", run = dir.path() + "/run";
    const std::string gameIni = "[main]\r\nname=Test Game\r\nx=5\r\n";
    writeFile("game/game.ini", gameIni);
    writeFile("game/data/options.ini", "[sound]\r\ncheck=0\r\n");
    writeFile("game/data/pro/player.ini", "[scores]\r\nbest=100\r\n");
    // The player's own folders: theirs alone (the child below runs as nobody when the tests run as root).
    for (const std::string& folder : {data, run}) {
        mkdir(folder.c_str(), 0700);
        if (geteuid() == 0) {
            ASSERT_EQ(chown(folder.c_str(), 65534, 65534), 0);
        }
    }
    for (const char* f : {"game/data/pro", "game/data", "game"}) chmod(f, 0555);

    int rc = inChildWithoutPrivileges([&] {
        iniFreeAll();  // files cached and a log left open by earlier tests in this process
        logClose();
        ASSERT_EQ(chdir(game.c_str()), 0);
        setenv("XDG_DATA_HOME", data.c_str(), 1);
        setenv("XDG_RUNTIME_DIR", run.c_str(), 1);
        ASSERT_TRUE(setupPlayerFolders());
        ASSERT_NE(playerLockFolder(), nullptr);
        EXPECT_EQ(std::string(playerLockFolder()), run);
        // Read from the game folder until the player has a copy of their own.
        EXPECT_EQ(iniGetInt("game.ini", "main", "x"), 5);
        iniSetInt("game.ini", "main", "x", 7);
        iniSetInt("DATA\\Options.ini", "sound", "check", 1);  // a check button's state, Windows-style path
        iniSetInt("data/pro/player.ini", "scores", "best", 200);
        EXPECT_EQ(fileSaveAtomic("profile.dat", "abc", 3), 3);
        logPrintf("hello\n");
        iniFreeAll();
        EXPECT_EQ(iniGetInt("game.ini", "main", "x"), 7);
        EXPECT_STREQ(iniGetString("game.ini", "main", "name"), "Test Game");
        EXPECT_EQ(iniGetInt("data/options.ini", "sound", "check"), 1);
        iniFreeAll();
        fileSetPlayerFolder(nullptr);
    });
    for (const char* f : {"game", "game/data", "game/data/pro"}) chmod(f, 0755);
    ASSERT_EQ(rc, 0);

    const std::string mine = data + "/spindrel/";
    EXPECT_NE(readFile(mine + "game.ini").find("name=Test Game"), std::string::npos)
        << "seeded from the game folder";
    EXPECT_NE(readFile(mine + "game.ini").find("x=7"), std::string::npos);
    EXPECT_NE(readFile(mine + "data/options.ini").find("check=1"), std::string::npos);
    EXPECT_NE(readFile(mine + "data/pro/player.ini").find("best=200"), std::string::npos);
    EXPECT_EQ(readFile(mine + "profile.dat"), "abc");
    EXPECT_TRUE(fileExists(mine + "gerr.log"));
    EXPECT_EQ(readFile("game/game.ini"), gameIni) << "the game folder stays untouched";
    EXPECT_EQ(readFile("game/data/options.ini"), "[sound]\r\ncheck=0\r\n");
    EXPECT_FALSE(fileExists("game/profile.dat"));
    EXPECT_FALSE(fileExists("game/gerr.log"));
}

TEST(PlayerFolder, WritableGameFolderBehavesAsAlways) {
    ScratchDir dir;
    setenv("XDG_DATA_HOME", (dir.path() + "/data").c_str(), 1);
    ASSERT_TRUE(setupPlayerFolders());
    EXPECT_EQ(playerLockFolder(), nullptr);
    iniSetInt("game.ini", "main", "x", 3);
    iniFreeAll();
    EXPECT_TRUE(fileExists("game.ini"));
    EXPECT_FALSE(fileExists("data"));
    unsetenv("XDG_DATA_HOME");
}
