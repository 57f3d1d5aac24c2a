#include "screens/scoretable.h"

#include <cstdio>
#include <cstring>

#include "config/playerfile.h"
#include "gameplay/profile.h"
#include "screens/screens.h"
#include "shell/files.h"
#include "shell/strings.h"
#include "sound/music.h"
#include "sound/sound.h"

namespace {

int currentMode() {
    return profile.mode >= 0 && profile.mode < kModeCount ? profile.mode : MODE_ADVENTURE;
}

void sectionOf(int mode, char* out) {
    snprintf(out, 4, "%d", mode);
}

void writePlace(int mode, int place, const char* name, int32_t score) {
    char section[4], key[8];
    sectionOf(mode, section);
    // The file's folder may be missing on a fresh install; the INI store only writes files.
    fileMakeFolder("data/pro");
    snprintf(key, sizeof key, "%ds", place);
    playerSetString(section, key, name);
    snprintf(key, sizeof key, "%d", place);
    playerSetInt(section, key, score);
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
    return profile.score[m] >= table[kScorePlaces - 1].score ? 1 : 0;
}

int scoresInsert() {
    ScoreEntry table[kScorePlaces];
    const int m = currentMode();
    const int32_t s = profile.score[m];
    scoresRead(m, table);
    int place = -1;
    for (int i = 0; i < kScorePlaces; ++i) {
        if (s < table[i].score) continue;
        if (place < 0) {
            place = i;
            char name[sizeof profile.name];
            strCopy(name, profile.name, int(sizeof name));
            writePlace(m, i, name, s);
        } else {
            writePlace(m, i, table[i - 1].name, table[i - 1].score);
        }
    }
    profile.score[m] = 0;
    return place;
}

void scoresClear(int mode) {
    for (int i = 0; i < kScorePlaces; ++i) writePlace(mode, i, "", 0);
}

Wnd* gameOverScores(int stageRestart) {
    musicPlay("menu");
    const int m = currentMode();
    if (stageRestart == 0)
        profile.levelReached[m] = 0;
    else if (m == MODE_ADVENTURE)
        profile.levelReached[m] = profile.levelReached[m] / 10 * 10;
    profile.lives[m] = 3;
    if (m == MODE_ADVENTURE) upgradesReset();
    sndStopCategory(0);
    // The main menu shows the best game the player has finished.
    if (profile.score[m] > profile.bestScore) profile.bestScore = profile.score[m];
    if (!scoresQualify()) {
        profile.score[m] = 0;
        return createMainMenu(0);
    }
    const int place = scoresInsert();
    return createScores(m, place);
}
