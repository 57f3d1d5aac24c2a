/*
 * Keeps the best scores of each mode in the player file and ends a game by entering its score
 * there. Reading fills a whole ten-place table; inserting compares the current score with that
 * table and hands the changed places to a single write. Ending a game resets progress and lives
 * first, then tests the score, and only a qualifying one is inserted. The score in the profile is
 * 0 afterwards on either path.
 */
#include "screens/scoretable.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "base/files.h"
#include "base/strings.h"
#include "config/ini.h"
#include "config/playerfile.h"
#include "rules/profile.h"
#include "screens/screens.h"
#include "sound/music.h"
#include "sound/sound.h"

namespace {

// The result indexes the profile's per-mode arrays, so a mode outside 0..kModeCount - 1 falls back
// to adventure.
int currentMode() {
    return profile.mode >= 0 && profile.mode < kModeCount ? profile.mode : MODE_ADVENTURE;
}

void sectionOf(int mode, char* out) {
    snprintf(out, 4, "%d", mode);
}

// Place i keeps its score under "i" and its name under "is".
const char* const kScoreKeys[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
const char* const kNameKeys[] = {"0s", "1s", "2s", "3s", "4s", "5s", "6s", "7s", "8s", "9s"};
static_assert(sizeof kScoreKeys / sizeof *kScoreKeys == kScorePlaces, "one key per place");

void addPlace(std::vector<IniValue>& values, int place, const char* name, int32_t score) {
    values.emplace_back(kNameKeys[place], name);
    values.emplace_back(kScoreKeys[place], score);
}

// The places reach player.ini in one rewrite: a crash between two places would leave a name twice or a
// name beside another player's score.
void writePlaces(int mode, const std::vector<IniValue>& values) {
    if (values.empty()) return;
    char section[4];
    sectionOf(mode, section);
    // The file's folder may be missing on a fresh install; the INI store only writes files.
    fileMakeFolder("data/pro");
    playerSetValues(section, values);
}

}  // namespace

void scoresRead(int mode, ScoreEntry out[kScorePlaces]) {
    char section[4], key[8];
    sectionOf(mode, section);
    for (int i = 0; i < kScorePlaces; ++i) {
        snprintf(key, sizeof key, "%d", i);
        playerGetInt(section, key, &out[i].score);
        if (out[i].score < 0) out[i].score = 0;
        snprintf(key, sizeof key, "%ds", i);
        playerGetString(section, key, out[i].name, int(sizeof out[i].name));
    }
}

int scoresQualify() {
    ScoreEntry table[kScorePlaces];
    const int m = currentMode();
    scoresRead(m, table);
    // A tie with place 10 qualifies, and an empty place 10 reads as 0, so any score from 0 up then
    // gets in.
    return profile.score[m] >= table[kScorePlaces - 1].score ? 1 : 0;
}

// Relies on the table being in descending order: once one place is reached, all later ones are
// too. With 900, 700, 500 stored and a score of 700, place 0 stays, the new row takes place 1, and
// the old 700 and 500 move to places 2 and 3. What stood in place 9 drops out.
int scoresInsert() {
    ScoreEntry table[kScorePlaces];
    const int m = currentMode();
    const int32_t s = profile.score[m];
    scoresRead(m, table);
    int place = -1;
    std::vector<IniValue> values;
    for (int i = 0; i < kScorePlaces; ++i) {
        if (s < table[i].score) continue;
        if (place < 0) {
            place = i;
            char name[sizeof profile.name];
            strCopy(name, profile.name, int(sizeof name));
            addPlace(values, i, name, s);
        } else {
            // table still holds the old order because changes gather in values, so place i takes
            // the old row above it. i is at least 1 here, as an earlier pass set place.
            addPlace(values, i, table[i - 1].name, table[i - 1].score);
        }
    }
    writePlaces(m, values);
    profile.score[m] = 0;
    return place;
}

void scoresClear(int mode) {
    std::vector<IniValue> values;
    for (int i = 0; i < kScorePlaces; ++i) addPlace(values, i, "", 0);
    writePlaces(mode, values);
}

Wnd* gameOverScores(int stageRestart) {
    musicPlay("menu");
    const int m = currentMode();
    // Adventure falls back to the first level of its ten: 27 / 10 * 10 = 20. Other modes keep
    // their level when stageRestart is not 0.
    if (stageRestart == 0)
        profile.levelReached[m] = 0;
    else if (m == MODE_ADVENTURE)
        profile.levelReached[m] = profile.levelReached[m] / 10 * 10;
    profile.lives[m] = 3;
    if (m == MODE_ADVENTURE) upgradesReset();
    sndStopCategory(0);
    // The main menu shows the best game the player has finished.
    if (profile.score[m] > profile.bestScore) profile.bestScore = profile.score[m];
    // The best score had to be taken before this point, because both ways on set the mode's score
    // to 0.
    if (!scoresQualify()) {
        profile.score[m] = 0;
        return createMainMenu(0);
    }
    const int place = scoresInsert();
    return createScores(m, place);
}
