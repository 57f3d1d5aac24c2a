// A save killed at any moment leaves each file it writes as it was before or as the save meant it, never
// cut short or mixed. Every save runs in a child process that is killed with SIGKILL after a random delay
// (a fixed seed), over the whole time the save takes.
//
// KILL_ROUNDS=N sets the rounds per save (default: a short run for `make test`).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "base/strings.h"
#include "config/ini.h"
#include "config/playerfile.h"
#include "rules/profile.h"
#include "screens/scoretable.h"
#include "support/test_support.h"
#include "ui/checkbutton.h"

namespace fs = std::filesystem;
using testsupport::readFile;
using testsupport::writeFile;

namespace {

constexpr int kShortRounds = 100;

struct Save {
    const char* name;
    std::vector<std::string> files;  // what the save writes, relative to the folder
    std::function<void()> before;    // makes the old files
    std::function<void()> save;      // the save under test
};

// Runs `work` in a child in the current folder; with a delay, kills it after that many microseconds.
// Returns the child's run time in microseconds.
double inChild(const std::function<void()>& work, long killAfterUs = -1) {
    auto start = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        work();
        _exit(0);
    }
    if (pid < 0) return -1;
    if (killAfterUs >= 0) {
        std::this_thread::sleep_for(std::chrono::microseconds(killAfterUs));
        kill(pid, SIGKILL);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

std::map<std::string, std::string> snapshot(const std::vector<std::string>& files) {
    std::map<std::string, std::string> s;
    for (const std::string& f : files)
        s[f] = testsupport::fileExists(f) ? readFile(f) : std::string("<none>");
    return s;
}

void restore(const std::map<std::string, std::string>& files) {
    for (const auto& e : fs::directory_iterator(".")) fs::remove_all(e.path());
    for (const auto& [name, bytes] : files)
        if (bytes != "<none>") writeFile(name, bytes);
}

int temporariesLeft() {
    int n = 0;
    for (const auto& e : fs::recursive_directory_iterator("."))
        if (e.path().extension() == ".tmp") ++n;
    return n;
}

void killRounds(const Save& s) {
    testsupport::ScratchDir dir;
    inChild(s.before);
    const auto oldFiles = snapshot(s.files);
    // The save left whole: what every killed round must end in, or the old files.
    double longest = 0;
    std::map<std::string, std::string> newFiles;
    for (int i = 0; i < 5; ++i) {
        restore(oldFiles);
        longest = std::max(longest, inChild(s.save));
        newFiles = snapshot(s.files);
    }
    for (const std::string& f : s.files) ASSERT_NE(oldFiles.at(f), newFiles.at(f)) << s.name << ": " << f;

    const char* env = getenv("KILL_ROUNDS");
    const int rounds = env && *env ? atoi(env) : kShortRounds;
    std::mt19937 rng(20);
    std::uniform_int_distribution<long> delay(0, long(longest * 1.5));
    int sawOld = 0, sawNew = 0, mixed = 0, temporaries = 0;
    for (int round = 0; round < rounds; ++round) {
        restore(oldFiles);
        inChild(s.save, delay(rng));
        bool allOld = true, allNew = true;
        for (const std::string& f : s.files) {
            std::string now = testsupport::fileExists(f) ? readFile(f) : std::string("<none>");
            bool isOld = now == oldFiles.at(f), isNew = now == newFiles.at(f);
            allOld &= isOld;
            allNew &= isNew;
            if (!isOld && !isNew) {
                ++mixed;
                ADD_FAILURE() << s.name << ", round " << round << ": " << f
                              << " is neither the old nor the new file (" << now.size() << " bytes, old "
                              << oldFiles.at(f).size() << ", new " << newFiles.at(f).size() << ")";
            }
        }
        sawOld += allOld;
        sawNew += allNew;
        temporaries += temporariesLeft();
    }
    printf(
        "killed save %-13s %d rounds (kill within %.1f ms): %d old, %d new, %d mixed, %d temporary files "
        "left\n",
        s.name, rounds, longest * 1.5 / 1000, sawOld, sawNew, mixed, temporaries);
    // The delays reach from before the save starts to after it ends.
    EXPECT_GT(sawOld, 0) << s.name;
    EXPECT_GT(sawNew, 0) << s.name;
}

void makePlayer(const char* name, int32_t score) {
    strCopy(profile.name, name, sizeof profile.name);
    profileCreate();
    profile.score[MODE_ADVENTURE] = score;
    profile.mode = MODE_ADVENTURE;
    scoresInsert();
    profilesSave();
}

TEST(KilledSave, ProfileDat) {
    killRounds({"profile.dat",
                {"profile.dat", "game.ini"},
                [] {
                    profilesLoad();
                    makePlayer("Ada", 100);
                    makePlayer("Bo", 200);
                },
                [] {
                    // A new player: a record more in profile.dat, and game.ini's current player and count.
                    profilesLoad();
                    strCopy(profile.name, "Cy", sizeof profile.name);
                    profileCreate();
                }});
}

TEST(KilledSave, PlayerIniScoreTable) {
    killRounds({"player.ini",
                {kPlayerFilePath},
                [] {
                    profilesLoad();
                    const char* names[] = {"Ada", "Bo", "Cy", "Di", "Ed", "Fay", "Gus", "Hal"};
                    for (int i = 0; i < 8; ++i) makePlayer(names[i], 1000 * (i + 1));
                },
                [] {
                    // A score that enters near the top moves most places down.
                    profilesLoad();
                    profile.mode = MODE_ADVENTURE;
                    profile.score[MODE_ADVENTURE] = 7500;
                    scoresInsert();
                }});
}

TEST(KilledSave, GameIniSettings) {
    killRounds({"game.ini",
                {"game.ini"},
                [] { writeFile("game.ini", readFile(SPINDREL_SOURCE_DIR "/data/game.ini")); },
                [] {
                    // What the game writes on its way out.
                    iniSetValues("game.ini", "main",
                                 {{"FullScreen", 1}, {"x", 120}, {"y", 80}, {"xs", 1280}, {"ys", 960}});
                }});
}

TEST(KilledSave, CheckButtonLayout) {
    killRounds({"check button",
                {"options.ini"},
                [] {
                    writeFile("options.ini",
                              "[music]\r\ntype=checkbutton\r\nx=10\r\ny=10\r\nxs=200\r\nys=32\r\ncheck=1\r\n"
                              "[check]\r\nnormal=on.tga\r\n[uncheck]\r\nnormal=off.tga\r\n[checkname]\r\n"
                              "name=Music\r\n");
                },
                [] {
                    CheckButtonWnd button;
                    button.load("options.ini", "music");
                    button.setChecked(0);
                }});
}

}  // namespace
