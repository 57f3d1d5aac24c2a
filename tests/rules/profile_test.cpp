/*
 * Checks how player profiles are stored, repaired, created, deleted and saved, mostly by comparing
 * raw bytes of profile.dat and keys of game.ini. The code under test works on globals: a table of
 * records, a working copy of the current player, a count and an index. A typical test writes both
 * files by hand, clears the globals, loads, and then compares memory and disk with the expected
 * result. Clearing before a load matters, because otherwise leftovers in memory or the ini cache
 * could hide what the files really say. Two tests fork a child to make a save fail or die half-way
 * while the parent inspects the files.
 */
#include "rules/profile.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/log.h"
#include "config/ini.h"
#include "rules/profiledump.h"
#include "support/test_support.h"

using testsupport::fileExists;
using testsupport::readFile;
using testsupport::ScratchDir;
using testsupport::writeFile;

namespace {

// Record 0 of a first start for the name "Ann", byte for byte.
const uint8_t kAnnDefaults[160] = {
    0x41, 0x6E, 0x6E, 0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0, 0,  //
    3,    0,    0,    0,    3,    0,    0,    0,    3,    0,    0,    0,    3,    0,    0, 0,  //
    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0, 0,  //
    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0, 0,  //
    0,    0,    0,    0,    1,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0, 0,  //
    0x33, 0x33, 0x33, 0x3F, 0xCD, 0xCC, 0x4C, 0x3F, 0x9A, 0x99, 0x19, 0x3F, 0,    0,    0, 0,  //
    2,    0,    0,    0,    3,    0,    0,    0,    0,    0,    0,    0,    0x88, 0x13, 0, 0,  //
    0,    0,    0,    0,    0xB8, 0x0B, 0,    0,    0x60, 0,    0,    0,    0x15, 0,    0, 0,  //
    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0x90, 0,    0, 0,  //
    1,    0,    0,    0,    1,    0,    0,    0,    1,    0,    0,    0,    1,    0,    0, 0,  //
};

// The volumes the sound was last told to follow, as the game hands them to its sound levels.
float followedSound = -1, followedMusic = -1;

// The profile code keeps its state in globals, so each test has to begin and end with them zeroed.
// The helpers are static because they touch only those globals and the files, not the fixture
// object.
class ProfileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        clearAll();
        // The lambda captures nothing, so it can be passed as a plain function. The two values it
        // sets outlive a test, and a test that must see no call has to preset them itself.
        profileFollowVolumes([](float sound, float music) { followedSound = sound, followedMusic = music; });
    }
    void TearDown() override {
        // The log is closed here because the members, dir among them, are destroyed only after
        // TearDown has returned.
        logClose();
        clearAll();
        profileFollowVolumes(nullptr);
    }
    // Forgets memory only: the ini cache, the working copy, the table, the index and the count.
    // The files stay, so a load that follows depends on what is on disk.
    static void clearAll() {
        iniFreeAll();
        memset(&profile, 0, sizeof profile);
        memset(&profileTable, 0, sizeof profileTable);
        iCurrentUser = 0;
        iAll_Users = 0;
    }

    // A valid record with the defaults, as a first start writes it.
    static Profile named(const char* name) {
        // profileReset fills the global working copy, so the record is built there and the old
        // contents are put back. This lets a test call the helper in the middle of other work
        // without losing the current player. The name goes in before the reset, which keeps it.
        Profile saved = profile;
        memset(&profile, 0, sizeof profile);
        snprintf(profile.name, sizeof profile.name, "%s", name);
        profileReset();
        Profile p = profile;
        profile = saved;
        return p;
    }

    // The file is the memory image of the whole table: 16 records of 160 bytes, 2560 in total.
    // Records not given stay zero and read as free. The vector may hold at most kProfileCount
    // entries.
    static void writeTable(const std::vector<Profile>& records) {
        ProfileTable t{};
        for (size_t i = 0; i < records.size(); ++i) t.records[i] = records[i];
        writeFile("profile.dat", std::string(reinterpret_cast<const char*>(&t), sizeof t));
    }

    // Writes the text directly, past the ini cache, so the new keys count only after iniFreeAll,
    // which loadFresh reaches through clearAll.
    static void writeKeys(int current, int count) {
        writeFile("game.ini", "[main]\r\niCurrentUser=" + std::to_string(current) +
                                  "\r\niAll_Users=" + std::to_string(count) + "\r\n");
    }

    // Loads as a fresh start would: nothing cached from an earlier run.
    static void loadFresh() {
        clearAll();
        profilesLoad();
    }

    // The bytes can be compared directly with profile.dat, since the file has the same layout as
    // the table in memory.
    static std::string tableBytes() {
        return std::string(reinterpret_cast<const char*>(&profileTable), sizeof profileTable);
    }

    ScratchDir dir;
};

TEST_F(ProfileTest, FirstStartWritesTheDefaultRecordByteForByte) {
    // 0.1 is neither default volume (0.8 and 0.6), so an unwanted call during the load would show.
    followedSound = followedMusic = 0.1f;
    profilesLoad();
    EXPECT_FLOAT_EQ(followedSound, 0.1f) << "no player yet: the levels stay as they are";
    EXPECT_EQ(iAll_Users, 0);
    EXPECT_EQ(iCurrentUser, 0);
    EXPECT_EQ(profile.name[0], 0);
    EXPECT_EQ(profile.upgrades[12], 144) << "a nameless first-start profile still has its upgrade slots";

    // The name entry writes the named working copy into the table, then creates it.
    strcpy(profile.name, "Ann");
    // With no players yet the count is 0, so this fills record 0, the first free one.
    profileTable.records[iAll_Users] = profile;
    ASSERT_EQ(profileCreate(), 1);

    std::string file = readFile("profile.dat");
    ASSERT_EQ(file.size(), 2560u);
    // The first 160 bytes are Ann's record; the other 15 records, 15 * 160 = 2400 bytes, must be
    // zero. The exact text of game.ini below also fixes the order of the keys and the CRLF line
    // ends.
    EXPECT_EQ(0, memcmp(file.data(), kAnnDefaults, 160));
    EXPECT_TRUE(file.substr(160) == std::string(2400, '\0'));
    EXPECT_EQ(readFile("game.ini"), "[main]\r\niAll_Users=1\r\niCurrentUser=0\r\n");
    EXPECT_FLOAT_EQ(followedSound, 0.8f);
    EXPECT_FLOAT_EQ(followedMusic, 0.6f);
}

TEST_F(ProfileTest, ResetKeepsTheNameAndRestoresEveryDefault) {
    // The fill pattern makes a field that the reset forgets stand out in the comparison.
    memset(&profile, 0x5A, sizeof profile);
    strcpy(profile.name, "Ann");
    // "Ann" and its terminator take 4 bytes. The reset leaves the name alone, so the rest of the
    // field must be zeroed here or the pattern would fail the comparison.
    memset(profile.name + 4, 0, sizeof profile.name - 4);
    profileReset();
    EXPECT_EQ(0, memcmp(&profile, kAnnDefaults, 160));
}

// Each case damages one field of a stored record; the load must give the repaired value.
struct RepairCase {
    const char* what;
    // Run on two records in each case, the current player's and another one's.
    std::function<void(Profile&)> damage;
    // Compares floats exactly, since a value in range must come back unchanged and a repaired one
    // must be the very constant.
    std::function<bool(const Profile&)> repaired;
};

TEST_F(ProfileTest, LoadBringsEveryFieldIntoRange) {
    // Values on a limit are paired with values just past it, to pin whether the limit itself is
    // allowed. NaN has its own cases because it compares false with every number, so a test for
    // too small or too large alone would let it through. The cap in the last case is the stored
    // form of level 40 for kind 7: 96 + 40 * 16 = 736, written as 16 * (40 + 6).
    const RepairCase cases[] = {
        {"mode 7 becomes 0, difficulty kept", [](Profile& p) { p.mode = 7, p.difficulty = 2; },
         [](const Profile& p) { return p.mode == 0 && p.difficulty == 2; }},
        {"sensitivity 0.5 stays", [](Profile& p) { p.sensitivity = 0.5f; },
         [](const Profile& p) { return p.sensitivity == 0.5f; }},
        {"sensitivity 1.5 stays", [](Profile& p) { p.sensitivity = 1.5f; },
         [](const Profile& p) { return p.sensitivity == 1.5f; }},
        {"sensitivity 1.6 becomes 0.7", [](Profile& p) { p.sensitivity = 1.6f; },
         [](const Profile& p) { return p.sensitivity == 0.7f; }},
        {"sensitivity NaN becomes 0.7", [](Profile& p) { p.sensitivity = NAN; },
         [](const Profile& p) { return p.sensitivity == 0.7f; }},
        {"difficulty 4 becomes 1", [](Profile& p) { p.difficulty = 4; },
         [](const Profile& p) { return p.difficulty == 1; }},
        {"difficulty 3 stays", [](Profile& p) { p.difficulty = 3; },
         [](const Profile& p) { return p.difficulty == 3; }},
        {"pearl style -1 becomes 0", [](Profile& p) { p.pearlStyle = -1; },
         [](const Profile& p) { return p.pearlStyle == 0; }},
        {"volumes NaN and 7 become default and 1", [](Profile& p) { p.soundVolume = NAN, p.musicVolume = 7; },
         [](const Profile& p) { return p.soundVolume == 0.8f && p.musicVolume == 1.0f; }},
        {"level reached 41 and -3 become 40 and 0",
         [](Profile& p) { p.levelReached[1] = 41, p.levelReached[2] = -3; },
         [](const Profile& p) { return p.levelReached[1] == 40 && p.levelReached[2] == 0; }},
        {"lives -1 stays, -500 becomes -1", [](Profile& p) { p.lives[0] = -1, p.lives[3] = -500; },
         [](const Profile& p) { return p.lives[0] == -1 && p.lives[3] == -1; }},
        {"score near overflow is capped", [](Profile& p) { p.score[0] = INT32_MAX, p.bestScore = -9; },
         [](const Profile& p) { return p.score[0] < INT32_MAX / 2 && p.bestScore == 0; }},
        {"slot 12 zero sets the upgrades up (stars 0)",
         [](Profile& p) { memset(p.upgrades, 0, sizeof p.upgrades), p.upgrades[kStarsSlot] = 50; },
         [](const Profile& p) {
             // A zero in slot 12 marks upgrades that were never set up, so the base values are
             // filled in rather than the zeros kept.
             return p.upgrades[12] == 144 && p.upgrades[7] == 96 && p.upgrades[11] == 0;
         }},
        {"negative stars become 0", [](Profile& p) { p.upgrades[kStarsSlot] = -4; },
         [](const Profile& p) { return p.upgrades[kStarsSlot] == 0; }},
        {"bought levels stay", [](Profile& p) { p.upgrades[4] = 9000, p.upgrades[8] = 63; },
         [](const Profile& p) { return p.upgrades[4] == 9000 && p.upgrades[8] == 63; }},
        {"absurd upgrade levels are capped",
         [](Profile& p) { p.upgrades[7] = INT32_MAX, p.upgrades[6] = INT32_MIN; },
         [](const Profile& p) { return p.upgrades[7] == 16 * (40 + 6) && p.upgrades[6] == 3000; }},
    };
    for (const RepairCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The damaged record comes first and the current player second, at index 1. The load must
        // repair the whole table, not just the record it copies out as current.
        Profile other = named("Bo");
        c.damage(other);
        Profile current = named("Cy");
        c.damage(current);
        writeTable({other, current});
        writeKeys(1, 2);
        loadFresh();
        EXPECT_TRUE(c.repaired(profile)) << "the current profile";
        EXPECT_TRUE(c.repaired(profileTable.records[0])) << "a record the player list may switch to";
        // The name shows that index 1 was followed and that repairing the numbers left the player
        // in place.
        EXPECT_STREQ(profile.name, "Cy");
    }
    // The last case leaves the volumes alone, so the last load must have passed on the defaults,
    // replacing the 1.0 of the earlier volume case.
    EXPECT_FLOAT_EQ(followedSound, 0.8f);
    EXPECT_FLOAT_EQ(followedMusic, 0.6f);
}

// game.ini and profile.dat are written one after the other, and either may be edited or lost: the table
// decides which players exist, the current index follows its record or falls back to the first.
TEST_F(ProfileTest, InconsistentCountAndIndexAreBroughtIntoRange) {
    struct Case {
        const char* what;
        const char* keys;                // game.ini text, or null for none
        std::vector<const char*> names;  // records on disk; "" is a free record
        // Expected after the load, and again in game.ini after the first save.
        int count, current;
        const char* currentName;
    };
    // In the gap case C sits at index 2 behind a free record; closing the gap moves it to 1, and
    // the index moves with it so the same player stays current. An index with no record behind it
    // falls back to 0. With no players at all, a stored -1 is kept, while missing keys give 0.
    const Case cases[] = {
        {"first start", nullptr, {}, 0, 0, ""},
        {"game.ini lost", nullptr, {"Ann", "Bo"}, 2, 0, "Ann"},
        {"index beyond the count (player list's empty row)",
         "iCurrentUser=5\r\niAll_Users=3",
         {"A", "B", "C"},
         3,
         0,
         "A"},
        {"count larger than the table", "iCurrentUser=1\r\niAll_Users=5", {"A", "B"}, 2, 1, "B"},
        {"negative and huge", "iCurrentUser=-7\r\niAll_Users=99", {"A", "B"}, 2, 0, "A"},
        {"count smaller than the table", "iCurrentUser=0\r\niAll_Users=1", {"A", "B", "C"}, 3, 0, "A"},
        {"a gap closes, the index follows", "iCurrentUser=2\r\niAll_Users=3", {"A", "", "C"}, 2, 1, "C"},
        {"all profiles deleted", "iCurrentUser=-1\r\niAll_Users=0", {}, 0, -1, ""},
        {"sixteen load normally",
         "iCurrentUser=15\r\niAll_Users=16",
         {"p0", "p1", "p2", "p3", "p4", "p5", "p6", "p7", "p8", "p9", "pA", "pB", "pC", "pD", "pE", "pF"},
         16,
         15,
         "pF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both files of the previous case must go, because a case without keys or records means
        // that the file does not exist.
        unlink("game.ini");
        unlink("profile.dat");
        if (c.keys) writeFile("game.ini", std::string("[main]\r\n") + c.keys + "\r\n");
        std::vector<Profile> records;
        for (const char* n : c.names) records.push_back(*n ? named(n) : Profile{});
        // No records means no profile.dat at all, which differs from a table full of zeros.
        if (!records.empty()) writeTable(records);
        loadFresh();
        EXPECT_EQ(iAll_Users, c.count);
        EXPECT_EQ(iCurrentUser, c.current);
        EXPECT_STREQ(profile.name, c.currentName);
        // The first save keeps every player and writes consistent keys.
        std::string before = tableBytes();
        // The table was already put right by the load, so saving must write exactly those bytes.
        profilesSave();
        EXPECT_TRUE(readFile("profile.dat") == before);
        EXPECT_EQ(iniGetInt("game.ini", "main", "iAll_Users"), c.count);
        EXPECT_EQ(iniGetInt("game.ini", "main", "iCurrentUser"), c.current);
    }
}

TEST_F(ProfileTest, GarbageFilesLoadInsideTheTableAndInRange) {
    // A fixed seed gives the same bytes on every run, so a failure can be repeated.
    uint32_t seed = 12345;
    auto garbage = [&](size_t n) {
        std::string s(n, '\0');
        for (char& ch : s) {
            // A linear congruential step that wraps at 32 bits. The byte is taken from bits 16 to
            // 23, because the lowest bits of such a generator repeat after short periods.
            seed = seed * 214013u + 2531011u;
            ch = char(seed >> 16);
        }
        return s;
    };
    // Braced initialisers are evaluated left to right, so the three garbage strings draw from the
    // shared seed in a fixed order. 1000 bytes end inside the seventh record: six whole ones take
    // 960, and 40 are left.
    const std::pair<const char*, std::string> files[] = {
        {"random table", garbage(2560)},
        {"longer than the table", garbage(5000)},
        {"shorter, cut inside a record", garbage(1000)},
        {"names without a terminator", std::string(2560, 'x')},
        {"all 0xFF", std::string(2560, '\xFF')},
    };
    for (const auto& [what, bytes] : files) {
        SCOPED_TRACE(what);
        writeFile("profile.dat", bytes);
        // The keys claim a full table, so the count has to be settled by what the records hold.
        writeKeys(3, 16);
        loadFresh();
        // These two are assertions because the count bounds the record checks below.
        ASSERT_GE(iAll_Users, 0);
        ASSERT_LE(iAll_Users, kProfileCount);
        // Without players the index may be 0 or -1, so it has no range to check.
        if (iAll_Users > 0) {
            EXPECT_GE(iCurrentUser, 0);
            EXPECT_LT(iCurrentUser, iAll_Users);
        }
        static const Profile zero{};
        for (int i = 0; i < kProfileCount; ++i) {
            const Profile& p = profileTable.records[i];
            if (i >= iAll_Users) {
                // A free record must be zero throughout, not just nameless, so no garbage is
                // carried into the next save.
                EXPECT_EQ(memcmp(&p, &zero, sizeof p), 0) << "record " << i << " is free";
                continue;
            }
            EXPECT_NE(p.name[0], 0);
            // Holds only if there is a terminator inside the name field itself.
            EXPECT_LT(strlen(p.name), sizeof p.name);
            EXPECT_TRUE(p.difficulty >= 0 && p.difficulty <= 3 && p.mode >= 0 && p.mode <= 3);
            EXPECT_TRUE(p.pearlStyle >= 0 && p.pearlStyle <= 2);
            // Written as "inside the range" so that a NaN fails as well.
            EXPECT_TRUE(p.sensitivity >= 0.5f && p.sensitivity <= 1.5f);
            EXPECT_TRUE(p.soundVolume >= 0 && p.soundVolume <= 1 && p.musicVolume >= 0 && p.musicVolume <= 1);
            for (int m = 0; m < kModeCount; ++m) {
                EXPECT_TRUE(p.levelReached[m] >= 0 && p.levelReached[m] <= 40);
                EXPECT_GE(p.lives[m], -1);
            }
            EXPECT_GE(p.upgrades[kStarsSlot], 0);
        }
        // Outside adventure the levels read as 0, and the range check below would then prove
        // nothing.
        profile.mode = MODE_ADVENTURE;
        for (int kind : {1, 2, 4, 6, 7, 8, 10, 12}) {
            EXPECT_GE(upgradeLevel(kind), 0) << "kind " << kind;
            EXPECT_LE(upgradeLevel(kind), 40) << "kind " << kind;
        }
        // What was repaired is what gets saved, and it loads back unchanged.
        std::string repaired = tableBytes();
        // Loading the saved file again must change nothing, so one repair is enough and players do
        // not drift from start to start.
        profilesSave();
        loadFresh();
        EXPECT_TRUE(tableBytes() == repaired);
    }
}

// A file whose named records are not players loads as none, and is kept aside rather than overwritten by
// the next save; a table of real players, however damaged their numbers, is not.
TEST_F(ProfileTest, AFileOfNoPlayersIsKeptAsideAndLoadsAsNone) {
    uint32_t seed = 777;
    std::string garbage(2560, '\0');
    for (char& ch : garbage) {
        seed = seed * 214013u + 2531011u;
        ch = char(seed >> 16);
    }
    // Record 0 is a real player here, yet the file is still expected to be set aside as a whole.
    std::string oneBadName =
        std::string(reinterpret_cast<const char*>(kAnnDefaults), 160) + garbage.substr(160);
    // The hex escape also takes in the letter b, so the third character is the control code 0x1B.
    // The explicit length of 16 replaces the whole name field, including the zeros at which a
    // plain C string would end.
    oneBadName.replace(160, 16, "Bo\x01b\0\0\0\0\0\0\0\0\0\0\0\0", 16);
    std::string damagedNumbers(2560, '\0');
    damagedNumbers.replace(0, 160, std::string(reinterpret_cast<const char*>(kAnnDefaults), 160));
    // The eight bytes after the name are the first two life counts, which become -1. The name
    // stays readable, so the record still counts as a player.
    damagedNumbers.replace(16, 8, std::string(8, '\xFF'));
    struct Case {
        const char* what;
        std::string bytes;
        int players;  // -1: kept aside
    } cases[] = {
        {"random bytes", garbage, -1},
        {"one name with a control character", oneBadName, -1},
        {"a real player with damaged numbers", damagedNumbers, 1},
        {"names of high Latin-1 letters", std::string(2560, '\xE9'), 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A copy kept by the previous case would otherwise make the checks below pass or fail for
        // the wrong reason.
        unlink("profile.dat.bad");
        writeFile("profile.dat", c.bytes);
        writeKeys(0, 16);
        loadFresh();
        if (c.players >= 0) {
            EXPECT_EQ(iAll_Users, c.players);
            EXPECT_FALSE(fileExists("profile.dat.bad"));
            continue;
        }
        EXPECT_EQ(iAll_Users, 0);
        EXPECT_TRUE(readFile("profile.dat.bad") == c.bytes) << "kept as it was";
        // The file is moved, not copied, so the next save cannot overwrite the only original.
        EXPECT_FALSE(fileExists("profile.dat"));
        EXPECT_NE(readFile("gerr.log").find("kept as profile.dat.bad"), std::string::npos);
        // The new start saves its first player beside it.
        snprintf(profile.name, sizeof profile.name, "Cy");
        // Only the working copy carries the name this time, so creating the player must itself put
        // the record into the table.
        ASSERT_EQ(profileCreate(), 1);
        EXPECT_TRUE(readFile("profile.dat.bad") == c.bytes);
        loadFresh();
        EXPECT_EQ(iAll_Users, 1);
        EXPECT_STREQ(profileTable.records[0].name, "Cy");
    }
}

TEST_F(ProfileTest, DeleteMovesTheFollowingProfileUp) {
    struct Case {
        const char* what;
        // The state before the call: number of records, current player, and the record to delete.
        int count, current, index;
        int result, countAfter, currentAfter;
        const char* nameAfter;
    };
    // Records behind the deleted one move up. Deleting 1 of three while 1 is current leaves the
    // index at 1, which now holds p2. Deleting 0 while 2 is current lowers the index to 1, so p2
    // stays current. Deleting the last record while it is current steps back to p1, and deleting
    // the only one gives -1.
    const Case cases[] = {
        {"the middle one of three", 3, 1, 1, 1, 2, 1, "p2"},
        {"the last one", 3, 2, 2, 1, 2, 1, "p1"},
        {"the only one", 1, 0, 0, 1, 0, -1, ""},
        {"one before the current", 3, 2, 0, 1, 2, 1, "p2"},
        {"beyond the table", 3, 0, 16, 0, 3, 0, "p0"},
        {"negative", 3, 0, -1, 0, 3, 0, "p0"},
        {"a free record", 2, 0, 2, 0, 2, 0, "p0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Profile> records;
        for (int i = 0; i < c.count; ++i) records.push_back(named(("p" + std::to_string(i)).c_str()));
        writeTable(records);
        writeKeys(c.current, c.count);
        loadFresh();
        std::string before = tableBytes();
        EXPECT_EQ(profileDelete(c.index), c.result);
        EXPECT_EQ(iAll_Users, c.countAfter);
        EXPECT_EQ(iCurrentUser, c.currentAfter);
        EXPECT_STREQ(profile.name, c.nameAfter);
        // A refused index must leave the table as it was, with no record moved.
        if (!c.result) {
            EXPECT_TRUE(tableBytes() == before);
            continue;
        }
        std::string file = readFile("profile.dat");
        ASSERT_EQ(file.size(), 2560u);
        // The deletion saves by itself; the test never calls profilesSave.
        EXPECT_TRUE(file == tableBytes());
        EXPECT_TRUE(c.countAfter > 0 || file == std::string(2560, '\0')) << "the only profile leaves zeros";
        for (int i = c.countAfter; i < kProfileCount; ++i) EXPECT_EQ(profileTable.records[i].name[0], 0);
        EXPECT_EQ(iniGetInt("game.ini", "main", "iAll_Users"), c.countAfter);
        EXPECT_EQ(iniGetInt("game.ini", "main", "iCurrentUser"), c.currentAfter);
    }
}

TEST_F(ProfileTest, NoSeventeenthProfile) {
    std::vector<Profile> records;
    for (int i = 0; i < kProfileCount; ++i) records.push_back(named(("p" + std::to_string(i)).c_str()));
    writeTable(records);
    writeKeys(4, 16);
    loadFresh();
    ASSERT_EQ(iAll_Users, 16);
    std::string file = readFile("profile.dat");
    // The name is changed only in the working copy, so a refused creation must not let it reach
    // the file.
    strcpy(profile.name, "extra");
    EXPECT_EQ(profileCreate(), 0);
    EXPECT_EQ(iAll_Users, 16);
    EXPECT_EQ(iCurrentUser, 4);
    EXPECT_TRUE(readFile("profile.dat") == file);

    // Lowering the count makes room, which leaves the empty name as the only reason for the
    // refusal.
    iAll_Users = 3;
    memset(profile.name, 0, sizeof profile.name);
    EXPECT_EQ(profileCreate(), 0) << "a nameless profile would read as a free record";
}

TEST_F(ProfileTest, UpgradeEncodingsRoundTripAndFixedValuesOutsideAdventure) {
    struct Kind {
        // The slot stores the value in use rather than the level: level0 + n * perLevel in
        // adventure. The other modes use fixed, whatever was bought.
        int kind, level0, perLevel, fixed;
    };
    // For kind 7, level 3 is stored as 96 + 3 * 16 = 144, while the other modes get 112. The fixed
    // value need not match a level: kind 8 goes 21, 42, 63 but is fixed at 32.
    const Kind kinds[] = {{1, 2, 1, 2},     {2, 3, 1, 3},    {4, 5000, 2000, 5000}, {6, 3000, 2000, 3000},
                          {7, 96, 16, 112}, {8, 21, 21, 32}, {10, 0, 1, 1},         {12, 144, 16, 160}};
    profileReset();
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.kind);
        profile.mode = MODE_ADVENTURE;
        EXPECT_EQ(upgradeValue(k.kind, MODE_ADVENTURE), k.level0) << "after reset";
        for (int n = 0; n <= 10; ++n) {
            upgradeSetLevel(k.kind, n);
            EXPECT_EQ(profile.upgrades[k.kind], k.level0 + n * k.perLevel);
            EXPECT_EQ(upgradeLevel(k.kind), n);
            EXPECT_EQ(upgradeValue(k.kind, MODE_ADVENTURE), k.level0 + n * k.perLevel);
            for (int mode : {MODE_PUZZLE, MODE_STRATEGY, MODE_ENDLESS})
                EXPECT_EQ(upgradeValue(k.kind, mode), k.fixed);
        }
        // The slot still holds level 10 from the loop, so the 0 comes from the mode and not from
        // the stored value.
        profile.mode = MODE_PUZZLE;
        EXPECT_EQ(upgradeLevel(k.kind), 0) << "outside adventure every level reads 0";
    }
    // The two kinds round differently below their base. 90 / 16 is 5, and 5 - 6 gives -1, whereas
    // subtracting first, (90 - 96) / 16, would give 0.
    profile.mode = MODE_ADVENTURE;
    profile.upgrades[7] = 90;
    EXPECT_EQ(upgradeLevel(7), -1) << "90 / 16 - 6, divided first";
    profile.upgrades[4] = 4000;
    EXPECT_EQ(upgradeLevel(4), 0) << "(4000 - 5000) / 2000 truncates toward zero";

    // Some of these kinds have a slot in the array but no upgrade behind it, and others lie
    // outside the array. The snapshot shows that setting a level on them writes nowhere in it.
    int32_t before[kUpgradeSlots];
    memcpy(before, profile.upgrades, sizeof before);
    for (int kind : {0, 3, 5, 9, 11, 13, -1, 99}) {
        upgradeSetLevel(kind, 5);
        EXPECT_EQ(upgradeLevel(kind), -1);
        EXPECT_EQ(upgradeValue(kind, MODE_PUZZLE), 0);
    }
    EXPECT_EQ(memcmp(before, profile.upgrades, sizeof before), 0) << "kinds outside the table are ignored";
    EXPECT_EQ(upgradeValue(99, MODE_ADVENTURE), 0);
}

TEST_F(ProfileTest, FailedWriteKeepsTheOldFilesAndIsLogged) {
    writeTable({named("Ann")});
    // game.ini grown past the limit below, so that both saves fail.
    writeFile("game.ini", "[main]\r\niCurrentUser=0\r\niAll_Users=1\r\n;" + std::string(2100, '-') + "\r\n");
    loadFresh();
    const std::string oldTable = readFile("profile.dat"), oldIni = readFile("game.ini");
    // A child whose files may not grow past 2000 bytes fails the way a full disk does: the writes stop
    // half-way (gerr.log stays below the limit).
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default SIGXFSZ ends the process. Ignored, it lets the write return an error, which
        // is the path under test.
        signal(SIGXFSZ, SIG_IGN);
        // Soft and hard limit, set in the child only, so the parent can still save afterwards. The
        // table alone needs 2560 bytes.
        struct rlimit limit = {2000, 2000};
        setrlimit(RLIMIT_FSIZE, &limit);
        profile.bestScore = 777;
        int saved = profilesSave();
        // _exit flushes no buffered output and runs no destructors, so the log is closed by hand
        // first. It also keeps the child from running the rest of the test program and the
        // fixture's cleanup.
        logClose();
        _exit(saved == 0 && profile.bestScore == 777 ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the save reports the failure and keeps the data in memory";
    EXPECT_TRUE(readFile("profile.dat") == oldTable);
    EXPECT_TRUE(readFile("game.ini") == oldIni);
    std::string log = readFile("gerr.log");
    EXPECT_NE(log.find("Cannot write profile.dat"), std::string::npos) << log;
    EXPECT_NE(log.find("Cannot write the current player to game.ini"), std::string::npos) << log;
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator("."))
        files.push_back(entry.path().filename());
    // A directory is listed in no particular order.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"game.ini", "gerr.log", "profile.dat"}))
        << "no temporary left";

    // The child changed its own copy of the memory, so the score must be set again here. With no
    // limit in force the same save must work, and the score reaches the table through the working
    // copy.
    profile.bestScore = 777;
    EXPECT_EQ(profilesSave(), 1);
    loadFresh();
    EXPECT_EQ(profile.bestScore, 777);
}

// A child saves two different tables in turn until it is killed; whenever it dies, profile.dat is one of the
// two whole tables, and the next start finds a consistent set of players.
TEST_F(ProfileTest, KilledMidSaveLeavesTheOldOrTheNewTable) {
    std::vector<Profile> two = {named("Ann"), named("Bo")};
    std::vector<Profile> three = {named("Ann"), named("Bo"), named("Cy")};
    // A distinct score lets the two tables differ in more than their number of players.
    three[2].bestScore = 4242;
    writeTable(two);
    writeKeys(1, 2);
    const std::string tableA = readFile("profile.dat");
    writeTable(three);
    const std::string tableB = readFile("profile.dat");
    // Both tables were written once to capture their bytes. Going back to the first gives a valid
    // starting file, even if the child dies before it has finished a save.
    writeTable(two);

    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Has no exit, so the child never returns into the test; only the kill below ends it.
            for (int i = 0;; ++i) {
                const std::vector<Profile>& records = i % 2 ? three : two;
                // Zeroing first removes the third record when the loop goes back from three
                // players to two.
                memset(&profileTable, 0, sizeof profileTable);
                for (size_t r = 0; r < records.size(); ++r) profileTable.records[r] = records[r];
                iAll_Users = int32_t(records.size());
                iCurrentUser = iAll_Users - 1;
                // A save also stores the working copy, so it must match the current record or the
                // file would equal neither table.
                profile = records.back();
                profilesSave();
            }
        }
        // Spreads the kill over 300 to 12299 microseconds so that it lands at different stages of
        // a save. Round 13, for example, waits 300 + 12701 % 12000 = 1001.
        usleep(useconds_t(300 + (round * 977) % 12000));
        kill(child, SIGKILL);
        int status = 0;
        // Waiting until the child is gone makes sure that it no longer writes while the file is
        // read.
        waitpid(child, &status, 0);
        std::string file = readFile("profile.dat");
        ASSERT_TRUE(file == tableA || file == tableB) << "a torn table of " << file.size() << " bytes";
        loadFresh();
        // The kill may fall between the writes of the two files, so game.ini can belong to the
        // other table. The count must therefore follow profile.dat, and the index is only required
        // to be in range.
        int names = file == tableA ? 2 : 3;
        EXPECT_EQ(iAll_Users, names);
        EXPECT_TRUE(iCurrentUser >= 0 && iCurrentUser < iAll_Users);
    }
}

TEST_F(ProfileTest, DescribeShowsRecordsAsStored) {
    Profile ann = named("Ann");
    Profile odd{};
    // Fills all 16 bytes and leaves no terminator, so the description must stop at the end of the
    // field.
    memset(odd.name, 'z', sizeof odd.name);
    odd.mode = 7;
    // The free record in the middle shows that records keep their own number: the odd one is
    // listed as 2, not 1.
    writeTable({ann, Profile{}, odd});
    std::string file = readFile("profile.dat");
    std::string text =
        profileFileDescribe(reinterpret_cast<const uint8_t*>(file.data()), int32_t(file.size()));
    EXPECT_NE(text.find("2560 bytes\n"), std::string::npos) << text;
    EXPECT_NE(text.find("record 0: \"Ann\"\n  lives 3 3 3 3\n"), std::string::npos) << text;
    EXPECT_NE(text.find("  upgrades 0 2 3 0 5000 0 3000 96 21 0 0 0 144\n"), std::string::npos) << text;
    EXPECT_NE(text.find("sensitivity 0.7 soundVolume 0.8 musicVolume 0.6"), std::string::npos) << text;
    EXPECT_EQ(text.find("record 1"), std::string::npos) << "free records are left out";
    EXPECT_NE(text.find("record 2: \"zzzzzzzzzzzzzzzz\" (no terminating zero)"), std::string::npos) << text;
    EXPECT_NE(text.find("difficulty 0 mode 7"), std::string::npos) << "shown as stored, not repaired";

    // 100 bytes are less than one record, so the size line must give the expected full size too.
    text = profileFileDescribe(reinterpret_cast<const uint8_t*>(file.data()), 100);
    EXPECT_NE(text.find("100 bytes (a full table is 2560)"), std::string::npos) << text;
    EXPECT_EQ(profileFileDescribe(nullptr, 0), "0 bytes (a full table is 2560)\nno records\n");
}

}  // namespace
