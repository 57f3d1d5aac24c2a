// What the Install button starts: the installer beside the launcher, whatever the working folder.
#include <gtest/gtest.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "autorun/autorun_support.h"
#include "autorun/paths.h"
#include "support/test_support.h"

using namespace autoruntest;

namespace {

// Empty when the folder cannot be read, for instance because it was deleted.
std::string cwd() {
    char buf[PATH_MAX];
    return getcwd(buf, sizeof buf) ? buf : "";
}

TEST(InstallButton, OwnFolderIsTheExecutablesWhateverTheWorkingFolder) {
    std::string first;
    // Each round has a new scratch folder, and the second must give the same answer as the first,
    // which shows that the result does not depend on where the process stands.
    for (int i = 0; i < 2; ++i) {
        testsupport::ScratchDir elsewhere;
        std::string folder = autorun::executableFolder();
        ASSERT_FALSE(folder.empty());
        EXPECT_EQ(folder.front(), '/');
        EXPECT_EQ(folder.back(), '/');
        EXPECT_TRUE(std::filesystem::exists(folder + "test_autorun")) << folder;
        if (i == 0) first = folder;
        EXPECT_EQ(folder, first);
    }
    // The folder's closing slash is the only separator, so the root does not become a double
    // slash.
    EXPECT_EQ(autorun::installerPath("/media/disc/"), "/media/disc/setup");
    EXPECT_EQ(autorun::installerPath("/"), "/setup");
}

// Launchers lying in two different folders, started from a third: each runs its own installer, as often
// as Install is clicked, in the working folder it was started from; the window stays open.
TEST(InstallButton, StartsTheInstallerBesideTheLauncherEachClick) {
    testsupport::ScratchDir root;
    for (const char* place : {"disc", "usb/spindrel"}) {
        std::string folder = root.path() + "/" + place + "/";
        std::filesystem::create_directories(folder);
        // The script logs the path it was called by and its working folder, in a file beside
        // itself. Appending keeps one line per run, so two clicks must leave two lines.
        writeScript(folder + "setup", "printf '%s %s\\n' \"$0\" \"$(pwd)\" >> \"$(dirname \"$0\")/ran.log\"");
        std::filesystem::create_directories(root.path() + "/started-here");
        ASSERT_EQ(chdir((root.path() + "/started-here").c_str()), 0);
        Messages messages;
        autorun::Launcher launcher(folder, messages.fn());
        EXPECT_TRUE(click(launcher, kInstallX, kInstallY));
        EXPECT_TRUE(click(launcher, kInstallX, kInstallY));
        // The installers are separate processes, so the log and the messages are examined only
        // after finish.
        launcher.finish();
        std::vector<std::string> ran = lines(folder + "ran.log");
        ASSERT_EQ(ran.size(), 2u) << place;
        // For disc this is the root's disc/setup followed by the root's started-here: the launcher
        // passes its own working folder on and does not move to the installer's.
        for (const std::string& line : ran) EXPECT_EQ(line, folder + "setup " + cwd());
        ASSERT_EQ(messages.list.size(), 2u);
        // A run that prints nothing and succeeds still gives one message, and it is not an error.
        EXPECT_FALSE(messages.list[0].error);
        ASSERT_EQ(chdir(root.path().c_str()), 0);
    }
}

TEST(InstallButton, ProblemsWithTheInstallerAreShownAndTheLauncherStaysOpen) {
    struct Case {
        const char* name;
        const char* script;  // null: no installer at all; "": a file that cannot be run
        const char* says;
    };
    // What the player is told depends on how the run ends: the installer's own error output if
    // there is any, otherwise its exit code or the signal that ended it. In the last script $$ is
    // the shell's own process id, so it kills itself.
    const Case cases[] = {
        {"missing", nullptr, "The installer is missing"},
        {"not runnable", "", "could not be started"},
        {"fails", "echo 'setup: the disk is full' >&2; exit 3", "setup: the disk is full"},
        {"fails quietly", "exit 4", "exit code 4"},
        {"killed", "kill -9 $$", "signal 9"},
    };
    for (const Case& c : cases) {
        testsupport::ScratchDir dir;
        // The test needs the scratch folder to be the working folder too: setup is written by its
        // bare name but looked up under dir.path().
        if (c.script && *c.script) writeScript("setup", c.script);
        if (c.script && !*c.script) testsupport::writeFile("setup", "not a program");
        Messages messages;
        autorun::Launcher launcher(dir.path() + "/", messages.fn());
        EXPECT_TRUE(click(launcher, kInstallX, kInstallY)) << c.name;
        // Gives the installer up to 5 seconds (500 waits of 10 ms), with poll letting the launcher
        // notice its end. A case that never started leaves the loop at once.
        for (int i = 0; i < 500 && launcher.installerRunning(); ++i) {
            usleep(10000);
            launcher.poll();
        }
        EXPECT_FALSE(launcher.installerRunning()) << c.name;
        ASSERT_EQ(messages.list.size(), 1u) << c.name;
        EXPECT_TRUE(messages.list[0].error) << c.name;
        EXPECT_NE(messages.list[0].text.find(c.says), std::string::npos)
            << c.name << ": " << messages.list[0].text;
    }
}

TEST(InstallButton, TheInstallersOwnWordsAreShownWhenItSucceeds) {
    testsupport::ScratchDir dir;
    writeScript("setup", "echo 'Spindrel! is installed in /somewhere'");
    Messages messages;
    autorun::Launcher launcher(dir.path() + "/", messages.fn());
    click(launcher, kInstallX, kInstallY);
    launcher.finish();
    ASSERT_EQ(messages.list.size(), 1u);
    EXPECT_FALSE(messages.list[0].error);
    // An exact comparison, so the newline that echo adds must have been cut off.
    EXPECT_EQ(messages.list[0].text, "Spindrel! is installed in /somewhere");
}

}  // namespace
