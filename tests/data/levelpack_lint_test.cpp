// The level pack's check: the shipped pack passes, and each kind of broken level is named.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "config/ini.h"
#include "rules/levellint.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

// Puts each problem on a line of its own, so an empty list gives an empty string and a search
// cannot match across two problems without meeting a newline.
std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

// The shipped pack as a tree of links, so one file at a time can be replaced by a broken copy.
void mirrorPack(const fs::path& from, const fs::path& to) {
    // The iterator below does not yield the top folder itself, so it is made here.
    fs::create_directories(to);
    // A folder is visited before its contents, so the parent of each link already exists when the
    // link is made.
    for (const auto& entry : fs::recursive_directory_iterator(from)) {
        fs::path target = to / fs::relative(entry.path(), from);
        if (entry.is_directory())
            fs::create_directories(target);
        else
            fs::create_symlink(entry.path(), target);
    }
}

// Replaces the link by a real copy of the file before it is changed (a write would go through the link).
void ownCopy(const std::string& path) {
    std::string bytes = testsupport::readFile(path);
    // The bytes are read first because this removes the link. Only the link goes; the shipped file
    // behind it stays as it was.
    fs::remove(path);
    testsupport::writeFile(path, bytes);
}

}  // namespace

TEST(LevelPackLint, TheShippedPackPasses) {
    std::vector<std::string> problems = lintLevelPack(SPINDREL_PACK_DIR "/");
    EXPECT_TRUE(problems.empty()) << joined(problems);
}

TEST(LevelPackLint, EachBrokenLevelIsNamed) {
    struct Case {
        // Picks the kind of level to check, in step with the expected text: 0 adventure, 1 puzzle,
        // 2 strategy, 3 endless.
        int mode;
        const char* what;
        const char* file;
        std::function<void(const std::string&)> breakIt;
        // A fragment of one report line, not the whole report.
        const char* expected;
    } cases[] = {
        {0, "missing geometry", "data/adventure.ini",
         [](const std::string& f) { iniSetString(f.c_str(), "3", "level", "g99"); },
         "adventure level 3: geometry [g99]"},
        {0, "step 0", "data/tracks/g01_t0.trk",
         [](const std::string& f) { testsupport::writeFile(f, "3 0\n0 0\n10 0\n20 0\n"); },
         "adventure level 1: no usable track"},
        {3, "rush too long", "data/endless.ini",
         [](const std::string& f) {
             // Both ends of the range get the same value, so no slower start speed is left in it.
             iniSetString(f.c_str(), "2", "VelocityStartMin", "30");
             iniSetString(f.c_str(), "2", "VelocityStartMax", "30");
         },
         "endless level 2: the entry rush"},
        {2, "target off the track", "data/points/s00.pts",
         [](const std::string& f) { testsupport::writeFile(f, "1\n320 250 0 40\n"); },
         "strategy level 0: target 0"},
        {1, "required key missing", "data/puzzle.ini",
         [](const std::string& f) { iniSetString(f.c_str(), "7", "nElem", ""); },
         "puzzle level 7: data/puzzle.ini has no nElem"},
        {0, "missing background", "data/levels.ini",
         [](const std::string& f) { iniSetString(f.c_str(), "g05", "back", "data/back/nothing.jpg"); },
         "adventure level 5: background data/back/nothing.jpg is missing"},
        {0, "boss that never attacks", "data/boss/boss1.ini",
         [](const std::string& f) { iniSetString(f.c_str(), "properties", "PeriodAttack", "0"); },
         "adventure level 9: data/boss/boss1.ini: PeriodAttack 0"},
    };
    for (const Case& c : cases) {
        testsupport::ScratchDir dir;
        // The copy goes to a relative "data", and the cases and the check use the same relative
        // names, so all of them depend on the working directory.
        mirrorPack(SPINDREL_PACK_DIR "/data", "data");
        ownCopy(c.file);
        c.breakIt(c.file);
        // Every case uses the same relative file names, so the INI store is emptied after the
        // change and again after the check; one case's contents must not answer for the next.
        iniFreeAll();
        std::string problems = joined(lintLevelPack("", c.mode));
        // Looks for the fragment anywhere, so further problems caused by the same change do not
        // fail the case.
        EXPECT_NE(problems.find(c.expected), std::string::npos) << c.what << "\n" << problems;
        iniFreeAll();
    }
}
