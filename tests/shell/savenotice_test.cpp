// A save that fails is told to the player once, with the reason in the game's words.
#include "shell/savenotice.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>

#include "base/files.h"
#include "base/log.h"
#include "config/ini.h"
#include "config/language.h"
#include "config/text.h"
#include "support/test_support.h"

using testsupport::readFile;
using testsupport::ScratchDir;
using testsupport::writeFile;

namespace {

class SaveNoticeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        writeFile("data/translation.ini",
                  readFile(std::string(SPINDREL_SOURCE_DIR) + "/data/translation.ini"));
        iniFreeAll();
        saveNoticeReset();
        // What earlier tests in this process left: told failures are forgotten once a save succeeds.
        while (fileTakeSaveFailure(nullptr)) {}
        fileSaveAtomic("profile.dat", "", 0);
        unlink("profile.dat");
    }
    void TearDown() override {
        logClose();
        iniFreeAll();
    }
    // Steps the notice for `ms` of game time.
    static void run(int ms) {
        for (int t = 0; t < ms; t += 25) saveNoticeUpdate(25);
    }
    ScratchDir dir;
};

TEST_F(SaveNoticeTest, ToldOnceUntilASaveOfTheFileSucceedsAgain) {
    ASSERT_EQ(mkdir("profile.dat", 0700), 0);
    EXPECT_EQ(fileSaveAtomic("profile.dat", "table", 5), 0);
    run(25);
    EXPECT_STREQ(saveNoticeText(), "Could not save profile.dat: a folder is in its place.");
    EXPECT_NE(readFile("gerr.log").find("Cannot save profile.dat (Is a directory); the old file is kept"),
              std::string::npos);
    // A language chosen while the plate shows retells it in that language.
    mkdir("data/lang", 0700);
    mkdir("data/lang/de", 0700);
    writeFile("data/lang/de/translation.ini",
              readFile(std::string(SPINDREL_SOURCE_DIR) + "/data/lang/de/translation.ini"));
    textSetLanguage("de");
    run(25);
    const std::string german = saveNoticeText();
    textSetLanguage(kEnglish);
    EXPECT_NE(german.find("profile.dat"), std::string::npos);
    EXPECT_EQ(german.find("Could not save"), std::string::npos) << german;
    run(25);
    EXPECT_STREQ(saveNoticeText(), "Could not save profile.dat: a folder is in its place.");
    // Failing again and again, it is not told again.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(fileSaveAtomic("profile.dat", "table", 5), 0);
    run(6000);
    EXPECT_STREQ(saveNoticeText(), "");
    EXPECT_EQ(fileSaveAtomic("profile.dat", "table", 5), 0);
    run(100);
    EXPECT_STREQ(saveNoticeText(), "");
    // Once it saved, the next failure is news; the old file stays.
    ASSERT_EQ(rmdir("profile.dat"), 0);
    EXPECT_EQ(fileSaveAtomic("profile.dat", "table", 5), 5);
    ASSERT_EQ(mkfifo("profile.dat.new", 0600), 0);
    ASSERT_EQ(rename("profile.dat.new", "profile.dat"), 0);
    EXPECT_EQ(fileSaveAtomic("profile.dat", "table", 5), 0);
    run(25);
    EXPECT_STREQ(saveNoticeText(), "Could not save profile.dat: something else is in its place.");
}

TEST_F(SaveNoticeTest, ABlankTextInTheTableStillNamesTheFile) {
    // A translation (a mod's, say) whose failed-save text is empty or blank.
    for (const char* blank : {"", "   "}) {
        writeFile("data/translation.ini",
                  std::string("#SAVE_FAILED=") + blank + "\r\n#SAVE_FOLDER_IN_THE_WAY=a folder\r\n");
        iniFreeAll();
        saveNoticeReset();
        rmdir("profile.dat");
        EXPECT_EQ(fileSaveAtomic("profile.dat", "", 0), 0);
        unlink("profile.dat");
        ASSERT_EQ(mkdir("profile.dat", 0700), 0);
        EXPECT_EQ(fileSaveAtomic("profile.dat", "table", 5), 0);
        run(25);
        EXPECT_STREQ(saveNoticeText(), "profile.dat: a folder") << "[" << blank << "]";
    }
}

// Runs `body` in a child process; its exit status: 0 when it saw what it expected, 77 when the machine
// cannot stage the fault.
int inChild(const std::function<int()>& body) {
    pid_t pid = fork();
    if (pid == 0) _exit(body());
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 2;
}

int expectNotice(const char* text) {
    saveNoticeUpdate(25);
    if (std::string(saveNoticeText()) == text) return 0;
    fprintf(stderr, "notice: \"%s\"\n", saveNoticeText());
    return 1;
}

TEST_F(SaveNoticeTest, AFullDiskAndAFileSizeLimitAreToldAsSuch) {
    writeFile("profile.dat", "old");
    const std::string table(2560, 'p');
    // The limit: the game ignores the signal that would otherwise kill it at the first long write.
    EXPECT_EQ(inChild([&] {
                  signal(SIGXFSZ, SIG_IGN);
                  struct rlimit limit = {1000, 1000};
                  setrlimit(RLIMIT_FSIZE, &limit);
                  if (fileSaveAtomic("profile.dat", table.data(), int32_t(table.size())) != 0) return 1;
                  return expectNotice("Could not save profile.dat: the file size limit is reached.");
              }),
              0);
    EXPECT_EQ(readFile("profile.dat"), "old");

    // A full disk: a small file system of the child's own, filled up.
    const std::string small = dir.path() + "/small";
    mkdir(small.c_str(), 0700);
    int rc = inChild([&] {
        const uid_t uid = geteuid();
        const gid_t gid = getegid();
        if (uid != 0) {
            if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return 77;
            writeFile("/proc/self/setgroups", "deny");
            writeFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1");
            writeFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1");
        } else if (unshare(CLONE_NEWNS) != 0) {
            return 77;
        }
        if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return 77;
        if (mount("tmpfs", small.c_str(), "tmpfs", 0, "size=64k") != 0) return 77;
        if (chdir(small.c_str()) != 0) return 77;
        writeFile("data/translation.ini", readFile(dir.path() + "/data/translation.ini"));
        writeFile("profile.dat", "old");
        FILE* fill = fopen("fill", "wb");
        static const char block[4096] = {};
        while (fill && fwrite(block, 1, sizeof block, fill) == sizeof block && fflush(fill) == 0) {}
        if (fill) fclose(fill);
        iniFreeAll();
        if (fileSaveAtomic("profile.dat", table.data(), int32_t(table.size())) != 0) return 1;
        if (readFile("profile.dat") != "old") return 1;
        return expectNotice("Could not save profile.dat: the disk is full.");
    });
    if (rc == 77) GTEST_SKIP() << "no small file system of our own can be made here";
    EXPECT_EQ(rc, 0);
}

}  // namespace
