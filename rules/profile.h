#pragma once
// A player's record and the table of up to 16 of them, stored whole in profile.dat. The current profile is a
// working copy that the game scene, options, shop and sound read and write directly; it reaches the table
// (and the disk) only through profilesSave.
#include <cstdint>

enum GameMode : int32_t { MODE_ADVENTURE = 0, MODE_PUZZLE = 1, MODE_STRATEGY = 2, MODE_ENDLESS = 3 };

constexpr int kProfileCount = 16;
constexpr int kModeCount = 4;
constexpr int kUpgradeSlots = 13;
constexpr int kStarsSlot = 11;  // the upgrade slot that holds the player's stars

// 160 bytes, little-endian, laid out exactly as profile.dat stores it.
struct Profile {
    char name[16];
    int32_t lives[kModeCount];
    int32_t score[kModeCount];
    int32_t bestScore;
    int32_t levelReached[kModeCount];
    int32_t difficulty;
    int32_t mode;
    int32_t pearlStyle;
    float sensitivity;
    float soundVolume;
    float musicVolume;
    int32_t upgrades[kUpgradeSlots];  // encoded; slot kStarsSlot is the stars
    int32_t showHelp[kModeCount];
};
static_assert(sizeof(Profile) == 160, "profile.dat record layout");

struct ProfileTable {
    Profile records[kProfileCount];
};
static_assert(sizeof(ProfileTable) == 2560, "profile.dat layout");

extern Profile profile;            // the current player's working copy
extern ProfileTable profileTable;  // the state of the last save
extern int32_t iCurrentUser;       // -1 when no profile exists
extern int32_t iAll_Users;

// Reads game.ini's "iCurrentUser"/"iAll_Users" and profile.dat. The table on disk decides which records
// exist: named records are kept (in order, gaps closed) and their fields brought into range, so a damaged
// file or game.ini never hides or loses a player.
void profilesLoad();
// Writes profile.dat and the game.ini keys, each replaced atomically; a failed write is logged to gerr.log
// and the game goes on with the data in memory. Returns 1 when everything reached the disk.
int profilesSave();
// The sound levels follow the current player's volumes whenever a player is loaded or reset; the game hands
// over the call once at start-up. The rules never call the sound themselves, so they run headless.
void profileFollowVolumes(void (*apply)(float sound, float music));
// Settings and progress of the current profile to their defaults; the name stays.
void profileReset();
// Appends the current profile (already named) as a new record and makes it current; 0 when the table is
// full or the profile has no name.
int profileCreate();
// Removes a record and saves; 1 when a record was removed.
int profileDelete(int index);

void upgradesReset();
int upgradeLevel(int kind);
void upgradeSetLevel(int kind, int level);
int upgradeValue(int kind, int mode);

inline int32_t& profileStars() {
    return profile.upgrades[kStarsSlot];
}
