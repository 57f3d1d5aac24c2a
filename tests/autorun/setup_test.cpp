// The installer: the folder `make dist` assembles, installed into a scratch home.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "support/test_support.h"

extern char** environ;

namespace fs = std::filesystem;
using testsupport::fileExists;
using testsupport::readFile;
using testsupport::writeFile;

namespace {

class Setup : public ::testing::Test {
  protected:
    // One distributable folder for all the tests, assembled from the build's game folder.
    static void SetUpTestSuite() {
        char pattern[] = "/tmp/spindrel-dist-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        distRoot_ = pattern;
        std::string cmd = std::string(SPINDREL_SOURCE_DIR) + "/scripts/make-dist '" + SPINDREL_PACK_DIR +
                          "' '" + distRoot_ + "/spindrel'";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    }
    static void TearDownTestSuite() { fs::remove_all(distRoot_); }

    void SetUp() override {
        if (distRoot_.empty() || !fileExists(dist() + "/setup")) GTEST_SKIP() << "no distributable folder";
        scratch_ = std::make_unique<testsupport::ScratchDir>();
        home = scratch_->path() + "/home";
        fs::create_directories(home);
        dest = home + "/.local/share/spindrel";
    }

    static std::string dist() { return distRoot_ + "/spindrel"; }

    // Runs setup with the scratch home; returns its exit status, its words in `said`.
    int setup(const std::string& args = "", const std::string& wrap = "") {
        std::string out = scratch_->path() + "/said.txt";
        std::string cmd = wrap + "env HOME='" + home + "' XDG_DATA_HOME= '" + dist() + "/setup' " + args +
                          " >'" + out + "' 2>&1";
        int status = std::system(cmd.c_str());
        said = readFile(out);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string home, dest, said;

  private:
    static std::string distRoot_;
    std::unique_ptr<testsupport::ScratchDir> scratch_;
};

std::string Setup::distRoot_;

const int kIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

std::string iconPath(const std::string& home, int size) {
    std::string dim = std::to_string(size) + "x" + std::to_string(size);
    return home + "/.local/share/icons/hicolor/" + dim + "/apps/spindrel.png";
}

bool isExecutable(const std::string& path) {
    return access(path.c_str(), X_OK) == 0;
}

int waitExit(pid_t pid, int seconds) {
    for (int i = 0; i < seconds * 100; ++i) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
        usleep(10000);
    }
    return -1;
}

TEST_F(Setup, InstallsForTheUserAndTheInstalledGameRuns) {
    ASSERT_EQ(setup(), 0) << said;
    EXPECT_NE(said.find("Spindrel! is installed in " + dest), std::string::npos) << said;
    EXPECT_TRUE(isExecutable(dest + "/game"));
    EXPECT_TRUE(fileExists(dest + "/game.ini"));
    EXPECT_TRUE(fs::is_directory(dest + "/data"));
    for (int size : kIconSizes) EXPECT_TRUE(fileExists(iconPath(home, size))) << size;
    std::string entry = readFile(home + "/.local/share/applications/spindrel.desktop");
    EXPECT_NE(entry.find("\nName=Spindrel!\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nIcon=spindrel\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nExec=\"" + home + "/.local/bin/spindrel\"\n"), std::string::npos) << entry;
    // The game's own entry, so docks match the game's window to it.
    EXPECT_NE(entry.find("\nStartupWMClass=spindrel\n"), std::string::npos) << entry;
    ASSERT_TRUE(isExecutable(home + "/.local/bin/spindrel"));

    // The command starts the game in its folder from anywhere; it runs until asked to close.
    std::string command = home + "/.local/bin/spindrel";
    const char* argv[] = {command.c_str(), nullptr};
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    pid_t pid = -1;
    ASSERT_EQ(posix_spawn(&pid, command.c_str(), nullptr, nullptr, const_cast<char**>(argv), environ), 0);
    bool started = false;
    for (int i = 0; i < 3000 && !started; ++i) {
        started = fileExists(dest + "/.Spindrel_.lock");
        usleep(10000);
    }
    EXPECT_TRUE(started) << "the game's lock file should appear in its own folder";
    usleep(500000);  // a few frames
    EXPECT_EQ(waitExit(pid, 0), -1) << "the game ended by itself";
    kill(pid, SIGTERM);
    EXPECT_EQ(waitExit(pid, 60), 0);
    // Closing rewrites the window settings where the game lies.
    EXPECT_NE(readFile(dest + "/game.ini").find("xs=640"), std::string::npos);

    // A mod folder named from where the player types, in both spellings, is the one checked; the sample
    // that came with the game is found by its name.
    const std::string work = home + "/work";
    fs::create_directories(work);
    fs::copy(dest + "/mods/sample", work + "/my mod", fs::copy_options::recursive);
    for (const char* args : {"--lint --mod 'my mod'", "--lint '--mod=my mod'", "--lint --mod sample"}) {
        std::string run = "cd '" + work + "' && '" + command + "' " + args + " >lint.out 2>&1";
        EXPECT_EQ(std::system(run.c_str()), 0) << args << "\n" << readFile(work + "/lint.out");
    }
}

TEST_F(Setup, ReinstallingKeepsThePlayersFilesAndMendsTheRest) {
    ASSERT_EQ(setup(), 0) << said;
    writeFile(dest + "/profile.dat", "players");
    writeFile(dest + "/game.ini", "[main]\r\nname=Mine\r\n");
    writeFile(dest + "/data/pro/player.ini", "[scores]\r\n");
    fs::remove_all(dest + "/data/snd");
    // A file an older version installed that this one no longer has.
    writeFile(dest + "/data/retired.tga", "old");
    std::ofstream(dest + "/.setup-manifest", std::ios::app) << dest << "/data/retired.tga\n";

    ASSERT_EQ(setup(), 0) << said;
    EXPECT_EQ(readFile(dest + "/profile.dat"), "players");
    EXPECT_EQ(readFile(dest + "/game.ini"), "[main]\r\nname=Mine\r\n");
    EXPECT_EQ(readFile(dest + "/data/pro/player.ini"), "[scores]\r\n");
    EXPECT_TRUE(fs::is_directory(dest + "/data/snd"));
    EXPECT_FALSE(fileExists(dest + "/data/retired.tga"));
    EXPECT_EQ(readFile(dest + "/.setup-manifest").find("retired"), std::string::npos);
}

TEST_F(Setup, RefusesToOverwriteWhatItDidNotInstall) {
    struct Case {
        const char* path;  // under the scratch home
    };
    const Case cases[] = {{"/.local/bin/spindrel"},
                          {"/.local/share/spindrel/game"},
                          {"/.local/share/applications/spindrel.desktop"}};
    for (const Case& c : cases) {
        fs::remove_all(home);
        writeFile(home + c.path, "someone else's");
        EXPECT_EQ(setup(), 1) << c.path;
        EXPECT_NE(said.find(home + c.path), std::string::npos) << said;
        EXPECT_EQ(readFile(home + c.path), "someone else's");
        EXPECT_FALSE(fileExists(dest + "/.setup-manifest")) << "nothing is installed halfway";
        EXPECT_FALSE(fileExists(iconPath(home, 48)));
    }
}

TEST_F(Setup, UninstallLeavesThePlayersFilesUnlessAsked) {
    EXPECT_EQ(setup("--uninstall"), 1);
    EXPECT_NE(said.find("not installed"), std::string::npos) << said;

    ASSERT_EQ(setup(), 0) << said;
    writeFile(dest + "/profile.dat", "players");
    writeFile(dest + "/notes.txt", "the player's own");
    ASSERT_EQ(setup("--uninstall"), 0) << said;
    EXPECT_FALSE(fileExists(dest + "/game"));
    EXPECT_FALSE(fileExists(dest + "/data/sprmenu.ini"));
    EXPECT_FALSE(fileExists(home + "/.local/bin/spindrel"));
    EXPECT_FALSE(fileExists(home + "/.local/share/applications/spindrel.desktop"));
    for (int size : kIconSizes) EXPECT_FALSE(fileExists(iconPath(home, size))) << size;
    EXPECT_EQ(readFile(dest + "/profile.dat"), "players");
    EXPECT_TRUE(fileExists(dest + "/game.ini"));
    EXPECT_TRUE(fileExists(dest + "/notes.txt"));

    // Installing again over what was left, then removing everything that is the game's.
    ASSERT_EQ(setup(), 0) << said;
    EXPECT_EQ(readFile(dest + "/profile.dat"), "players");
    ASSERT_EQ(setup("--uninstall --purge"), 0) << said;
    EXPECT_FALSE(fileExists(dest + "/profile.dat"));
    EXPECT_FALSE(fileExists(dest + "/game.ini"));
    EXPECT_TRUE(fileExists(dest + "/notes.txt")) << "not the game's to remove";
    fs::remove(dest + "/notes.txt");
}

TEST_F(Setup, OneInstallationAtATime) {
    fs::create_directories(home + "/.local/share");
    // Holding the lock a running setup holds.
    EXPECT_EQ(setup("", "flock -n '" + home + "/.local/share' "), 1);
    EXPECT_NE(said.find("another setup is running"), std::string::npos) << said;
    EXPECT_EQ(setup("--bogus"), 1);
    EXPECT_NE(said.find("unknown option"), std::string::npos) << said;
}

}  // namespace
