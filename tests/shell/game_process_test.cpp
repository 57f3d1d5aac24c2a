// Runs the real game program headless in a scratch folder.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <regex>
#include <string>
#include <thread>

#include "support/test_support.h"

extern char** environ;

namespace {

pid_t startGame() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const char* argv[] = {SPINDREL_GAME_EXE, nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, SPINDREL_GAME_EXE, nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
        return -1;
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

    pid_t second = startGame();
    ASSERT_GT(second, 0);
    EXPECT_EQ(waitExit(second, 30), 0);
    EXPECT_EQ(waitExit(first, 0), -1) << "the first copy must keep running";

    kill(first, SIGTERM);  // arrives as a close request
    ASSERT_EQ(waitExit(first, 60), 0);
    // Each new key goes first in its section: the profile keys written at shut-down, then x, y, xs, ys, all
    // reversed; FullScreen keeps its line.
    std::string ini = testsupport::readFile("game.ini");
    EXPECT_TRUE(std::regex_match(
        ini, std::regex("\\[main\\]\r\nys=480\r\nxs=640\r\ny=-?\\d+\r\nx=-?\\d+\r\niAll_Users=0\r\n"
                        "iCurrentUser=-?\\d+\r\nname=Test Game\r\nFullScreen=0\r\n")))
        << ini;
}

}  // namespace
