// The data check: the shipped pack passes, and each broken line of a small level pack is named exactly,
// at its file and line, with nothing else said.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "base/files.h"
#include "rules/levellint.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

// The source of the small pack. Cases change a scratch copy, so their line numbers can count on
// these files staying the same.
const std::string kBase = SPINDREL_TEST_DIR "/data/lintbase";

// Holds the working directory at a folder for its lifetime. The directory belongs to the whole
// process, so these objects must be nested and end in reverse order.
class InFolder {
  public:
    explicit InFolder(const std::string& folder) {
        char cwd[4096];
        // If the current folder cannot be read, "." makes the later return a change to wherever
        // the process then is.
        previous_ = getcwd(cwd, sizeof cwd) ? cwd : ".";
        // A failed change is only recorded here. The caller has to ask ok() before using relative
        // paths, or the check would run in the wrong folder.
        ok_ = chdir(folder.c_str()) == 0;
    }
    ~InFolder() {
        // A destructor cannot fail the test through a return value, so a failed return is only
        // printed.
        if (chdir(previous_.c_str()) != 0) perror("chdir");
    }
    bool ok() const { return ok_; }

  private:
    std::string previous_;
    bool ok_;
};

// Formats the problems and sorts them, so a comparison does not depend on the order in which the
// check finds them. Duplicates stay, so a problem reported twice does not pass for one.
std::vector<std::string> lines(const std::vector<LintProblem>& problems) {
    std::vector<std::string> out;
    for (const LintProblem& p : problems) out.push_back(lintFormat(p));
    std::sort(out.begin(), out.end());
    return out;
}

// Makes one text of the list, so a failed comparison shows the whole report. No problems give "",
// which is what the shipped pack is compared with.
std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

// The small pack as a mod over the shipped game, as a modder checks theirs.
class ModOverThePack {
  public:
    // The working directory is the shipped pack while the mod folder is the scratch copy. Members
    // are built in declaration order, so scratch_ exists before in_ changes the directory, and
    // they are destroyed the other way round: the old directory is back before scratch_ ends.
    ModOverThePack() : in_(SPINDREL_PACK_DIR) {
        fs::copy(kBase, scratch_.path(), fs::copy_options::recursive);
        fileSetModFolder(scratch_.path().c_str());
    }
    // The mod folder is a setting outside this object, so it is cleared here, before the members
    // are destroyed; otherwise later checks would still be pointed at this scratch folder.
    ~ModOverThePack() { fileSetModFolder(nullptr); }
    // An empty argument gives the folder with its closing slash, the form that the cases use as a
    // prefix.
    std::string path(const std::string& relative) const { return scratch_.path() + "/" + relative; }
    // The report with the mod's folder written as MOD.
    std::string lint() const {
        // Sorting happens while the lines still hold the real folder. Lines that start with it
        // keep their order when that shared prefix becomes MOD/.
        std::string out = joined(lines(lintGameData())), from = scratch_.path() + "/";
        // Searches again from the start after each replacement, so a folder named twice in one
        // line is replaced twice. It ends because "MOD/" does not contain the folder's path.
        for (size_t at; (at = out.find(from)) != std::string::npos;) out.replace(at, from.size(), "MOD/");
        return out;
    }
    bool ok() const { return in_.ok(); }

  private:
    testsupport::ScratchDir scratch_;
    InFolder in_;
};

void writeOwn(const std::string& path, const std::string& text) {
    // The mod's files are real copies rather than links, so they can be overwritten directly
    // without changing the small pack.
    testsupport::writeFile(path, text);
}

// Replaces line `n` (from 1) of a text file; an empty `text` removes it.
void replaceLine(const std::string& path, int n, const std::string& text) {
    // The whole file is in memory before anything is written, so reading and writing the same path
    // is fine.
    std::istringstream in(testsupport::readFile(path));
    std::string out, line;
    // Counts the lines of the old file, the dropped one included. Removing a line moves the later
    // ones up by one, and a text with a newline inside moves them down. A number past the end
    // changes no line, but a last line without a newline gains one.
    for (int i = 1; std::getline(in, line); ++i) {
        if (i != n)
            out += line + "\n";
        else if (!text.empty())
            out += text + "\n";
    }
    writeOwn(path, out);
}

// The first boss's path, replaced in the mod.
void writeBossPath(const std::string& mod, const std::string& text) {
    // Expects `mod` to end in a slash. Nothing happens if the folder is already there.
    fs::create_directories(mod + "data/boss");
    // Takes the place of the game's file of the same name. The y in the text runs up while reports
    // run down a 480-pixel screen: 90 is reported as 390, and 220 as 260.
    writeOwn(mod + "data/boss/boss1.trk", text);
}

void append(const std::string& path, const std::string& text) {
    writeOwn(path, testsupport::readFile(path) + text);
}

}  // namespace

TEST(DataLint, TheShippedPackPasses) {
    InFolder in(SPINDREL_PACK_DIR);
    ASSERT_TRUE(in.ok());
    // Compares text rather than testing for emptiness, so a failure prints the problems. No mod
    // folder is set here, so this is the game's data alone.
    EXPECT_EQ(joined(lines(lintGameData())), "");
}

TEST(DataLint, EachBrokenLineIsNamedWithWhatWasExpected) {
    // Empty while the table is built. The cases capture them by reference and see the paths that
    // the loop fills in, which differ for each scratch folder.
    std::string S, T, P, mod;
    std::string track;
    for (int i = 0; i < 80; ++i) track += std::to_string(-40 + 8 * i) + " 240\n";
    struct Case {
        const char* what;
        std::function<void()> breakIt;
        // The complete report, warnings included, in any order. An empty list means that nothing
        // may be said.
        std::vector<std::string> expected;
    } cases[] = {
        {"nothing broken", [] {}, {}},
        {"not a number",
         [&] { replaceLine(S, 7, "nElem=sixty"); },
         {"MOD/data/strategy.ini:7: nElem=sixty is not a number (the game reads 0), expected a whole number "
          "from "
          "1 "
          "to 1000 pearls"}},
        {"a fraction for a count",
         [&] { replaceLine(S, 12, "BubbleStart=3.5"); },
         {"MOD/data/strategy.ini:12: BubbleStart=3.5 is not a whole number (the game reads 3), expected a "
          "whole "
          "number from 1 to 8 colours"}},
        {"a decimal comma",
         [&] { replaceLine(S, 11, "vMaxStart=0,2"); },
         {"MOD/data/strategy.ini:11: vMaxStart=0,2 is not a number (the game reads 0), expected a number "
          "from 0 "
          "to "
          "10 units a tick"}},
        {"a negative speed",
         [&] { replaceLine(S, 10, "vMinStart=-0.3"); },
         {"MOD/data/strategy.ini:10: vMinStart=-0.3 is out of range, expected a number from 0 to 10 units a "
          "tick"}},
        {"no ramp",
         [&] { replaceLine(S, 6, "TimeGamePlay=0"); },
         {"MOD/data/strategy.ini:6: TimeGamePlay=0 is out of range, expected a whole number from 1000 to "
          "3600000 "
          "ms"}},
        {"a period between ticks",
         [&] { replaceLine(S, 14, "BonusTrack=9010"); },
         {"MOD/data/strategy.ini:14: BonusTrack=9010 is not a multiple of 25, expected a multiple of 25 from "
          "0 "
          "to "
          "600000 ms"}},
        {"a typo",
         [&] { replaceLine(S, 14, "BonusTrak=9000"); },
         {"MOD/data/strategy.ini:14: warning: unknown key BonusTrak in [0], expected a key of a level (did "
          "you "
          "mean BonusTrack?)"}},
        {"a required key missing",
         [&] { replaceLine(S, 7, ""); },
         {"MOD/data/strategy.ini:4: [0] has no nElem, expected nElem=a whole number from 1 to 1000 pearls"}},
        {"a broken header",
         [&] { append(S, "[fix_t1\n"); },
         {"MOD/data/strategy.ini:29: broken section header \"[fix_t1\", expected [name]"}},
        {"blanks in a header",
         [&] { append(S, "[ fix_t1 ]\n"); },
         {"MOD/data/strategy.ini:29: section header [ fix_t1 ] has blanks inside the brackets, expected "
          "[fix_t1]"}},
        {"a line that is not a key",
         [&] { replaceLine(S, 16, "garbage"); },
         {"MOD/data/strategy.ini:16: \"garbage\" is not a key=value line, expected key=value, [section] or a "
          "; "
          "comment"}},
        {"a background that is not there",
         [&] { replaceLine(S, 20, "back=data/back/nothing.jpg"); },
         {"MOD/data/strategy.ini:20: back=data/back/nothing.jpg names a file that does not exist, expected "
          "an "
          "image "
          "file (TGA or JPEG) or a sprite of a sprite library"}},
        {"a geometry that is not there",
         [&] { replaceLine(S, 5, "level=elsewhere"); },
         {"MOD/data/strategy.ini:5: level=elsewhere names no geometry, expected [elsewhere] in "
          "data/levels.ini "
          "or in "
          "this file",
          "MOD/data/strategy.ini:5: level 0 has no usable track, expected its geometry [elsewhere] to name a "
          "track "
          "file of at least two points in track0"}},
        {"a truncated track",
         [&] { writeOwn(T, "80 8\n" + track.substr(0, track.find("440 "))); },
         {"MOD/data/tracks/fix.trk:61: the file ends after 60 of 80 points, expected 80 points"}},
        {"two numbers run together",
         [&] { replaceLine(T, 81, "592-240"); },
         {"MOD/data/tracks/fix.trk:81: \"592-240\" reads as 592, expected numbers separated by blanks",
          "MOD/data/tracks/fix.trk:81: the file ends after 79 of 80 points and an x without its y, expected "
          "80 "
          "points"}},
        {"a step of 0",
         [&] { replaceLine(T, 1, "80 0"); },
         {"MOD/data/tracks/fix.trk:1: step 0, expected 1 to 512 track units a segment",
          "MOD/data/strategy.ini:5: level 0 has no usable track, expected its geometry [fix] to name a track "
          "file of "
          "at least two points in track0"}},
        {"a comment in a point file",
         [&] { writeOwn(P, "; the target\n1\n120 240 0 40\n"); },
         {"MOD/data/points/fix.pts:1: \"; the target\" is not a number, expected numbers only (no comments "
          "or "
          "words)"}},
        {"a rush longer than the track",
         [&] {
             // Both ends of the range are raised, so every start speed is too fast: the report
             // gives a rush of 720 units on a track of 80 points times 8, or 640.
             replaceLine(S, 8, "VelocityStartMin=9");
             replaceLine(S, 9, "VelocityStartMax=9");
         },
         {"MOD/data/strategy.ini:9: level 0 is lost before the first shot: the entry rush carries the chain "
          "720 "
          "units along a 640-unit track, expected the rush to end at least 64 units short of the shell"}},
        {"a target off the track",
         [&] { writeOwn(P, "1\n320 100 0 40\n"); },
         {"MOD/data/points/fix.pts:2: target 0 at (320, 100) never meets the preview's marker on level 0, "
          "expected "
          "a point within 20 pixels of a visible stretch of track"}},
        {"no targets",
         [&] { replaceLine(S, 15, ""); },
         {"MOD/data/strategy.ini:4: level 0 has no target bubbles and would be won at once, expected "
          "puzzlepoint= naming a point file of targets",
          "MOD/data/points/fix.pts: warning: the game never reads this file: no key names it and it replaces "
          "no "
          "file of the game, expected a file named where the game looks"}},
        {"a boss that never attacks",
         [&] {
             // Keeps the targets and adds the boss on a second line, so the level does not also
             // fail for having none.
             replaceLine(S, 15, "puzzlepoint=data/points/fix.pts\nboss=data/boss/fix.ini");
             writeOwn(mod + "data/boss/fix.ini",
                      "[properties]\ntrack=data/boss/boss1.trk\nPeriodAttack=0\n[move]\n"
                      "name=data/boss/puffer_move.tga\n");
         },
         {"MOD/data/boss/fix.ini:3: PeriodAttack=0 is out of range, expected a multiple of 25 from 25 to "
          "600000 "
          "ms"}},
        // Adventure level 9's gun stands at (320, 400) and its shell at (102, 224)-(182, 304); paths run y
        // up.
        {"a boss over the gun",
         [&] { writeBossPath(mod, "3 4\n300 90\n304 90\n308 90\n"); },
         {"MOD/data/boss/boss1.trk:2: the boss of level 9 swims over the gun at (300, 390), expected its box "
          "to keep 48 pixels from the gun"}},
        {"a boss over the shell",
         [&] { writeBossPath(mod, "3 4\n60 220\n64 220\n68 220\n"); },
         {"MOD/data/boss/boss1.trk:3: the boss of level 9 swims over the shell of track 0 at (66, 260), "
          "expected its box clear of the shell"}},
        {"a boss under the heads-up display",
         [&] { writeBossPath(mod, "3 4\n500 50\n504 50\n508 50\n"); },
         {"MOD/data/boss/boss1.trk:2: warning: the boss of level 9 swims under the heads-up display at (500, "
          "430), expected its box within x 0 to 640 and y 44 to 444"}},
        {"a puzzle without shots",
         [&] {
             std::string text = testsupport::readFile(S);
             text.replace(text.find("puzzlepoint=data/points/fix.pts"), 31, "nShot=1");
             writeOwn(mod + "data/puzzle.ini", text);
         },
         {"MOD/data/puzzle.ini:15: level 0 has nShot 1: loading the gun takes one shot and leaves none, "
          "expected "
          "nShot of at least 2"}},
        {"a folder where the game reads a file",
         [&] { fs::create_directories(mod + "data/hero.ini"); },
         {"MOD/data/hero.ini: is a folder where the game reads the file data/hero.ini, so the game reads no "
          "data/hero.ini at all (not the game's copy), expected a file"}},
        {"a pipe where the game reads a file",
         [&] { ASSERT_EQ(mkfifo((mod + "data/exit.ini").c_str(), 0644), 0); },
         {"MOD/data/exit.ini: cannot be read (not a regular file), so the game reads no data/exit.ini at all "
          "(not "
          "the game's copy), expected a regular file it may read"}},
        {"a file nothing reads",
         [&] { writeOwn(mod + "data/tracks/spare.trk", "2 8\n0 0\n8 0\n"); },
         {"MOD/data/tracks/spare.trk: warning: the game never reads this file: no key names it and it "
          "replaces "
          "no file of the game, expected a file named where the game looks"}},
    };
    for (const Case& c : cases) {
        // Made anew for each case and gone before the next, so changes do not add up and two mods
        // never compete for the one working directory and mod folder.
        ModOverThePack pack;
        ASSERT_TRUE(pack.ok());
        mod = pack.path("");
        // Must be set before breakIt runs, because the cases read these strings only then.
        S = pack.path("data/strategy.ini");
        T = pack.path("data/tracks/fix.trk");
        P = pack.path("data/points/fix.pts");
        // An ASSERT inside a case leaves only its lambda, so the comparison below still runs.
        c.breakIt();
        std::vector<std::string> expected = c.expected;
        // The table lists lines in reading order, but lint() sorts them: in the step of 0 case,
        // strategy.ini comes before tracks/fix.trk. The table is const, so a copy is sorted.
        std::sort(expected.begin(), expected.end());
        // Compares the whole report, so an additional problem fails the case just as a missing one
        // does.
        EXPECT_EQ(pack.lint(), joined(expected)) << c.what;
    }
}
