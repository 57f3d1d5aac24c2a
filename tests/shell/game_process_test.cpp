// Runs the real game program headless in a scratch folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <regex>
#include <string>
#include <thread>

#include "support/test_support.h"

extern char** environ;

namespace {

// Starts the game with its stderr going to `errorFile` (when given).
pid_t startGame(const char* errorFile = nullptr) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const char* argv[] = {SPINDREL_GAME_EXE, nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (errorFile)
        posix_spawn_file_actions_addopen(&actions, 2, errorFile, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    if (posix_spawn(&pid, SPINDREL_GAME_EXE, &actions, nullptr, const_cast<char**>(argv), environ) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Waits for the process to end; -1 when it is still running after `seconds` (0: looks once).
int waitExit(pid_t pid, int seconds) {
    for (int i = 0;; ++i) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
        if (i >= seconds * 100) return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

bool waitForFile(const char* path, int seconds) {
    for (int i = 0; i < seconds * 100; ++i) {
        if (testsupport::fileExists(path)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

TEST(GameProcess, SecondCopyLeavesAtOnceAndClosingRewritesSettingsInOrder) {
    testsupport::ScratchDir dir;
    // A full-screen flag other than 0 or 1 reads as windowed.
    testsupport::writeFile("game.ini", "[main]\r\nname=Test Game\r\nFullScreen=7\r\n");
    pid_t first = startGame();
    ASSERT_GT(first, 0);
    ASSERT_TRUE(waitForFile(".Test_Game.lock", 30));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));

    pid_t second = startGame("second.err");
    ASSERT_GT(second, 0);
    EXPECT_EQ(waitExit(second, 30), 0);
    EXPECT_NE(testsupport::readFile("second.err").find("Test Game is already running"), std::string::npos)
        << "a copy that defers says so";
    EXPECT_EQ(waitExit(first, 0), -1) << "the first copy must keep running";

    kill(first, SIGTERM);  // arrives as a close request
    ASSERT_EQ(waitExit(first, 60), 0);
    // Each new key goes first in its section, so x, y, xs, ys come out reversed; the profile keys are saved
    // just before them, and FullScreen stands where the settings of this run first wrote it.
    std::string ini = testsupport::readFile("game.ini");
    EXPECT_TRUE(std::regex_match(
        ini, std::regex("\\[main\\]\r\nys=480\r\nxs=640\r\ny=-?\\d+\r\nx=-?\\d+\r\n(FullScreen=0\r\n)?"
                        "iAll_Users=\\d+\r\niCurrentUser=-?\\d+\r\nname=Test Game\r\n(FullScreen=0\r\n)?")))
        << ini;
    EXPECT_EQ(ini.find("FullScreen"), ini.rfind("FullScreen")) << ini;
}

// Over ssh without a display the game must not run unseen (SDL would otherwise fall back to drawing off
// screen), and must not leave anything behind that stops the next start.
TEST(GameProcess, WithoutADisplayItSaysSoAndFailsAtOnce) {
    if (access("/dev/dri/card0", R_OK | W_OK) == 0) GTEST_SKIP() << "a console display may be usable here";
    testsupport::ScratchDir dir;
    testsupport::writeFile("game.ini", "[main]\r\nname=Test Game\r\n");
    std::string saved = getenv("SDL_VIDEODRIVER") ? getenv("SDL_VIDEODRIVER") : "";
    const char* display = getenv("DISPLAY");
    std::string savedDisplay = display ? display : "";
    pid_t pid = -1;
    {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        const char* argv[] = {SPINDREL_GAME_EXE, nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 2, "game.err", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn(&pid, SPINDREL_GAME_EXE, &actions, nullptr, const_cast<char**>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
    }
    if (!saved.empty()) setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    if (!savedDisplay.empty()) setenv("DISPLAY", savedDisplay.c_str(), 1);
    ASSERT_GT(pid, 0);
    int rc = waitExit(pid, 20);
    if (rc == -1) kill(pid, SIGKILL);
    EXPECT_NE(rc, -1) << "it must not keep running";
    EXPECT_NE(rc, 0);
    EXPECT_NE(testsupport::readFile("game.err").find("Test Game: no display"), std::string::npos)
        << testsupport::readFile("game.err");
    EXPECT_FALSE(testsupport::fileExists(".Test_Game.lock"));
}

// A game.ini that lost its lines heals: the game's own name and a centred window, written back.
TEST(GameProcess, BrokenSettingsFallBackAndAreWrittenBack) {
    using namespace std::string_literals;
    // (A folder without game.ini at all is not the game's folder: the game then moves to its own.)
    const std::string broken[] = {"", "[main]\r\nname=\r\nx=\r\ny=junk\r\n",
                                  "\x7f\x01\xff garbage ]][[ =\r\n\0zz"s};
    for (const std::string& contents : broken) {
        testsupport::ScratchDir dir;
        testsupport::writeFile("game.ini", contents);
        pid_t game = startGame();
        ASSERT_GT(game, 0);
        bool started = waitForFile(".Spindrel_.lock", 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        kill(game, SIGTERM);
        ASSERT_EQ(waitExit(game, 60), 0);
        ASSERT_TRUE(started);
        std::string ini = testsupport::readFile("game.ini");
        EXPECT_NE(ini.find("name=Spindrel!\r\n"), std::string::npos) << ini;
        // The dummy display is 1024 x 768.
        EXPECT_NE(ini.find("x=192\r\n"), std::string::npos) << ini;
        EXPECT_NE(ini.find("y=144\r\n"), std::string::npos) << ini;
    }
}

// Things planted at the names the game uses, in its own folder: the game starts and closes as always,
// nothing it writes goes through them, and none of them is replaced.
TEST(GameProcess, PlantedLinksAndSpecialFilesNeitherHangNorRedirectIt) {
    struct Case {
        const char* what;
        const char* name;
        int kind;  // 0 a link to the victim, 1 a FIFO, 2 a folder
    } cases[] = {
        {"the lock is a link", ".Test_Game.lock", 0},        {"the log is a link", "gerr.log", 0},
        {"the players are a FIFO", "profile.dat", 1},        {"the players are a folder", "profile.dat", 2},
        {"the scores are a FIFO", "data/pro/player.ini", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::ScratchDir dir;
        testsupport::writeFile("game.ini", "[main]\r\nname=Test Game\r\n");
        testsupport::writeFile("victim", "someone else's");
        testsupport::writeFile("data/pro/.keep", "");
        const int made = c.kind == 0   ? symlink("victim", c.name)
                         : c.kind == 1 ? mkfifo(c.name, 0600)
                                       : mkdir(c.name, 0700);
        ASSERT_EQ(made, 0);
        pid_t game = startGame();
        ASSERT_GT(game, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        EXPECT_EQ(waitExit(game, 0), -1) << "it runs";
        kill(game, SIGTERM);
        int rc = waitExit(game, 60);
        if (rc == -1) kill(game, SIGKILL);
        EXPECT_EQ(rc, 0) << "it closes";
        EXPECT_EQ(testsupport::readFile("victim"), "someone else's");
        struct stat st;
        ASSERT_EQ(lstat(c.name, &st), 0);
        const bool same = c.kind == 0   ? S_ISLNK(st.st_mode)
                          : c.kind == 1 ? S_ISFIFO(st.st_mode)
                                        : S_ISDIR(st.st_mode);
        EXPECT_TRUE(same) << "still what was planted";
    }
}

// With a file-size limit (ulimit -f) the first long write would have killed the game; now it fails like
// one to a full disk: the game goes on, closes normally, keeps the old files and says why in gerr.log.
TEST(GameProcess, UnderAFileSizeLimitSavesFailAndTheGameGoesOn) {
    testsupport::ScratchDir dir;
    const std::string ini = "[main]\r\nname=Test Game\r\n;" + std::string(3000, '-') + "\r\n";
    testsupport::writeFile("game.ini", ini);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    pid_t game = fork();
    ASSERT_GE(game, 0);
    if (game == 0) {
        struct rlimit limit = {2048, 2048};
        setrlimit(RLIMIT_FSIZE, &limit);
        execl(SPINDREL_GAME_EXE, SPINDREL_GAME_EXE, static_cast<char*>(nullptr));
        _exit(127);
    }
    ASSERT_TRUE(waitForFile(".Test_Game.lock", 60));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(waitExit(game, 0), -1) << "it runs";
    kill(game, SIGTERM);
    EXPECT_EQ(waitExit(game, 60), 0) << "it closes normally, not killed";
    EXPECT_EQ(testsupport::readFile("game.ini"), ini) << "the old settings stay";
    const std::string log = testsupport::readFile("gerr.log");
    EXPECT_NE(log.find("Cannot save game.ini (File too large); the old file is kept"), std::string::npos)
        << log;
}

}  // namespace
