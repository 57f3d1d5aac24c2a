#include <gtest/gtest.h>

#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <map>
#include <set>
#include <string>

#include "config/ini.h"
#include "support/test_support.h"

using testsupport::readFile;
using testsupport::ScratchDir;
using testsupport::writeFile;

namespace {

class IniTest : public ::testing::Test {
  protected:
    void SetUp() override { iniFreeAll(); }
    void TearDown() override { iniFreeAll(); }
    ScratchDir dir;
};

// Lines that test every rule of reading: blanks, case, repeats, odd headers.
const char* const kRules =
    "top=before\r\n"
    "[Main]\r\n"
    "key = value \r\n"
    "eq==3\r\n"
    "xs=1\r\n"
    "x=2\r\n"
    "  indented\t=\tyes\n"
    "\n\n"
    "dup=first\r"
    "dup=second\r\n"
    "[ main ]\r\n"
    "spaced=1\r\n"
    "[other] trailing junk\r\n"
    "k=v\r\n"
    "[third][x=1\r\n"
    "y=2\r\n"
    "[main]\r\n"
    "late=1\r\n";

TEST_F(IniTest, ReadRules) {
    writeFile("a.ini", kRules);
    struct Case {
        const char* section;
        const char* key;
        const char* value;
    } cases[] = {
        {"main", "key", "value "},  // leading blanks go, trailing stay
        {"MAIN", "KEY", "value "},  // names ignore case
        {"main", "eq", "3"},        // every '=' after the key is skipped
        {"main", "x", "2"},         // "x" does not match "xs"
        {"main", "indented", "yes"},
        {"main", "dup", "first"},  // first occurrence wins; CR-only line ends work
        {"main", "late", ""},      // only the first [main] is searched
        {"main", "spaced", ""},    // "[ main ]" is not [main]
        {"main", "top", ""},       // keys before any header belong to no section
        {"other", "k", "v"},       // anything after ']' is ignored
        {"third", "y", "2"},       // even text that starts like a header
        {"third", "x", ""},        // is not a key
        {"missing", "k", ""},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(iniGetString("a.ini", c.section, c.key), c.value) << c.section << "/" << c.key;
    EXPECT_EQ(iniGetInt("a.ini", "main", "x"), 2);
    EXPECT_EQ(iniGetInt("a.ini", "main", "key"), 0);
    EXPECT_EQ(iniGetInt("a.ini", "main", "nothing"), 0);
    EXPECT_STREQ(iniGetGlobalString("a.ini", "top"), "before");
}

TEST_F(IniTest, EveryValueIsVisitedAsTheLookupsReadIt) {
    writeFile("a.ini", kRules);
    std::string bytes = readFile("a.ini");
    std::set<std::string> seen;
    std::map<std::string, int> lines;
    int visited = 0;
    iniEachValue(reinterpret_cast<const uint8_t*>(bytes.data()), int32_t(bytes.size()),
                 [&](const char* section, const char* key, const char* value, int line) {
                     std::string id = std::string(section) + "/" + key;
                     for (char& c : id) c = char(toupper(c));
                     lines.emplace(id, line);
                     if (!seen.insert(id).second) return;  // a repeat: the lookup finds the first
                     ++visited;
                     const char* found =
                         *section ? iniGetString("a.ini", section, key) : iniGetGlobalString("a.ini", key);
                     EXPECT_STREQ(found, value) << section << "/" << key;
                 });
    EXPECT_EQ(visited, 10);
    EXPECT_FALSE(seen.count("MAIN/LATE"));  // in the second [main], which no lookup reaches
    EXPECT_EQ(lines["MAIN/XS"], 5);
    EXPECT_EQ(lines["OTHER/K"], 15);  // a lone CR ends a line too
}

// A section is found by its header's name up to any ']' of that line, first header in the file first,
// whether the name holds a ']' or not.
TEST_F(IniTest, SectionNamesMatchUpToABracket) {
    writeFile("h.ini",
              "[a]b]\r\nk=1\r\n"
              "[A]\r\nk=2\r\n"
              "[]\r\nk=3\r\n"
              "[open\r\nk=4\r\n"
              "[x] [y]\r\nk=5\r\n"
              "  [Indented]\r\nk=6\r\n");
    struct Case {
        const char* section;
        const char* value;
    } cases[] = {
        {"a", "1"}, {"a]b", "1"},   {"A]B", "1"}, {"", "3"},         {"open", ""},
        {"x", "5"}, {"x] [y", "5"}, {"y", ""},    {"indented", "6"}, {"b", ""},
    };
    for (const Case& c : cases) EXPECT_STREQ(iniGetString("h.ini", c.section, "k"), c.value) << c.section;
    // A key added to a section found this way goes under the same header.
    ASSERT_EQ(iniSetString("h.ini", "A]b", "n", "7"), 1);
    iniFreeAll();
    EXPECT_STREQ(iniGetString("h.ini", "a", "n"), "7");
}

TEST_F(IniTest, NumbersConvertLikeTheCLibrary) {
    // Beyond what atoi and atof define (overflow, NaN, infinities) the value reads as missing: 0.
    struct Case {
        const char* text;
        int32_t asInt;
        double asFloat;
    } cases[] = {
        {"-12abc", -12, -12.0},
        {"  7", 7, 7.0},
        {"2.5e1x", 2, 25.0},
        {"junk", 0, 0.0},
        {"2147483647", INT32_MAX, 2147483647.0},
        {"-2147483648", INT32_MIN, -2147483648.0},
        {"2147483648", 0, 2147483648.0},
        {"-99999999999999999999", 0, -1e20},
        {"nan", 0, 0.0},
        {"-inf", 0, 0.0},
        {"1e999", 1, 0.0},
        {"1e-999", 1, 0.0},
    };
    for (const Case& c : cases) {
        iniFreeAll();
        writeFile("n.ini", std::string("[n]\r\nv=") + c.text + "\r\n");
        EXPECT_EQ(iniGetInt("n.ini", "n", "v"), c.asInt) << c.text;
        EXPECT_DOUBLE_EQ(iniGetFloat("n.ini", "n", "v"), c.asFloat) << c.text;
    }
    writeFile("r.ini", "[r]\r\nin=5\r\nout=11\r\nf=0.5\r\nnan=nan\r\n");
    EXPECT_EQ(iniGetIntIn("r.ini", "r", "in", 0, 10, -1), 5);
    EXPECT_EQ(iniGetIntIn("r.ini", "r", "out", 0, 10, -1), -1);
    EXPECT_EQ(iniGetIntIn("r.ini", "r", "missing", 0, 10, 3), 3);
    EXPECT_DOUBLE_EQ(iniGetFloatIn("r.ini", "r", "f", 0, 1, 2), 0.5);
    EXPECT_DOUBLE_EQ(iniGetFloatIn("r.ini", "r", "nan", 0, 1, 2), 2.0);
}

TEST_F(IniTest, WriteRules) {
    // A new key goes directly under its header; a replaced value keeps its place and eats blank lines.
    writeFile("w.ini", "[a]\r\nfirst=1\r\nsecond=2\r\n\r\n\r\n    third=3\r\n[b]\r\nz=9\r\n");
    iniSetString("w.ini", "a", "new", "n");
    iniSetString("w.ini", "a", "second", "22");
    iniSetInt("w.ini", "c", "num", -5);
    EXPECT_EQ(readFile("w.ini"),
              "[a]\r\nnew=n\r\nfirst=1\r\nsecond=22\r\nthird=3\r\n[b]\r\nz=9\r\n[c]\r\nnum=-5\r\n");
    EXPECT_STREQ(iniGetString("w.ini", "a", "second"), "22");
}

TEST_F(IniTest, SeveralValuesGoInOneRewriteOrNotAtAll) {
    writeFile("s.ini", "[main]\r\nx=1\r\n[other]\r\ny=2\r\n");
    EXPECT_EQ(iniSetValues("s.ini", "main", {{"x", 10}, {"name", "Bo"}, {"w", int32_t(-3)}}), 1);
    EXPECT_EQ(readFile("s.ini"), "[main]\r\nw=-3\r\nname=Bo\r\nx=10\r\n[other]\r\ny=2\r\n");
    // One value too long for a line: the others are not written either, on disk or in the cache.
    std::string huge(2000, 'h');
    EXPECT_EQ(iniSetValues("s.ini", "new", {{"a", "1"}, {"b", huge.c_str()}}), 0);
    EXPECT_EQ(iniSetValues("s.ini", "main", {{"x", 11}, {"b", huge.c_str()}}), 0);
    EXPECT_STREQ(iniGetString("s.ini", "new", "a"), "");
    EXPECT_EQ(iniGetInt("s.ini", "main", "x"), 10);
    iniSetString("s.ini", "other", "y", "3");
    EXPECT_EQ(readFile("s.ini"), "[main]\r\nw=-3\r\nname=Bo\r\nx=10\r\n[other]\r\ny=3\r\n");
}

TEST_F(IniTest, WritingAMissingFileCreatesIt) {
    iniSetString("new.ini", "section", "key", "value");
    EXPECT_EQ(readFile("new.ini"), "[section]\r\nkey=value\r\n");
}

TEST_F(IniTest, SectionAppendedAfterATextWithoutFinalLineBreakCanBeFoundAgain) {
    writeFile("h.ini", "[a]\r\nk=1");
    iniSetString("h.ini", "b", "x", "2");
    EXPECT_STREQ(iniGetString("h.ini", "b", "x"), "2");
    EXPECT_EQ(readFile("h.ini"), "[a]\r\nk=1\r\n[b]\r\nx=2\r\n");
}

TEST_F(IniTest, KeyAddedUnderAnyHeaderLineCanBeFoundAgain) {
    struct Case {
        const char* text;
        const char* written;
    } cases[] = {
        {"[a]", "[a]\r\nk=v\r\n"},
        {"[a] notes", "[a] notes\r\nk=v\r\n"},
        {"[b]\r\nz=1\r\n[a]x", "[b]\r\nz=1\r\n[a]x\r\nk=v\r\n"},
        // text after the ']' that starts like a header is still the header line's, not the section's end
        {"[a][x\nold=1", "[a][x\nk=v\r\nold=1"},
    };
    for (const Case& c : cases) {
        writeFile("h.ini", c.text);
        iniFreeAll();
        EXPECT_EQ(iniSetString("h.ini", "a", "k", "v"), 1);
        EXPECT_EQ(readFile("h.ini"), c.written) << c.text;
        iniFreeAll();
        EXPECT_STREQ(iniGetString("h.ini", "a", "k"), "v") << c.text;
    }
}

TEST_F(IniTest, CacheKeepsTwoFiles) {
    writeFile("1.ini", "[s]\r\nk=one\r\n");
    writeFile("2.ini", "[s]\r\nk=two\r\n");
    writeFile("3.ini", "[s]\r\nk=three\r\n");
    EXPECT_STREQ(iniGetString("1.ini", "s", "k"), "one");
    EXPECT_STREQ(iniGetString("2.ini", "s", "k"), "two");
    writeFile("2.ini", "[s]\r\nk=changed\r\n");
    EXPECT_STREQ(iniGetString("2.ini", "s", "k"), "two");  // still cached
    EXPECT_STREQ(iniGetString("3.ini", "s", "k"), "three");
    writeFile("1.ini", "[s]\r\nk=reloaded\r\n");
    EXPECT_STREQ(iniGetString("1.ini", "s", "k"), "reloaded");  // pushed out, read from disk again
    // An empty path holds no entry: 1.ini and 3.ini stay cached.
    writeFile("1.ini", "[s]\r\nk=changed\r\n");
    EXPECT_STREQ(iniGetString("", "s", "k"), "");
    iniSetString("", "s", "k", "v");
    EXPECT_STREQ(iniGetString("1.ini", "s", "k"), "reloaded");
}

TEST_F(IniTest, ListingRefreshesTheCachedCopyInsteadOfAddingASecond) {
    writeFile("k.ini", "[s]\r\nk=old\r\n");
    writeFile("other.ini", "[s]\r\n");
    char out[64];
    EXPECT_STREQ(iniGetString("k.ini", "s", "k"), "old");
    iniListSections("k.ini", out, sizeof out);
    iniSetString("k.ini", "s", "k", "new");
    EXPECT_STREQ(iniGetString("other.ini", "s", "x"), "");
    EXPECT_STREQ(iniGetString("k.ini", "s", "k"), "new");
    iniSetString("k.ini", "s", "k2", "x");
    EXPECT_EQ(readFile("k.ini"), "[s]\r\nk2=x\r\nk=new\r\n");
    // A listing after the file changed on disk, then reads: the values match the listing.
    writeFile("k.ini", "[t]\r\nk=fresh\r\n");
    iniListSections("k.ini", out, sizeof out);
    EXPECT_STREQ(out, "t");
    EXPECT_STREQ(iniGetString("k.ini", "t", "k"), "fresh");
    // The listed file becomes the newest: the next new file pushes the other one out, not this one.
    EXPECT_STREQ(iniGetString("x.ini", "s", "x"), "");  // k.ini is the older entry now
    iniListSections("k.ini", out, sizeof out);
    writeFile("k.ini", "[t]\r\nk=later\r\n");
    EXPECT_STREQ(iniGetString("y.ini", "s", "x"), "");
    EXPECT_STREQ(iniGetString("k.ini", "t", "k"), "fresh");  // still cached
}

TEST_F(IniTest, ListSectionsAlwaysReloads) {
    writeFile("l.ini", "[one]\r\nk=1\r\n[two]x\r\n");
    char out[64];
    iniListSections("l.ini", out, sizeof out);
    EXPECT_STREQ(out, "one");
    EXPECT_STREQ(out + 4, "two");
    EXPECT_EQ(out[8], 0);
    writeFile("l.ini", "[three]\r\n");
    iniListSections("l.ini", out, sizeof out);
    EXPECT_STREQ(out, "three");
    EXPECT_EQ(out[6], 0);
    iniListSections("missing.ini", out, sizeof out);
    EXPECT_EQ(out[0], 0);
}

TEST_F(IniTest, LongValues) {
    std::string v255(255, 'v');
    iniSetString("v.ini", "s", "k", v255.c_str());
    EXPECT_EQ(std::string(iniGetString("v.ini", "s", "k")), v255);
    std::string v300(300, 'w');
    writeFile("v2.ini", "[s]\r\nk=" + v300 + "\r\n");
    EXPECT_EQ(std::string(iniGetString("v2.ini", "s", "k")), v300.substr(0, 255));
    // A line that does not fit the write buffer is refused rather than cut.
    std::string huge(2000, 'h');
    iniSetString("v.ini", "s", "k", huge.c_str());
    EXPECT_EQ(std::string(iniGetString("v.ini", "s", "k")), v255);
    // Refused in a new section: not even the header stays behind.
    iniSetString("v.ini", "b", "k", huge.c_str());
    iniSetString("v.ini", "s", "k", "short");
    EXPECT_EQ(readFile("v.ini"), "[s]\r\nk=short\r\n");
}

TEST_F(IniTest, LongSectionNamesAndOverLongPaths) {
    std::string section(400, 's');
    iniSetString("l.ini", section.c_str(), "k", "v");
    EXPECT_STREQ(iniGetString("l.ini", section.c_str(), "k"), "v");
    EXPECT_EQ(readFile("l.ini"), "[" + section + "]\r\nk=v\r\n");
    // A path the cache cannot hold is refused: a cut path would name another file.
    std::string cut(255, 'p');
    std::string path = cut + ".ini";
    iniSetString(path.c_str(), "s", "k", "v");
    EXPECT_STREQ(iniGetString(path.c_str(), "s", "k"), "");
    EXPECT_FALSE(testsupport::fileExists(cut));
}

TEST_F(IniTest, BadInputReadsAsMissing) {
    std::string junk(1 << 20, '\0');
    for (size_t i = 0; i < junk.size(); ++i) junk[i] = char((i * 2654435761u) >> 13);
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"nul bytes", std::string("[s]\0k\0=\0v\r\n", 11)},
        {"no final break", "[s]\r\nk=v"},
        {"header without bracket", "[s\r\nk=v\r\n"},
        {"only bracket", "["},
        {"junk", junk},
    };
    for (const Case& c : cases) {
        iniFreeAll();
        writeFile("bad.ini", c.bytes);
        std::string v = iniGetString("bad.ini", "s", "k");
        EXPECT_LE(v.size(), 255u) << c.name;
        char list[4096];
        iniListSections("bad.ini", list, sizeof list);
        iniSetString("bad.ini", "s", "k", "fixed");
        EXPECT_STREQ(iniGetString("bad.ini", "s", "k"), "fixed") << c.name;
    }
    EXPECT_STREQ(iniGetString("nul.ini", "s", "k"), "");
    writeFile("nul2.ini", std::string("[s]\r\nk\0=\0v\r\n", 12));
    EXPECT_STREQ(iniGetString("nul2.ini", "s", "k"), "v");  // zero bytes around '=' are padding
}

// A score table grown without bound is read up to its last whole line within 1 MiB: what a table holds
// stands at its start, and the start of the game no longer waits on the rest.
TEST_F(IniTest, AFileBeyondAMebibyteIsReadOnlyThatFar) {
    std::string big = "[0]\r\n0=500\r\n0s=Ann\r\n";
    while (big.size() < (3u << 20) / 2) big += "; a line the score table never needed\r\n";
    big += "[late]\r\nk=1\r\n";
    writeFile("player.ini", big);
    EXPECT_EQ(iniGetInt("player.ini", "0", "0"), 500);
    EXPECT_STREQ(iniGetString("player.ini", "0", "0s"), "Ann");
    EXPECT_STREQ(iniGetString("player.ini", "late", "k"), "") << "beyond the part read";
    ASSERT_EQ(iniSetInt("player.ini", "0", "1", 400), 1);
    const std::string saved = readFile("player.ini");
    EXPECT_LE(saved.size(), (1u << 20) + 16);
    EXPECT_EQ(saved.substr(saved.size() - 2), "\r\n") << "cut at a line's end";
    iniFreeAll();
    EXPECT_EQ(iniGetInt("player.ini", "0", "1"), 400);
}

TEST_F(IniTest, FailedFlushKeepsTheOldFileAndTheChangeInCache) {
    writeFile("ro/r.ini", "[s]\r\nk=old\r\n");
    ASSERT_EQ(system("chmod 555 ro"), 0);
    iniSetString("ro/r.ini", "s", "k", "new");
    EXPECT_STREQ(iniGetString("ro/r.ini", "s", "k"), "new");
    if (geteuid() != 0) {
        EXPECT_EQ(readFile("ro/r.ini"), "[s]\r\nk=old\r\n");
    }
    ASSERT_EQ(system("chmod 755 ro"), 0);
}

}  // namespace
