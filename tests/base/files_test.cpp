/*
 * Drives the file, log and timer functions, the file ones against real files in scratch folders.
 * The file tests plant files, links or folders by relative name, make the call and then look at
 * the disk again, because a return value alone would not show a stray temporary or a changed
 * neighbour. Loads and saves return byte counts, and 0 when nothing was moved. The open log and
 * the choice of clock outlive a single call, so the log and timer tests reset them at both ends.
 */
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <string>

#include "base/clock.h"
#include "base/files.h"
#include "base/log.h"
#include "base/timer.h"
#include "support/test_support.h"

using testsupport::fileExists;
using testsupport::readFile;
using testsupport::ScratchDir;
using testsupport::writeFile;

TEST(Files, LoadAndSave) {
    ScratchDir dir;
    writeFile("empty.bin", "");
    // A marker address that is never dereferenced: it tells a pointer left untouched from one set
    // to null.
    uint8_t* buffer = reinterpret_cast<uint8_t*>(0x1);
    EXPECT_EQ(fileLoad("empty.bin", &buffer), 0);
    EXPECT_EQ(buffer, reinterpret_cast<uint8_t*>(0x1));  // nothing allocated
    EXPECT_EQ(fileLoad("missing.bin", &buffer), 0);
    EXPECT_EQ(buffer, reinterpret_cast<uint8_t*>(0x1));

    EXPECT_EQ(fileSave("data.bin", "abc", 3), 3);
    buffer = nullptr;
    ASSERT_EQ(fileLoad("data.bin", &buffer), 3);
    EXPECT_EQ(memcmp(buffer, "abc", 3), 0);
    // A successful load hands the caller an array it owns, released with delete[].
    delete[] buffer;

    EXPECT_EQ(fileOpen("", 1), nullptr);
    EXPECT_EQ(fileOpen(nullptr, 1), nullptr);
    EXPECT_EQ(fileClose(nullptr), 0);
    EXPECT_EQ(fileSize(nullptr), 0);
    // A plain save does not make missing folders.
    EXPECT_EQ(fileSave("no/such/folder/x.bin", "abc", 3), 0);

    FILE* f = fileOpen("data.bin", 3);  // read and write, no truncation
    ASSERT_NE(f, nullptr);
    char c;
    // This moves the position to 1. The size query must return there, so the next read gives 'b',
    // not 'a' or the end of the file.
    EXPECT_EQ(fileRead(f, &c, 1), 1);
    EXPECT_EQ(fileSize(f), 3);
    EXPECT_EQ(fileRead(f, &c, 1), 1);  // size left the position alone
    EXPECT_EQ(c, 'b');
    EXPECT_EQ(fileRead(f, nullptr, 1), 0);
    EXPECT_EQ(fileWrite(f, "x", 0), 0);
    EXPECT_EQ(fileClose(f), 1);
}

TEST(Files, WindowsPathsResolve) {
    ScratchDir dir;
    writeFile("Data/Bubbles/Cursor.TGA", "x");
    // Only Data/Bubbles/Cursor.TGA exists, so a true row has to get past different case,
    // backslashes or dot parts to reach it.
    struct Case {
        const char* asked;
        bool found;
    } cases[] = {
        {"data\\bubbles\\cursor.tga", true},
        {"DATA/BUBBLES/CURSOR.tga", true},
        {"data/bubbles/../Bubbles/cursor.tga", true},
        {"./data/bubbles/cursor.tga", true},
        {"data/bubbles/", false},  // a folder is not a file to read
        {"data/bubble/cursor.tga", false},
        {"data/bubbles/cursor.tga/x", false},
    };
    for (const Case& c : cases) {
        FILE* f = fileOpen(c.asked, 1);
        EXPECT_EQ(f != nullptr, c.found) << c.asked;
        // Runs for the refused names too, since closing null just returns 0.
        fileClose(f);
    }
    // In the last row Data exists but "nothing" does not, and the asked spelling comes back whole:
    // "data" is not corrected to "Data".
    struct Resolved {
        const char* asked;
        const char* path;
    } resolved[] = {
        {"data\\bubbles\\cursor.tga", "Data/Bubbles/Cursor.TGA"},
        {"DATA/BUBBLES/new.ini", "Data/Bubbles/new.ini"},  // a new file keeps the folders' case fix
        {"data/nothing/new.ini", "data/nothing/new.ini"},
    };
    for (const Resolved& r : resolved) EXPECT_EQ(fileResolvePath(r.asked), r.path) << r.asked;
    EXPECT_EQ(fileSaveAtomic("DATA/bubbles/saved.ini", "x", 1), 1);
    EXPECT_EQ(readFile("Data/Bubbles/saved.ini"), "x");
}

TEST(Files, AtomicSaveReplacesWholeOrNothing) {
    ScratchDir dir;
    writeFile("profile.dat", "old");
    EXPECT_EQ(fileSaveAtomic("profile.dat", "newer", 5), 5);
    EXPECT_EQ(readFile("profile.dat"), "newer");
    EXPECT_FALSE(fileExists("profile.dat.tmp"));
    EXPECT_EQ(fileSaveAtomic("missing/profile.dat", "x", 1), 0);

    // A file or a planted link at the old fixed temporary name is left alone.
    writeFile("victim", "keep");
    ASSERT_EQ(symlink("victim", "profile.dat.tmp"), 0);
    EXPECT_EQ(fileSaveAtomic("profile.dat", "third", 5), 5);
    EXPECT_EQ(readFile("victim"), "keep");
    EXPECT_EQ(readFile("profile.dat"), "third");

    // The file keeps its mode.
    ASSERT_EQ(chmod("profile.dat", 0600), 0);
    // The new contents must not bring a new file's default mode with them, or a private file would
    // become readable by others.
    EXPECT_EQ(fileSaveAtomic("profile.dat", "fourth", 6), 6);
    struct stat st;
    ASSERT_EQ(stat("profile.dat", &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // A link is written through to its target and stays a link.
    writeFile("real/game.ini", "old");
    ASSERT_EQ(symlink("real/game.ini", "game.ini"), 0);
    EXPECT_EQ(fileSaveAtomic("game.ini", "new", 3), 3);
    EXPECT_EQ(readFile("real/game.ini"), "new");
    // lstat looks at the link itself; stat would follow it and report a regular file either way.
    ASSERT_EQ(lstat("game.ini", &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));

    // Nothing is left behind.
    int temporaries = 0;
    // The target's folder is searched as well, since a save through the link may put its temporary
    // there.
    for (const char* folder : {".", "real"})
        if (DIR* d = opendir(folder)) {
            while (dirent* e = readdir(d))
                temporaries += std::string(e->d_name).find(".tmp") != std::string::npos;
            closedir(d);
        }
    EXPECT_EQ(temporaries, 1);  // the planted link
}

TEST(Files, AtomicSaveRemovesWhatAKilledWriterLeft) {
    ScratchDir dir;
    // A process that has ended, and one that still runs (this one).
    pid_t gone = fork();
    // _exit ends the child at once; returning would run the remaining tests a second time.
    if (gone == 0) _exit(0);
    ASSERT_GT(gone, 0);
    // Until it is reaped, an ended child still holds its process number and could pass for a
    // running writer.
    waitpid(gone, nullptr, 0);
    // The first two names differ in whether their process still runs, the first and third in the
    // file they belong to. Only the first meets both conditions for removal.
    const std::string orphan = "profile.dat." + std::to_string(gone) + ".0.1a2b.tmp";
    const std::string running = "profile.dat." + std::to_string(getpid()) + ".7.3c4d.tmp";
    const std::string other = "game.ini." + std::to_string(gone) + ".0.1a2b.tmp";
    for (const std::string& f : {orphan, running, other, std::string("profile.dat.99.tmp")})
        writeFile(f, "half");
    EXPECT_EQ(fileSaveAtomic("profile.dat", "whole", 5), 5);
    EXPECT_FALSE(fileExists(orphan));
    // Another writer's file, another file's temporary and a name we never make stay.
    EXPECT_TRUE(fileExists(running));
    // It carries the same ended process number as the orphan, so only the file name in front
    // protects it.
    EXPECT_TRUE(fileExists(other));
    EXPECT_TRUE(fileExists("profile.dat.99.tmp"));
}

// What stands at a name the game reads or writes, and whether the game may use it. Nothing outside the
// scratch folder's "mine" part (the player's) may change: "victim" stands for another user's file.
TEST(Files, PlantedLinksAndSpecialFilesAreRefused) {
    ScratchDir dir;
    struct Case {
        const char* what;
        std::function<void()> plant;
        std::function<bool()> use;  // true: the game used the name
        bool allowed;
    };
    // ASSERT_EQ returns from this lambda only, so a failed link is reported but the case still
    // goes on.
    auto link = [](const char* target, const char* at) { ASSERT_EQ(symlink(target, at), 0) << at; };
    // A folder anyone may write to: whatever stands in it may have been planted.
    auto sharedFolder = [] {
        mkdir("shared", 0777);
        // mkdir's mode is cut by the umask: 0777 under 022 becomes 0755, which is not shared.
        // chmod sets the full mode.
        chmod("shared", 0777);
    };
    auto save = [](const char* path) { return fileSaveAtomic(path, "saved", 5) == 5; };
    auto write = [](const char* path) {
        FILE* f = fileOpen(path, 2);
        if (f) fileWrite(f, "written", 7);
        // A refused open leaves f null, and closing null gives 0, so refusal comes out as false.
        return fileClose(f) == 1;
    };
    auto read = [](const char* path) {
        // Starts null so that delete[] is harmless when the load is refused and allocates nothing.
        uint8_t* data = nullptr;
        int32_t n = fileLoad(path, &data);
        delete[] data;
        return n > 0;
    };
    // The answer depends on the way in as well as on what stands there. A link to victim may be
    // read or saved through, but not opened for writing with fileOpen, and the save is refused too
    // once the link stands in the shared folder.
    const Case cases[] = {
        {"a FIFO read as data", [] { mkfifo("data.ini", 0600); }, [&] { return read("data.ini"); }, false},
        {"a folder read as data", [] { mkdir("data.ini", 0700); }, [&] { return read("data.ini"); }, false},
        {"a device read as data", [&] { link("/dev/zero", "data.ini"); }, [&] { return read("data.ini"); },
         false},
        {"a link to a file, read", [&] { link("victim", "data.ini"); }, [&] { return read("data.ini"); },
         true},
        {"the log through a link", [&] { link("victim", "gerr.log"); }, [&] { return write("gerr.log"); },
         false},
        {"the log as a second name of a file", [] { ASSERT_EQ(::link("victim", "gerr.log"), 0); },
         [&] { return write("gerr.log"); }, false},
        {"the log as a FIFO", [] { mkfifo("gerr.log", 0600); }, [&] { return write("gerr.log"); }, false},
        {"a save at a FIFO", [] { mkfifo("game.ini", 0600); }, [&] { return save("game.ini"); }, false},
        {"a save at a folder", [] { mkdir("game.ini", 0700); }, [&] { return save("game.ini"); }, false},
        {"a save through a link in a shared folder",
         [&] {
             sharedFolder();
             // A relative target is resolved from the folder holding the link, hence the "../".
             link("../victim", "shared/game.ini");
         },
         [&] { return save("shared/game.ini"); }, false},
        {"a save through the player's own link", [&] { link("victim", "game.ini"); },
         [&] { return save("game.ini"); }, true},
        {"folders made through a link in a shared folder",
         [&] {
             sharedFolder();
             mkdir("elsewhere", 0700);
             link("../elsewhere", "shared/data");
         },
         [] { return fileMakeFolders("shared/data/pro", 0700) && fileExists("elsewhere/pro"); }, false},
        {"folders made through the player's own link",
         [&] {
             mkdir("elsewhere", 0700);
             link("elsewhere", "data");
         },
         [] { return fileMakeFolders("data/pro", 0700) && fileExists("elsewhere/pro"); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs its own folder, because many plant at the same name.
        ScratchDir round;
        writeFile("victim", "someone else's");
        c.plant();
        // Opening a FIFO with nobody at the other end normally blocks, so a lost check may show as
        // a hang here instead of a failure.
        EXPECT_EQ(c.use(), c.allowed);
        // Allowed saves do change victim through the link, so only refused cases can demand the
        // old text.
        if (!c.allowed) {
            EXPECT_EQ(readFile("victim"), "someone else's");
        }
    }
    // A link another user owns is not the player's, wherever it stands (root can plant one to show it).
    if (geteuid() == 0) {
        ScratchDir round;
        writeFile("victim", "someone else's");
        link("victim", "game.ini");
        // lchown changes the link's owner; chown would follow it and change victim instead. The
        // owner is then the only difference from the allowed save above.
        ASSERT_EQ(lchown("game.ini", 65534, 65534), 0);
        EXPECT_EQ(fileSaveAtomic("game.ini", "x", 1), 0);
        EXPECT_EQ(readFile("victim"), "someone else's");
    }
}

TEST(Log, HeaderOnceThenAppendsNewRunTruncates) {
    ScratchDir dir;
    // Drops any log still open from earlier, so the next print starts a file with its header.
    logClose();
    logPrintf("one %d\n", 1);
    logPrintf("two\n");
    // Read while the log is still open: printed lines must reach the file without waiting for a
    // close.
    std::string text = readFile("gerr.log");
    size_t first = text.find('\n'), second = text.find('\n', first + 1);
    // Leaves out both newlines: in "ab\ncd\n" they are at 2 and 5, so the second line starts at 3
    // and has 5 - 2 - 1 = 2 characters.
    std::string line1 = text.substr(0, first), line2 = text.substr(first + 1, second - first - 1);
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(line1.rfind("------------------- Compilation data: ", 0), 0u) << line1;
    EXPECT_NE(line1.find(" time: "), std::string::npos);
    EXPECT_EQ(line2.rfind("------------------- Run data: ", 0), 0u) << line2;
    EXPECT_EQ(text.substr(second + 1), "one 1\ntwo\n");
    logClose();  // a new run starts a fresh file
    logPrintf("three\n");
    EXPECT_EQ(readFile("gerr.log").find("one"), std::string::npos);
    logClose();
}

TEST(Timer, DeltaMeasuresSinceThePreviousCall) {
    // Time now moves only when told to, which makes exact expectations possible.
    plat::clockUseVirtual(true);
    timerInit();
    plat::clockAdvance(40);
    EXPECT_FLOAT_EQ(timerDelta(), 40.0f);
    plat::clockAdvance(2.5);
    EXPECT_FLOAT_EQ(timerDelta(), 2.5f);
    EXPECT_FLOAT_EQ(timerDelta(), 0.0f);
    // Elapsed time counts from timerInit and is not restarted by timerDelta: 40 + 2.5 = 42.5.
    EXPECT_FLOAT_EQ(timerElapsed(), 42.5f);
    sysSleep(10);  // on the virtual clock sleeping only moves time
    EXPECT_FLOAT_EQ(timerElapsed(), 52.5f);
    // Gives the real clock back to whatever runs next in this process.
    plat::clockUseVirtual(false);
}
