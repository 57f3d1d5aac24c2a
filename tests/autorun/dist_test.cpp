// The folder a player unpacks (make dist): what it holds and what it says, and its launcher on a machine
// without a display.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/test_support.h"

extern char** environ;

namespace fs = std::filesystem;
using testsupport::readFile;

namespace {

class Dist : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        char pattern[] = "/tmp/spindrel-dist-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        std::string cmd = std::string(SPINDREL_SOURCE_DIR) + "/scripts/make-dist '" + SPINDREL_PACK_DIR +
                          "' '" + root_ + "/spindrel'";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    }
    static void TearDownTestSuite() { fs::remove_all(root_); }
    void SetUp() override {
        if (!fs::exists(dist() + "/autorun")) GTEST_SKIP() << "no distributable folder";
    }
    static std::string dist() { return root_ + "/spindrel"; }

  private:
    static std::string root_;
};

std::string Dist::root_;

TEST_F(Dist, HoldsWhatPlayersNeedAndNothingOfTheDevelopers) {
    EXPECT_TRUE(fs::is_directory(dist() + "/game/data/bubbles"));
    EXPECT_FALSE(fs::exists(dist() + "/game/data/gallery"));
    // setup fills in the game's own menu entry.
    EXPECT_EQ(readFile(dist() + "/spindrel.desktop"),
              readFile(std::string(SPINDREL_SOURCE_DIR) + "/packaging/spindrel.desktop"));

    // README.txt names, for every library the programs load, the package it was tested with.
    std::string readme = readFile(dist() + "/README.txt");
    size_t tested = readme.find("\nBuilt and tested with\n");
    ASSERT_NE(tested, std::string::npos) << readme;
    for (const char* line :
         {"libSDL2-2.0.so.0       libsdl2-2.0-0 ", "libjpeg.so.62          libjpeg62-turbo ",
          "libvorbisfile.so.3     libvorbisfile3 ", "libpng16.so.16         libpng16-16 "})
        EXPECT_NE(readme.find(line, tested), std::string::npos) << line << "\n" << readme.substr(tested);
    EXPECT_EQ(readme.find("(not from a package)", tested), std::string::npos) << readme.substr(tested);
}

// Over ssh it must not fall back to drawing off screen and wait unseen for a click: like the game, it
// says there is no display and ends.
TEST_F(Dist, TheLauncherWithoutADisplaySaysSoAndEnds) {
    if (access("/dev/dri/card0", R_OK | W_OK) == 0) GTEST_SKIP() << "a console display may be usable here";
    testsupport::ScratchDir dir;
    std::string program = dist() + "/autorun";
    const char* argv[] = {program.c_str(), nullptr};
    std::string env[] = {"PATH=/usr/bin:/bin", "HOME=" + dir.path()};
    char* envp[] = {env[0].data(), env[1].data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, "autorun.err", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    ASSERT_EQ(posix_spawn(&pid, program.c_str(), &actions, nullptr, const_cast<char**>(argv), envp), 0);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0, i = 0;
    while (waitpid(pid, &status, WNOHANG) == 0 && i++ < 2000) usleep(10000);
    if (i > 2000) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        FAIL() << "the launcher kept running without a display";
    }
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_NE(readFile("autorun.err").find("Spindrel! - Autostart: no display to open the window on"),
              std::string::npos)
        << readFile("autorun.err");
}

}  // namespace
