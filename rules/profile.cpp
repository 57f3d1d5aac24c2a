#include "rules/profile.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "base/files.h"
#include "base/log.h"
#include "config/ini.h"

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "profile.dat is stored in the CPU's own byte order");

Profile profile;
ProfileTable profileTable;
int32_t iCurrentUser = 0;
int32_t iAll_Users = 0;

namespace {

void (*followVolumes)(float sound, float music) = nullptr;

const char kProfileFile[] = "profile.dat";
const char kProfileAside[] = "profile.dat.bad";
const char kGameIni[] = "game.ini";

// How each upgradeable bonus kind stores its level. Kinds 7 and 12 divide before taking the offset off
// (v / 16 - 6), the others take it off first ((v - 5000) / 2000); both truncate toward zero.
struct UpgradeCoding {
    int kind;
    int32_t step;        // stored value per level
    int32_t base;        // stored value of level 0
    bool divideFirst;    // level = v / step - base / step
    int32_t fixedValue;  // strength outside adventure
};

const UpgradeCoding kCodings[] = {
    {1, 1, 2, false, 2},          {2, 1, 3, false, 3},      {4, 2000, 5000, false, 5000},
    {6, 2000, 3000, false, 3000}, {7, 16, 96, true, 112},   {8, 21, 21, false, 32},
    {10, 1, 0, false, 1},         {12, 16, 144, true, 160},
};

// Far above anything a shop offers, low enough that radii squared and durations stay well inside int32.
constexpr int kMaxUpgradeLevel = 40;
constexpr int kMaxLevelReached = 40;
constexpr int32_t kMaxLives = 9999;
constexpr int32_t kMaxScore = 999999999;

const UpgradeCoding* codingFor(int kind) {
    for (const UpgradeCoding& c : kCodings)
        if (c.kind == kind) return &c;
    return nullptr;
}

int32_t encodeLevel(const UpgradeCoding& c, int level) {
    return c.step * level + c.base;
}

int decodeLevel(const UpgradeCoding& c, int32_t v) {
    // int64 keeps garbage near INT32_MIN from overflowing the subtraction.
    if (c.divideFirst) return int(v / c.step - c.base / c.step);
    return int((int64_t(v) - c.base) / c.step);
}

void resetUpgrades(Profile& p) {
    memset(p.upgrades, 0, sizeof p.upgrades);
    for (const UpgradeCoding& c : kCodings) p.upgrades[c.kind] = c.base;
}

int32_t clampInt(int32_t v, int32_t lo, int32_t hi) {
    return v < lo ? lo : v > hi ? hi : v;
}

float volumeInRange(float v, float fallback) {
    if (std::isnan(v)) return fallback;
    return v < 0 ? 0 : v > 1 ? 1 : v;
}

// Everything the game later uses as an index, a divisor or a running total, brought into range. The option
// checks are the ones every load makes; the rest only ever change a damaged or hand-edited record.
void repairRecord(Profile& p) {
    p.name[sizeof p.name - 1] = 0;
    if (p.difficulty < 0 || p.difficulty > 3) p.difficulty = 1;
    if (p.mode < 0 || p.mode > 3) p.mode = 0;
    if (p.pearlStyle < 0 || p.pearlStyle > 2) p.pearlStyle = 0;
    // Written so that NaN fails the test too.
    if (!(p.sensitivity >= 0.5f && p.sensitivity <= 1.5f)) p.sensitivity = 0.7f;
    p.soundVolume = volumeInRange(p.soundVolume, 0.8f);
    p.musicVolume = volumeInRange(p.musicVolume, 0.6f);
    for (int m = 0; m < kModeCount; ++m) {
        // -1 is a real state: a lost adventure saved before the next game starts.
        p.lives[m] = clampInt(p.lives[m], -1, kMaxLives);
        p.score[m] = clampInt(p.score[m], 0, kMaxScore);
        p.levelReached[m] = clampInt(p.levelReached[m], 0, kMaxLevelReached);
    }
    p.bestScore = clampInt(p.bestScore, 0, kMaxScore);
    if (p.upgrades[12] == 0) {
        resetUpgrades(p);
        return;
    }
    for (const UpgradeCoding& c : kCodings) {
        int level = decodeLevel(c, p.upgrades[c.kind]);
        if (level < 0 || level > kMaxUpgradeLevel)
            p.upgrades[c.kind] = encodeLevel(c, level < 0 ? 0 : kMaxUpgradeLevel);
    }
    if (p.upgrades[kStarsSlot] < 0) p.upgrades[kStarsSlot] = 0;
}

bool inUse(const Profile& p) {
    return p.name[0] != 0;
}

// A name the name entry could have typed: printable 8-bit text up to its end.
bool plausibleName(const char* name) {
    for (int i = 0; i < int(sizeof Profile::name) - 1 && name[i]; ++i) {
        const uint8_t c = uint8_t(name[i]);
        if (c < 0x20 || c == 0x7F) return false;
    }
    return true;
}

// Reads profile.dat into the table: a short file leaves the rest zero, a long one is cut at the table's size.
// A file whose named records are not players (garbage, another program's file) loads as no players and
// is kept aside as profile.dat.bad, so the next save cannot overwrite what someone may still want.
void readTable() {
    memset(&profileTable, 0, sizeof profileTable);
    FILE* f = fileOpen(kProfileFile, 1);
    if (!f) return;
    fileRead(f, &profileTable, int32_t(sizeof profileTable));
    fileClose(f);
    for (const Profile& r : profileTable.records) {
        if (plausibleName(r.name)) continue;
        memset(&profileTable, 0, sizeof profileTable);
        const bool kept = fileKeepAside(kProfileFile, kProfileAside);
        logPrintf("%s holds no players the game can read; %s, and the game starts without players\n",
                  kProfileFile, kept ? "it is kept as profile.dat.bad" : "it is left as it is");
        return;
    }
}

}  // namespace

void profilesLoad() {
    int32_t keyCurrent = iniGetInt(kGameIni, "main", "iCurrentUser");
    readTable();
    // The table on disk, not the count in game.ini, says which players exist: the two files are written one
    // after the other, and a count that disagrees must neither hide players nor let the next save wipe them.
    // Named records close up in order; the current index follows its record.
    int count = 0, current = -1;
    for (int i = 0; i < kProfileCount; ++i) {
        Profile& r = profileTable.records[i];
        r.name[sizeof r.name - 1] = 0;
        if (!inUse(r)) continue;
        repairRecord(r);
        if (i == keyCurrent) current = count;
        if (i != count) profileTable.records[count] = r;
        ++count;
    }
    for (int i = count; i < kProfileCount; ++i) memset(&profileTable.records[i], 0, sizeof(Profile));
    iAll_Users = count;
    if (count == 0)
        iCurrentUser = keyCurrent == -1 ? -1 : 0;  // as on a first start
    else
        iCurrentUser = current >= 0 ? current : 0;

    memset(&profile, 0, sizeof profile);
    if (iCurrentUser >= 0 && iCurrentUser < iAll_Users) {
        profile = profileTable.records[iCurrentUser];
        if (followVolumes) followVolumes(profile.soundVolume, profile.musicVolume);
    }
    if (profile.upgrades[12] == 0) upgradesReset();
}

void profileFollowVolumes(void (*apply)(float sound, float music)) {
    followVolumes = apply;
}

int profilesSave() {
    if (iCurrentUser >= 0 && iCurrentUser < iAll_Users && iCurrentUser < kProfileCount) {
        profile.name[sizeof profile.name - 1] = 0;
        profileTable.records[iCurrentUser] = profile;
    }
    int ok = 1;
    if (fileSaveAtomic(kProfileFile, &profileTable, int32_t(sizeof profileTable)) !=
        int32_t(sizeof profileTable)) {
        logPrintf("Cannot write %s; the players' progress stays in memory only\n", kProfileFile);
        ok = 0;
    }
    if (!iniSetValues(kGameIni, "main", {{"iCurrentUser", iCurrentUser}, {"iAll_Users", iAll_Users}})) {
        logPrintf("Cannot write the current player to %s\n", kGameIni);
        ok = 0;
    }
    return ok;
}

void profileReset() {
    profile.difficulty = 1;
    profile.pearlStyle = 0;
    profile.sensitivity = 0.7f;
    profile.soundVolume = 0.8f;
    profile.musicVolume = 0.6f;
    if (followVolumes) followVolumes(profile.soundVolume, profile.musicVolume);
    profile.bestScore = 0;
    profile.mode = MODE_ADVENTURE;
    upgradesReset();
    for (int m = 0; m < kModeCount; ++m) {
        profile.score[m] = 0;
        profile.levelReached[m] = 0;
        profile.lives[m] = 3;
        profile.showHelp[m] = 1;
    }
}

int profileCreate() {
    // A nameless record would read as a free slot, and a 17th has no place in profile.dat.
    profile.name[sizeof profile.name - 1] = 0;
    if (iAll_Users < 0 || iAll_Users >= kProfileCount || !inUse(profile)) return 0;
    iCurrentUser = iAll_Users;
    ++iAll_Users;
    profileReset();
    profilesSave();
    return 1;
}

int profileDelete(int index) {
    if (index < 0 || index >= kProfileCount || index >= iAll_Users || !inUse(profileTable.records[index]))
        return 0;
    bool deletingCurrent = index == iCurrentUser;
    --iAll_Users;
    // The profile after the deleted one moves into its place; the last one gives way to the one before it.
    if (index < iCurrentUser) --iCurrentUser;
    if (iCurrentUser >= iAll_Users) iCurrentUser = iAll_Users - 1;
    Profile* r = profileTable.records;
    memmove(&r[index], &r[index + 1], sizeof(Profile) * size_t(kProfileCount - 1 - index));
    memset(&r[kProfileCount - 1], 0, sizeof(Profile));
    if (iCurrentUser < 0)
        memset(&profile, 0, sizeof profile);
    else if (deletingCurrent)
        profile = r[iCurrentUser];
    profilesSave();
    return 1;
}

void upgradesReset() {
    resetUpgrades(profile);
}

int upgradeLevel(int kind) {
    if (profile.mode != MODE_ADVENTURE) return 0;
    const UpgradeCoding* c = codingFor(kind);
    return c ? decodeLevel(*c, profile.upgrades[kind]) : -1;
}

void upgradeSetLevel(int kind, int level) {
    const UpgradeCoding* c = codingFor(kind);
    if (c) profile.upgrades[kind] = encodeLevel(*c, clampInt(level, 0, kMaxUpgradeLevel));
}

int upgradeValue(int kind, int mode) {
    if (mode == MODE_ADVENTURE) return kind >= 0 && kind < kUpgradeSlots ? profile.upgrades[kind] : 0;
    const UpgradeCoding* c = codingFor(kind);
    return c ? c->fixedValue : 0;
}
