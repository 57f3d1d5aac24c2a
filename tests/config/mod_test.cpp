// A mod folder laid over the game's data: which copy each file is read from, where a modded game's saves
// go, which folder --mod and game.ini's mod key name, and the translation table laid over key by key.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "base/files.h"
#include "base/modfolder.h"
#include "config/ini.h"
#include "config/text.h"
#include "support/test_support.h"

using testsupport::fileExists;
using testsupport::readFile;
using testsupport::ScratchDir;
using testsupport::writeFile;

namespace {

// Checks that the same relative paths lead to different folders once a mod is in play. chooseMod
// turns a name into a mod folder and a saves folder, or an error; useMod puts that choice into
// force, and later loads, ini reads and ini writes follow it. The choice, the player folder and
// the ini cache outlast a test, so TearDown clears all three. load and text8 turn file contents
// and 16-bit texts into plain strings to compare.
std::string load(const char* path) {
    uint8_t* data = nullptr;
    int32_t n = fileLoad(path, &data);
    std::string out(reinterpret_cast<const char*>(data), size_t(n > 0 ? n : 0));
    // The buffer belongs to the caller. If the load failed and left the pointer null, delete[]
    // does nothing.
    delete[] data;
    // An empty file gives "(none)" as well, so the cases use copies with some text in them.
    return n > 0 ? out : "(none)";
}

std::string text8(const uint16_t* t) {
    std::string out;
    for (; *t; ++t) out += char(*t);
    return out;
}

// The game folder is the scratch folder itself; the mod lies in mods/reef, its saves in mod-saves/reef.
class ModTest : public ::testing::Test {
  protected:
    // mkdir makes one level at a time, so mods comes before mods/reef. The saves folder is not
    // made here: the first save has to create it.
    void SetUp() override {
        iniFreeAll();
        mod = dir.path() + "/mods/reef";
        saves = dir.path() + "/mod-saves/reef";
        mkdir("mods", 0755);
        mkdir(mod.c_str(), 0755);
    }
    void TearDown() override {
        // An empty ModChoice takes the mod out of play again, so the next test starts with the
        // game alone.
        useMod(ModChoice{});
        fileSetPlayerFolder(nullptr);
        iniFreeAll();
    }
    // The empty player folder makes chooseMod look for reef under the game folder and put its
    // saves there too.
    void play() {
        ModChoice c = chooseMod("reef", nullptr, "", dir.path());
        ASSERT_EQ(c.error, "");
        ASSERT_TRUE(useMod(c));
    }
    ScratchDir dir;
    std::string mod, saves;
};

}  // namespace

// Whatever stands under the name in the mod hides the game's copy, even a folder, a dead link or a
// pipe, and the load then fails. A pipe is the hard case: a plain blocking open for reading waits
// for a writer, and there is none here.
TEST_F(ModTest, EachFileIsReadFromTheModWhenItHoldsOneAndABrokenCopyNeverGivesWayToTheGames) {
    struct Case {
        const char* what;
        const char* path;
        const char* game;                     // the game folder's copy, null for none
        const char* modCopy;                  // the mod's copy, null for none
        void (*breakIt)(const std::string&);  // turns the mod's copy into something the game cannot read
        const char* read;
    } cases[] = {
        {"in the mod only", "data/tracks/lagoon.trk", nullptr, "mod track", nullptr, "mod track"},
        {"in the game only", "data/levels.ini", "game levels", nullptr, nullptr, "game levels"},
        {"in both", "data/puzzle.ini", "game puzzle", "mod puzzle", nullptr, "mod puzzle"},
        {"letter case and backslashes", "data\\PUZZLE.ini", "game puzzle", "mod puzzle", nullptr,
         "mod puzzle"},
        {"a folder in the mod", "data/hero.ini", "game hero", nullptr,
         [](const std::string& p) { mkdir(p.c_str(), 0755); }, "(none)"},
        {"a link to nowhere in the mod", "data/shop.ini", "game shop", nullptr,
         [](const std::string& p) { ASSERT_EQ(symlink("/nowhere/shop.ini", p.c_str()), 0); }, "(none)"},
        {"a pipe in the mod", "data/map.ini", "game map", nullptr,
         [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }, "(none)"},
        {"the player's own files are not the mod's", "profile.dat", "the player's progress", nullptr, nullptr,
         "(none)"},
        {"nor the scores", "data/pro/player.ini", "the player's scores", nullptr, nullptr, "(none)"},
        {"unless the mod brings its own", "game.ini", "the player's settings", "the mod's settings", nullptr,
         "the mod's settings"},
    };
    // All cases are laid out in one tree before the mod is put in play, so each is read with the
    // others present.
    for (const Case& c : cases) {
        std::string plain = c.path;
        for (char& ch : plain)
            if (ch == '\\') ch = '/';
        // The file is written in lower case while the case asks for data\PUZZLE.ini, so the load
        // has to match both the slash and the letter case.
        if (c.game) writeFile(plain == "data/PUZZLE.ini" ? "data/puzzle.ini" : plain, c.game);
        if (c.modCopy)
            writeFile(mod + "/" + (plain == "data/PUZZLE.ini" ? "data/puzzle.ini" : plain), c.modCopy);
        if (c.breakIt) {
            // breakIt makes only the last part of the path, so data has to exist by then. If an
            // earlier case already made it, this mkdir fails and nothing changes.
            mkdir((mod + "/data").c_str(), 0755);
            c.breakIt(mod + "/" + plain);
        }
    }
    play();
    for (const Case& c : cases) EXPECT_EQ(load(c.path), c.read) << c.what;
    // hero.ini is a folder in the mod and still counts as held: the question is whether the name
    // is there, not whether it can be read.
    EXPECT_TRUE(fileModHolds("data/hero.ini"));
    EXPECT_FALSE(fileModHolds("data/levels.ini"));
    // Folders are laid over each other: one both hold is the game's, one only the mod holds the mod's.
    EXPECT_EQ(fileResolvePath("data"), "data");
    EXPECT_EQ(fileResolvePath("data/tracks"), mod + "/data/tracks");
}

// The first save copies what was read and changes the copy. help0.ini came from the mod, so its
// [extra] section goes along. The mod has no game.ini and the player's is not read, so the saved
// one starts empty and holds FullScreen alone.
TEST_F(ModTest, AModdedGameSavesInAFolderOfItsOwnStartingFromTheCopyItRead) {
    writeFile("game.ini", "[main]\r\nname=Spindrel!\r\nx=10\r\n");
    writeFile("data/help0.ini", "[check]\r\ncheck=0\r\n");
    writeFile(mod + "/data/help0.ini", "[check]\r\ncheck=0\r\n[extra]\r\nname=the mod's page\r\n");
    play();
    ASSERT_EQ(iniSetInt("data/help0.ini", "check", "check", 1), 1);
    ASSERT_EQ(iniSetInt("game.ini", "main", "FullScreen", 1), 1);
    EXPECT_EQ(readFile(saves + "/data/help0.ini"),
              "[check]\r\ncheck=1\r\n[extra]\r\nname=the mod's page\r\n");
    // The player's own settings are neither read nor changed.
    EXPECT_EQ(readFile(saves + "/game.ini"), "[main]\r\nFullScreen=1\r\n");
    EXPECT_EQ(readFile("game.ini"), "[main]\r\nname=Spindrel!\r\nx=10\r\n");
    EXPECT_EQ(readFile("data/help0.ini"), "[check]\r\ncheck=0\r\n");
    // The mod's own copy stays as it was delivered; only the one in the saves folder gets check=1.
    EXPECT_EQ(readFile(mod + "/data/help0.ini"), "[check]\r\ncheck=0\r\n[extra]\r\nname=the mod's page\r\n");
}

// --mod goes before the setting, even when it is empty. A bare name is looked for in the player
// folder's mods before the game's. The saves folder is named after the last part of the mod's
// path, and lies in the player folder if there is one.
TEST_F(ModTest, WhichFolderAModNames) {
    mkdir("elsewhere", 0755);
    // The slash at the end is there on purpose: the folder is expected without it, and the saves
    // still have to be named "elsewhere".
    const std::string elsewhere = dir.path() + "/elsewhere/";
    const std::string player = dir.path() + "/player";
    mkdir(player.c_str(), 0755);
    mkdir((player + "/mods").c_str(), 0755);
    mkdir((player + "/mods/reef").c_str(), 0755);
    struct Case {
        const char* asked;    // --mod, null when not given
        const char* setting;  // game.ini's mod key
        std::string player;   // the player folder, "" for the game folder
        std::string folder, saves;
        bool error;
    } cases[] = {
        {nullptr, nullptr, "", "", "", false},
        {nullptr, "", "", "", "", false},
        {nullptr, "reef", "", mod, dir.path() + "/mod-saves/reef", false},
        {"reef", nullptr, "", mod, dir.path() + "/mod-saves/reef", false},
        {"", "reef", "", "", "", false},  // --mod "" plays the game alone
        {"reef", nullptr, player, player + "/mods/reef", player + "/mod-saves/reef",
         false},  // the player's first
        {elsewhere.c_str(), "reef", "", dir.path() + "/elsewhere", dir.path() + "/mod-saves/elsewhere",
         false},
        {"nothing", nullptr, "", "", "", true},
        {nullptr, "mods/reef", "", mod, dir.path() + "/mod-saves/reef", false},  // from the game folder
        {nullptr, "../mods/reef", "", "", "", true},
        {"..", nullptr, "", "", "", true},
    };
    for (const Case& c : cases) {
        ModChoice m = chooseMod(c.asked, c.setting, c.player, dir.path());
        EXPECT_EQ(m.folder, c.folder) << (c.asked ? c.asked : "-") << " " << (c.setting ? c.setting : "-");
        EXPECT_EQ(m.saves, c.saves);
        // Only whether there is an error is compared, not its wording. A refused mod also leaves
        // folder and saves empty, as the table expects.
        EXPECT_EQ(!m.error.empty(), c.error) << m.error;
    }
}

// Other files are replaced whole by the mod's copy, but this table is merged: #OK and BestShot
// stay readable though the mod's table lacks them.
TEST_F(ModTest, TheTranslationTableIsLaidOverKeyByKey) {
    writeFile("data/translation.ini", "#MODE_PUZZLE=Puzzle\r\n#OK=OK\r\n[game]\r\nBestShot=Best shot\r\n");
    writeFile("data/main.ini", "[puzzle]\r\nname=#MODE_PUZZLE\r\n[ok]\r\nname=#OK\r\n");
    writeFile(mod + "/data/translation.ini", "#MODE_PUZZLE=Lagoon\r\n#NEW=Brand new\r\n");
    play();
    // main.ini comes from the game folder, and its value #MODE_PUZZLE is then looked up in the
    // merged table, where the mod's "Lagoon" wins over "Puzzle".
    EXPECT_EQ(text8(iniGetText("data/main.ini", "puzzle", "name")), "Lagoon");
    EXPECT_EQ(text8(iniGetText("data/main.ini", "ok", "name")), "OK");
    EXPECT_EQ(text8(translate("#NEW")), "Brand new");
    EXPECT_EQ(text8(translateIn("game", "BestShot")), "Best shot");
    EXPECT_EQ(text8(translate("#MISSING")), "#MISSING");
}
