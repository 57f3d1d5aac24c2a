// `make install` as a packager runs it: the install rules into a scratch DESTDIR, then the installed game
// started from elsewhere by a player with a scratch home.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/test_support.h"

extern char** environ;

namespace fs = std::filesystem;
using testsupport::fileExists;
using testsupport::readFile;

namespace {

const char* const kData = "usr/share/games/spindrel";

// Every file below `root`, relative to it, with its size and change time: what a run must leave alone.
std::map<std::string, std::string> snapshot(const std::string& root) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        struct stat st;
        if (lstat(e.path().c_str(), &st) != 0) continue;
        files[fs::relative(e.path(), root).string()] =
            std::to_string(st.st_size) + "/" + std::to_string(st.st_mtim.tv_sec) + "." +
            std::to_string(st.st_mtim.tv_nsec) + "/" + std::to_string(st.st_mode);
    }
    return files;
}

std::set<std::string> filesBelow(const std::string& root) {
    std::set<std::string> files;
    if (!fs::exists(root)) return files;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (!e.is_directory()) files.insert(fs::relative(e.path(), root).string());
    return files;
}

int shell(const std::string& command) {
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class InstallTree : public ::testing::Test {
  protected:
    // One installation for all the tests, as `make install DESTDIR=... PREFIX=/usr` makes it.
    static void SetUpTestSuite() {
        char pattern[] = "/tmp/spindrel-destdir-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        destdir_ = pattern;
        std::string cmd = "DESTDIR='" + destdir_ + "' '" + SPINDREL_CMAKE + "' --install '" +
                          SPINDREL_BUILD_DIR + "' --prefix /usr >'" + destdir_ + ".log' 2>&1";
        installed_ = shell(cmd) == 0;
        ASSERT_TRUE(installed_) << readFile(destdir_ + ".log");
    }
    static void TearDownTestSuite() {
        fs::remove_all(destdir_);
        fs::remove(destdir_ + ".log");
    }
    void SetUp() override {
        if (!installed_) GTEST_SKIP() << "the installation failed";
    }

    static std::string destdir_;
    static bool installed_;
};

std::string InstallTree::destdir_;
bool InstallTree::installed_ = false;

TEST_F(InstallTree, EveryFileWhereItBelongs) {
    const std::string root = destdir_ + "/";
    struct Entry {
        std::string path;
        bool executable;
    } expected[] = {
        {"usr/games/spindrel", true},
        {std::string(kData) + "/game.ini", false},
        {std::string(kData) + "/data/levels.ini", false},         // text data, from the sources
        {std::string(kData) + "/data/tracks/g00_t0.trk", false},  // the level pack
        {std::string(kData) + "/data/fontgame.fh", false},        // the pack mkdata makes
        {std::string(kData) + "/data/fontgame.tga", false},
        {std::string(kData) + "/docs/modding.md", false},                   // the modder's guide
        {std::string(kData) + "/mods/sample/data/puzzle.ini", false},       // the sample mod, as written
        {std::string(kData) + "/mods/sample/data/back/lagoon.jpg", false},  // and drawn
        {"usr/share/applications/spindrel.desktop", false},
        {"usr/share/metainfo/invalid.spindrel.spindrel.metainfo.xml", false},
        {"usr/share/man/man6/spindrel.6", false},
        {"usr/share/icons/hicolor/scalable/apps/spindrel.svg", false},
    };
    for (const Entry& e : expected) {
        EXPECT_TRUE(fs::is_regular_file(root + e.path)) << e.path;
        EXPECT_EQ(access((root + e.path).c_str(), X_OK) == 0, e.executable) << e.path;
    }
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        std::string dim = std::to_string(size) + "x" + std::to_string(size);
        EXPECT_TRUE(fs::is_regular_file(root + "usr/share/icons/hicolor/" + dim + "/apps/spindrel.png"))
            << dim;
    }

    // Nothing outside the places a distribution expects, and none of the players' files or the developers'.
    for (const std::string& f : filesBelow(root)) {
        bool known = false;
        for (const char* place :
             {"usr/games/spindrel", "usr/share/games/spindrel/", "usr/share/applications/",
              "usr/share/metainfo/", "usr/share/man/man6/", "usr/share/icons/hicolor/"})
            known = known || f.compare(0, strlen(place), place) == 0;
        EXPECT_TRUE(known) << f;
    }
    for (const char* absent : {"profile.dat", "gerr.log", ".Spindrel_.lock", "data/pro/player.ini",
                               "data/gallery", "game", "autorun", "launcher"})
        EXPECT_FALSE(fs::exists(root + kData + "/" + absent)) << absent;

    // The whole data pack the build made, the gallery apart, and nothing else.
    std::set<std::string> pack = filesBelow(std::string(SPINDREL_PACK_DIR) + "/data");
    for (auto it = pack.begin(); it != pack.end();)
        it = it->compare(0, 8, "gallery/") == 0 || it->compare(0, 4, "pro/") == 0 ? pack.erase(it) : ++it;
    EXPECT_EQ(filesBelow(root + kData + "/data"), pack);
}

struct Player {
    std::string home;                        // scratch home
    std::map<std::string, std::string> env;  // XDG_* values relative to the home; absent: unset
    std::string dataFolder, lockFolder;      // where the game must write, relative to the home
};

// Starts the installed game in `cwd` as `player`, waits for its first frame and closes it.
std::string playOnce(const std::string& program, const std::string& cwd, const Player& player, int* status) {
    std::vector<std::string> env = {"HOME=" + player.home, "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy",
                                    "SPINDREL_STARTUP_REPORT=1", "PATH=/usr/bin:/bin"};
    for (const char* keep : {"ASAN_OPTIONS", "UBSAN_OPTIONS"})
        if (const char* v = getenv(keep)) env.push_back(std::string(keep) + "=" + v);
    for (const auto& [name, value] : player.env) env.push_back(name + "=" + player.home + "/" + value);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    const std::string err = player.home + "/../game.err";
    const char* argv[] = {program.c_str(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    std::string here = fs::current_path();
    fs::current_path(cwd);
    pid_t pid = -1;
    int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, const_cast<char**>(argv), envp.data());
    fs::current_path(here);
    posix_spawn_file_actions_destroy(&actions);
    *status = -1;
    if (rc != 0) return "cannot start " + program;
    for (int i = 0; i < 12000 && readFile(err).find("startup-done") == std::string::npos; ++i) {
        if (waitpid(pid, status, WNOHANG) == pid) return readFile(err);
        usleep(10000);
    }
    kill(pid, SIGTERM);
    int raw = 0;
    waitpid(pid, &raw, 0);
    *status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    return readFile(err);
}

// The installed game, started from a folder of its own by players with different environments, finds its
// data and writes into the players' folders only: nothing in the installation, nothing where it was started.
TEST_F(InstallTree, TheInstalledGameFindsItsDataAndWritesOnlyIntoThePlayersFolders) {
    const Player players[] = {
        {"", {}, ".local/share/spindrel", ".local/share/spindrel"},
        {"", {{"XDG_DATA_HOME", "d"}, {"XDG_CONFIG_HOME", "c"}, {"XDG_RUNTIME_DIR", "r"}}, "d/spindrel", "r"},
    };
    for (Player player : players) {
        testsupport::ScratchDir scratch;
        player.home = scratch.path() + "/home";
        fs::create_directories(player.home);
        for (const auto& [name, value] : player.env) fs::create_directories(player.home + "/" + value);
        fs::create_directories(scratch.path() + "/elsewhere");
        auto before = snapshot(destdir_);

        int status = 0;
        std::string err =
            playOnce(destdir_ + "/usr/games/spindrel", scratch.path() + "/elsewhere", player, &status);
        std::string label = player.dataFolder;
        EXPECT_EQ(status, 0) << label << "\n" << err;
        EXPECT_NE(err.find("startup-done"), std::string::npos) << label << "\n" << err;
        // A missing file would have shown a box, which a headless run prints as "[caption] text".
        EXPECT_EQ(err.find("\n["), std::string::npos) << label << "\n" << err;
        EXPECT_NE(err.rfind("[", 0), 0u) << label << "\n" << err;

        EXPECT_EQ(snapshot(destdir_), before) << label << ": the installation changed";
        EXPECT_TRUE(filesBelow(scratch.path() + "/elsewhere").empty()) << label;
        std::set<std::string> written = filesBelow(player.home);
        std::set<std::string> wanted = {player.dataFolder + "/game.ini", player.dataFolder + "/profile.dat",
                                        player.lockFolder + "/.Spindrel_.lock"};
        EXPECT_EQ(written, wanted) << label;
        EXPECT_NE(readFile(player.home + "/" + player.dataFolder + "/game.ini").find("name=Spindrel!"),
                  std::string::npos)
            << label;
    }
}

// Moved elsewhere as a whole (a packager's staging folder, another prefix), the tree still works: no path
// of the build or the prefix is baked into the program.
TEST_F(InstallTree, MovedAsAWholeItStillFindsItsData) {
    testsupport::ScratchDir scratch;
    const std::string moved = scratch.path() + "/opt/elsewhere";
    fs::create_directories(moved);
    ASSERT_EQ(shell("cp -a '" + destdir_ + "/usr/.' '" + moved + "'"), 0);
    Player player{scratch.path() + "/home", {}, ".local/share/spindrel", ".local/share/spindrel"};
    fs::create_directories(player.home);
    int status = 0;
    std::string err = playOnce(moved + "/games/spindrel", scratch.path(), player, &status);
    EXPECT_EQ(status, 0) << err;
    EXPECT_NE(err.find("startup-done"), std::string::npos) << err;
    EXPECT_EQ(err.find("\n["), std::string::npos) << err;
}

// `make uninstall` takes back every file it installed, and the game's own folders with them; the shared
// folders of the system stay.
TEST_F(InstallTree, UninstallTakesEverythingBack) {
    const std::string manifest = std::string(SPINDREL_BUILD_DIR) + "/install_manifest.txt";
    ASSERT_TRUE(fileExists(manifest));
    ASSERT_EQ(shell("DESTDIR='" + destdir_ + "' '" + std::string(SPINDREL_CMAKE) + "' -DMANIFEST='" +
                    manifest + "' -P '" + SPINDREL_SOURCE_DIR + "/cmake/uninstall.cmake' >/dev/null"),
              0);
    EXPECT_TRUE(filesBelow(destdir_).empty());
    EXPECT_FALSE(fs::exists(destdir_ + "/" + kData));
    EXPECT_TRUE(fs::is_directory(destdir_ + "/usr/share/applications"));
    EXPECT_FALSE(fileExists(manifest));
    installed_ = false;
}

}  // namespace
