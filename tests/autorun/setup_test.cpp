// The installer: the folder `make dist` assembles, installed into a scratch home.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "support/test_support.h"

// Handed to posix_spawn below, so that the variables set with setenv reach the game.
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
        // mkdtemp writes the name it chose over the X's, so this has to be an array that can be
        // changed.
        char pattern[] = "/tmp/spindrel-dist-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        // Set only once the folder exists; an empty value tells SetUp that there is nothing to
        // test with.
        distRoot_ = pattern;
        std::string cmd = std::string(SPINDREL_SOURCE_DIR) + "/scripts/make-dist '" + SPINDREL_PACK_DIR +
                          "' '" + distRoot_ + "/spindrel'";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    }
    static void TearDownTestSuite() { fs::remove_all(distRoot_); }

    void SetUp() override {
        // A failure while the suite is set up does not keep the tests from running, so each one
        // checks for the setup script itself and skips without it.
        if (distRoot_.empty() || !fileExists(dist() + "/setup")) GTEST_SKIP() << "no distributable folder";
        // A new scratch folder for each test, so no installation is seen by the next one. The
        // distributable folder is shared and must stay unchanged.
        scratch_ = std::make_unique<testsupport::ScratchDir>();
        home = scratch_->path() + "/home";
        fs::create_directories(home);
        // Where setup installs when XDG_DATA_HOME names no other place; the tests look for the
        // game here.
        dest = home + "/.local/share/spindrel";
    }

    static std::string dist() { return distRoot_ + "/spindrel"; }

    // Runs setup (of `from`, the shared dist by default) with the scratch home; returns its exit status,
    // its words in `said`.
    int setup(const std::string& args = "", const std::string& wrap = "", const std::string& from = "") {
        std::string out = scratch_->path() + "/said.txt";
        // XDG_DATA_HOME is emptied so that the setting of whoever runs the tests cannot lead setup
        // out of the scratch home. The wrap comes first and can run the whole command under
        // another program. The args stay unquoted on purpose: the shell splits them into several
        // options.
        std::string cmd = wrap + "env HOME='" + home + "' XDG_DATA_HOME= '" + (from.empty() ? dist() : from) +
                          "/setup' " + args + " >'" + out + "' 2>&1";
        int status = std::system(cmd.c_str());
        said = readFile(out);
        // An end by a signal gives -1, which no expected exit status can match.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string scratch() const { return scratch_->path(); }

    std::string home, dest, said;

  private:
    static std::string distRoot_;
    std::unique_ptr<testsupport::ScratchDir> scratch_;
};

std::string Setup::distRoot_;

const int kIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

// For size 48 the path ends in /48x48/apps/spindrel.png, the layout of the hicolor icon theme.
std::string iconPath(const std::string& home, int size) {
    std::string dim = std::to_string(size) + "x" + std::to_string(size);
    return home + "/.local/share/icons/hicolor/" + dim + "/apps/spindrel.png";
}

bool isExecutable(const std::string& path) {
    return access(path.c_str(), X_OK) == 0;
}

// Looks every 10 ms, so 60 seconds make 6000 tries. Gives the exit status, 128 when the process
// ended in another way, such as by a signal, and -1 when the tries run out. A status other than -1
// means that the process has been reaped, so its pid must not be used again.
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
    EXPECT_TRUE(fileExists(home + "/.local/share/icons/hicolor/scalable/apps/spindrel.svg"));
    std::string entry = readFile(home + "/.local/share/applications/spindrel.desktop");
    EXPECT_NE(entry.find("\nName=Spindrel!\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nIcon=spindrel\n"), std::string::npos) << entry;
    // The whole path to the command, in quotes, so the menu needs no PATH and a home with spaces
    // works.
    EXPECT_NE(entry.find("\nExec=\"" + home + "/.local/bin/spindrel\"\n"), std::string::npos) << entry;
    // The game's own entry, so docks match the game's window to it.
    EXPECT_NE(entry.find("\nStartupWMClass=spindrel\n"), std::string::npos) << entry;
    // An assertion rather than an expectation, as the rest of the test runs this command.
    ASSERT_TRUE(isExecutable(home + "/.local/bin/spindrel"));

    // The command starts the game in its folder from anywhere; it runs until asked to close.
    std::string command = home + "/.local/bin/spindrel";
    const char* argv[] = {command.c_str(), nullptr};
    // SDL's dummy drivers let the game run on a machine without a display or sound.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    pid_t pid = -1;
    ASSERT_EQ(posix_spawn(&pid, command.c_str(), nullptr, nullptr, const_cast<char**>(argv), environ), 0);
    bool started = false;
    // Waits up to 30 seconds (3000 times 10 ms). The game is spawned without a folder of its own
    // to start in, so a lock file in dest shows that the command went there itself.
    for (int i = 0; i < 3000 && !started; ++i) {
        started = fileExists(dest + "/.Spindrel_.lock");
        usleep(10000);
    }
    EXPECT_TRUE(started) << "the game's lock file should appear in its own folder";
    usleep(500000);  // a few frames
    EXPECT_EQ(waitExit(pid, 0), -1) << "the game ended by itself";
    kill(pid, SIGTERM);
    // A status of 0 means that the game handled the signal and closed in good order; had the
    // signal killed it, this would be 128.
    EXPECT_EQ(waitExit(pid, 60), 0);
    // Closing rewrites the window settings where the game lies.
    EXPECT_NE(readFile(dest + "/game.ini").find("xs=640"), std::string::npos);

    // A mod folder named from where the player types, in both spellings, is the one checked; the sample
    // that came with the game is found by its name.
    const std::string work = home + "/work";
    // The player's folder is neither the game's nor the one the tests run in, so a relative mod
    // path looked up in the wrong place is not found.
    fs::create_directories(work);
    fs::copy(dest + "/mods/sample", work + "/my mod", fs::copy_options::recursive);
    // The quotes inside the arguments are for the shell: they keep the space in "my mod" within
    // one word. The third case names a folder that does not exist in work and has to be found
    // among the installed mods.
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
    // Damage to the game's own files, which a second run has to repair.
    fs::remove_all(dest + "/data/snd");
    // A file an older version installed that this one no longer has.
    writeFile(dest + "/data/retired.tga", "old");
    // The manifest lists installed files by their full paths, one to a line. The added line makes
    // the file count as one that setup put there; without it setup would have no ground to delete
    // it.
    std::ofstream(dest + "/.setup-manifest", std::ios::app) << dest << "/data/retired.tga\n";

    ASSERT_EQ(setup(), 0) << said;
    EXPECT_EQ(readFile(dest + "/profile.dat"), "players");
    EXPECT_EQ(readFile(dest + "/game.ini"), "[main]\r\nname=Mine\r\n");
    EXPECT_EQ(readFile(dest + "/data/pro/player.ini"), "[scores]\r\n");
    EXPECT_TRUE(fs::is_directory(dest + "/data/snd"));
    EXPECT_FALSE(fileExists(dest + "/data/retired.tga"));
    // The new manifest must forget the file too, or later runs would go on treating that path as
    // the game's.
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
        // Starts each case from nothing, so that the refusal can come only from the one file
        // planted next.
        fs::remove_all(home);
        writeFile(home + c.path, "someone else's");
        EXPECT_EQ(setup(), 1) << c.path;
        // The message has to name the file in the way, or the player could not tell what to move.
        EXPECT_NE(said.find(home + c.path), std::string::npos) << said;
        EXPECT_EQ(readFile(home + c.path), "someone else's");
        // The refusal has to come before the first file is written: neither the manifest nor an
        // icon may be there.
        EXPECT_FALSE(fileExists(dest + "/.setup-manifest")) << "nothing is installed halfway";
        EXPECT_FALSE(fileExists(iconPath(home, 48)));
    }
}

TEST_F(Setup, UninstallLeavesThePlayersFilesUnlessAsked) {
    // Nothing has been installed yet, so there is nothing to remove, and the script says so.
    EXPECT_EQ(setup("--uninstall"), 1);
    EXPECT_NE(said.find("not installed"), std::string::npos) << said;

    ASSERT_EQ(setup(), 0) << said;
    writeFile(dest + "/profile.dat", "players");
    // A file that setup neither installed nor knows as one of the game's; it has to outlive even
    // the purge below.
    writeFile(dest + "/notes.txt", "the player's own");
    ASSERT_EQ(setup("--uninstall"), 0) << said;
    EXPECT_FALSE(fileExists(dest + "/game"));
    EXPECT_FALSE(fileExists(dest + "/data/sprmenu.ini"));
    EXPECT_FALSE(fileExists(home + "/.local/bin/spindrel"));
    EXPECT_FALSE(fileExists(home + "/.local/share/applications/spindrel.desktop"));
    for (int size : kIconSizes) EXPECT_FALSE(fileExists(iconPath(home, size))) << size;
    // The folder made for the scalable icon goes as well, not just the file in it.
    EXPECT_FALSE(fileExists(home + "/.local/share/icons/hicolor/scalable"));
    EXPECT_EQ(readFile(dest + "/profile.dat"), "players");
    // Setup did install this one, but it holds the player's settings by now, so a plain uninstall
    // leaves it.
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
    // flock opens the folder to lock it, so it has to exist first.
    fs::create_directories(home + "/.local/share");
    // Holding the lock a running setup holds.
    EXPECT_EQ(setup("", "flock -n '" + home + "/.local/share' "), 1);
    // flock itself ends with 1 when it cannot get a lock, so the status alone would not show that
    // it was setup that refused.
    EXPECT_NE(said.find("another setup is running"), std::string::npos) << said;
    EXPECT_EQ(setup("--bogus"), 1);
    EXPECT_NE(said.find("unknown option"), std::string::npos) << said;
}

// Every path under `root`, each with its kind (and a file's checksum), so a test can tell that nothing
// changed there.
std::string listing(const std::string& root) {
    std::string out;
    std::error_code ec;
    // Asks about the path itself without following it, so a root that is a dangling link still
    // counts as there. A missing root gives an empty listing.
    if (!fs::exists(fs::symlink_status(root, ec))) return out;
    std::vector<std::string> lines;
    for (auto it = fs::recursive_directory_iterator(root, ec); it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        // A link is listed as a link, whatever it leads to, and the iterator does not go into
        // linked folders. Replacing a folder by a link to an equal one therefore shows up as a
        // change.
        const fs::file_status st = it->symlink_status(ec);
        std::string kind = fs::is_symlink(st) ? "link" : fs::is_directory(st) ? "folder" : "file";
        if (kind == "file") {
            const std::string bytes = readFile(it->path().string());
            kind += " " + std::to_string(std::hash<std::string>{}(bytes));
        }
        // Paths are cut to the part below the root, so an entry reads like "/victim file" and its
        // checksum.
        lines.push_back(it->path().string().substr(root.size()) + " " + kind);
    }
    // The order of a directory walk is not defined; sorted, two listings of the same contents are
    // equal as strings.
    std::sort(lines.begin(), lines.end());
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

// Links and files planted in setup's way: what setup does, and that nothing outside the player's folders
// (the "outside" folder beside the home) changes.
TEST_F(Setup, PlantedLinksAreNeverWrittenThroughNorRemovedThrough) {
    struct Case {
        const char* what;
        // Whether the game is installed before the plant, for cases that swap something installed
        // for a link.
        bool installFirst;
        std::function<void(const std::string& home, const std::string& outside)> plant;
        const char* args;
        int status;
        const char* stillALink;  // under the home: a link that must (or, with a leading '!', must not) stay
    };
    const std::string share = "/.local/share";
    const Case cases[] = {
        {"links at the old fixed temporary names", false,
         [&](const std::string& h, const std::string& o) {
             // The links lie at names that setup is not to use, so the installation succeeds and
             // leaves them alone. Writing through one would change the victim file.
             fs::create_directories(h + "/.local/bin");
             fs::create_directories(h + share + "/applications");
             fs::create_symlink(o + "/victim", h + "/.local/bin/spindrel.setup-new");
             fs::create_symlink(o + "/victim", h + share + "/applications/spindrel.desktop.setup-new");
         },
         "", 0, "/.local/bin/spindrel.setup-new"},
        {"the game's data folder is a link", false,
         [&](const std::string& h, const std::string& o) {
             // Files copied into data would land in the outside folder, so setup has to refuse.
             fs::create_directories(h + share + "/spindrel");
             fs::create_symlink(o, h + share + "/spindrel/data");
         },
         "", 1, "/.local/share/spindrel/data"},
        {"the game's folder is a link", false,
         [&](const std::string& h, const std::string& o) {
             // As above, one level higher: here the whole installation would end up outside.
             fs::create_directories(h + share);
             fs::create_symlink(o, h + share + "/spindrel");
         },
         "", 1, "/.local/share/spindrel"},
        {"an installed file replaced by a link", true,
         [&](const std::string& h, const std::string& o) {
             // Reinstalling mends the file by replacing the link itself, so afterwards a link is
             // no longer there (the leading '!') and its target is as it was.
             fs::remove(h + share + "/spindrel/data/sprmenu.ini");
             fs::create_symlink(o + "/victim", h + share + "/spindrel/data/sprmenu.ini");
         },
         "", 0, "!/.local/share/spindrel/data/sprmenu.ini"},
        {"the player's settings are a link", true,
         [&](const std::string& h, const std::string& o) {
             // The settings are the player's, a link included: reinstalling succeeds, keeps the
             // link and does not write to its target.
             fs::remove(h + share + "/spindrel/game.ini");
             fs::create_symlink(o + "/victim", h + share + "/spindrel/game.ini");
         },
         "", 0, "/.local/share/spindrel/game.ini"},
        {"an installed folder replaced by a link, then purged", true,
         [&](const std::string& h, const std::string& o) {
             // Removing the contents of data/snd by name would reach into the outside folder, so
             // the purge stops with an error and the link stays.
             fs::remove_all(h + share + "/spindrel/data/snd");
             fs::create_symlink(o, h + share + "/spindrel/data/snd");
         },
         "--uninstall --purge", 1, "/.local/share/spindrel/data/snd"},
        {"a folder setup made replaced by a link", true,
         [&](const std::string& h, const std::string& o) {
             // The menu entry's own path now leads outside, so uninstalling has to refuse as well.
             fs::remove_all(h + share + "/applications");
             fs::create_symlink(o, h + share + "/applications");
         },
         "--uninstall", 1, "/.local/share/applications"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one home and one outside folder; both are made anew so that no link or
        // installation is carried over.
        fs::remove_all(home);
        fs::create_directories(home);
        const std::string outside = scratch() + "/outside";
        fs::remove_all(outside);
        fs::create_directories(outside);
        // The planted links lead either to this file or to the folder that holds both files, so
        // damage done through any of them shows in the listing.
        writeFile(outside + "/victim", "someone else's");
        writeFile(outside + "/snd1.ini", "[not the game's]\n");
        if (c.installFirst) {
            ASSERT_EQ(setup(), 0) << said;
        }
        c.plant(home, outside);
        // Taken after the first installation and the planting, so a difference can come only from
        // the run being tested.
        const std::string before = listing(outside);
        EXPECT_EQ(setup(c.args), c.status) << said;
        EXPECT_EQ(listing(outside), before);
        // When setup refuses, its words have to give the link as the reason.
        if (c.status != 0) {
            EXPECT_NE(said.find("link"), std::string::npos) << said;
        }
        const bool stays = c.stillALink[0] != '!';
        // The leading '!' is a mark and not part of the path, so it is skipped.
        const std::string link = home + (stays ? c.stillALink : c.stillALink + 1);
        EXPECT_EQ(fs::is_symlink(fs::symlink_status(link)), stays) << link;
    }
}

TEST_F(Setup, UninstallRemovesTheFoldersItMadeAndPurgeWhatIsLeft) {
    // Folders that were there before the installation must stay after it is removed, unlike those
    // setup makes itself.
    fs::create_directories(home + "/.local/share/applications");  // the desktop's own, there before
    writeFile(home + "/.local/share/applications/other.desktop", "[Desktop Entry]\n");
    ASSERT_EQ(setup(), 0) << said;
    // The game was played: players, scores, settings, the log, the lock and a save cut short.
    for (const char* f : {"/profile.dat", "/data/pro/player.ini", "/gerr.log", "/.Spindrel_.lock",
                          "/profile.dat.123.0.abc.tmp"})
        writeFile(dest + f, "the player's");
    // A plain uninstall removes the installed files and the folders that are empty then, and
    // leaves what playing has made.
    ASSERT_EQ(setup("--uninstall"), 0) << said;
    EXPECT_EQ(readFile(dest + "/profile.dat"), "the player's");
    EXPECT_TRUE(fileExists(dest + "/data/pro/player.ini"));
    EXPECT_FALSE(fileExists(dest + "/data/sprmenu.ini"));
    EXPECT_FALSE(fileExists(home + "/.local/bin")) << "made by setup and empty now";
    EXPECT_FALSE(fileExists(home + "/.local/share/icons"));
    EXPECT_TRUE(fileExists(home + "/.local/share/applications/other.desktop"));
    EXPECT_EQ(setup("--uninstall"), 1) << "nothing installed is left";
    EXPECT_NE(said.find("not installed"), std::string::npos) << said;

    // Works although the uninstall just before found nothing installed: the purge has to clear the
    // leftovers of an earlier uninstall.
    ASSERT_EQ(setup("--uninstall --purge"), 0) << said;
    EXPECT_FALSE(fileExists(dest));
    // Worked out in the same way as in listing(), since std::hash gives no fixed value that could
    // be written into the test.
    const std::string entryHash = std::to_string(std::hash<std::string>{}("[Desktop Entry]\n"));
    // Compares the whole home and not single files, so a forgotten folder or temporary file fails
    // the test too.
    EXPECT_EQ(listing(home),
              "/.local folder\n/.local/share folder\n/.local/share/applications folder\n"
              "/.local/share/applications/other.desktop file " +
                  entryHash + "\n")
        << "only what was there before";
    // With the leftovers gone as well there is nothing to purge, which counts as an error.
    EXPECT_EQ(setup("--uninstall --purge"), 1) << said;

    // On a home with nothing of its own, everything setup made goes.
    fs::remove_all(home);
    fs::create_directories(home);
    ASSERT_EQ(setup(), 0) << said;
    ASSERT_EQ(setup("--uninstall --purge"), 0) << said;
    // Even .local goes this time, because setup had to make it.
    EXPECT_EQ(listing(home), "");
}

TEST_F(Setup, AFolderPlayedInGivesNoneOfItsPlayersFilesToTheInstallation) {
    // A copy, because the files added below would spoil the folder that the other tests share.
    const std::string played = scratch() + "/played";
    fs::copy(dist(), played, fs::copy_options::recursive);
    // Settings that differ from the defaults, so the comparison further down can tell which of the
    // two files was installed.
    writeFile(played + "/game/game.ini", "[main]\r\nname=Spindrel!\r\nx=12\r\nFullScreen=1\r\n");
    for (const char* f : {"/profile.dat", "/profile.dat.bad", "/data/pro/player.ini", "/gerr.log",
                          "/.Spindrel_.lock", "/game.ini.77.1.ff.tmp", "/mod-saves/lagoon/profile.dat"})
        writeFile(played + "/game" + f, "whoever played here");
    // Runs the setup script that lies in the played folder, so that folder is the source of the
    // installation.
    ASSERT_EQ(setup("", "", played), 0) << said;
    for (const char* f : {"/profile.dat", "/profile.dat.bad", "/data/pro/player.ini", "/gerr.log",
                          "/.Spindrel_.lock", "/game.ini.77.1.ff.tmp", "/mod-saves/lagoon/profile.dat"})
        EXPECT_FALSE(fileExists(dest + f)) << f;
    // The settings come from the untouched copy in data and not from the game.ini that was played
    // with.
    EXPECT_EQ(readFile(dest + "/game.ini"), readFile(played + "/game/data/game.ini")) << "the defaults";
    // A profile listed here would count as installed, and a later uninstall could take the
    // player's own profile away.
    EXPECT_EQ(readFile(dest + "/.setup-manifest").find("profile.dat"), std::string::npos);
}

}  // namespace
