// Starting with a mod: game.ini's key or --mod picks it, its saves go apart, and gerr.log names the mod and
// every fault of its files, a broken copy included (the game's copy is not read in its place).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "base/files.h"
#include "base/log.h"
#include "base/modfolder.h"
#include "config/ini.h"
#include "shell/modstart.h"
#include "support/test_support.h"

using testsupport::fileExists;
using testsupport::readFile;
using testsupport::ScratchDir;
using testsupport::writeFile;

namespace {

struct Started {
    Started() { iniFreeAll(); }
    ~Started() {
        logClose();
        useMod(ModChoice{});
        fileSetPlayerFolder(nullptr);
        modAsk(nullptr);
        iniFreeAll();
    }
};

}  // namespace

TEST(ModStart, TheSettingPicksTheModAndTheLogNamesItAndItsFaults) {
    ScratchDir dir;
    Started started;
    writeFile("game.ini", "[main]\r\nname=Spindrel!\r\nmod=reef\r\n");
    writeFile("data/hero.ini", "[hello]\r\nname=data/hero/hello.tga\r\n");
    writeFile("mods/reef/data/translation.ini", "#NEW=Brand new\r\n");
    mkdir("mods/reef/data/hero.ini", 0755);
    modStart();
    modReport();
    const std::string saves = dir.path() + "/mod-saves/reef";
    EXPECT_EQ(modInUse().saves, saves);
    const std::string log = readFile(saves + "/gerr.log");
    EXPECT_NE(log.find("Mod: reef, read from " + dir.path() +
                       "/mods/reef; its players, scores and settings are "
                       "kept in " +
                       saves + "\n"),
              std::string::npos)
        << log;
    EXPECT_NE(
        log.find("Mod: " + dir.path() +
                 "/mods/reef/data/hero.ini: is a folder where the game reads the file "
                 "data/hero.ini, so the game reads no data/hero.ini at all (not the game's copy), expected a "
                 "file\n"),
        std::string::npos)
        << log;
    EXPECT_NE(log.find("Mod: 1 problem(s) in its files"), std::string::npos) << log;
    // The player's own log and settings stay as they were.
    EXPECT_FALSE(fileExists("gerr.log"));
    EXPECT_EQ(readFile("game.ini"), "[main]\r\nname=Spindrel!\r\nmod=reef\r\n");
}

TEST(ModStart, TheCommandLineWinsAndAGameWithoutAModLogsNothing) {
    struct Case {
        const char* asked;
        const char* folder;  // relative to the scratch folder; "" for none
        bool logged;
    } cases[] = {
        {"", "", false},
        {nullptr, "mods/reef", true},
        {"other", "mods/other", true},
        {"nowhere", "", true},  // told, and played without a mod
    };
    for (const Case& c : cases) {
        ScratchDir dir;
        Started started;
        writeFile("game.ini", "[main]\r\nmod=reef\r\n");
        writeFile("mods/reef/data/x.txt", "");
        writeFile("mods/other/data/x.txt", "");
        modAsk(c.asked);
        modStart();
        modReport();
        EXPECT_EQ(modInUse().folder, *c.folder ? dir.path() + "/" + c.folder : "")
            << (c.asked ? c.asked : "-");
        logClose();
        const std::string log = *c.folder ? modInUse().saves + "/gerr.log" : "gerr.log";
        EXPECT_EQ(fileExists(log), c.logged) << (c.asked ? c.asked : "-");
    }
}
