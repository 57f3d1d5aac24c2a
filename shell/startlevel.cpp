/*
 * Starts a chosen level directly, without the menus, and wires the game scene to the rest of the
 * program. parseStartLevel turns text into a mode and a level, startLevel prepares the profile and
 * shows the scene, and connectGameScene fills in the callbacks a running scene uses.
 */
#include "shell/startlevel.h"

#include <cstdio>

#include "rules/levelconfig.h"
#include "rules/profile.h"
#include "scene/gamescene.h"
#include "screens/flow.h"
#include "screens/hero.h"
#include "shell/input.h"
#include "sound/sound.h"
#include "ui/fishlayer.h"
#include "ui/screenstack.h"

bool parseStartLevel(const char* text, int* mode, int* level) {
    if (!text) return false;
    int m = -1, l = -1;
    char extra = 0;
    // The trailing %c catches leftovers: "2 5" gives 2 and passes, "2 5x" gives 3 and fails. Both
    // outputs stay untouched on failure.
    if (std::sscanf(text, "%d %d %c", &m, &l, &extra) != 2) return false;
    if (m < 0 || m > 3 || l < 0 || l > kLastLevelIndex) return false;
    *mode = m;
    *level = l;
    return true;
}

bool startLevel(int mode, int level) {
    // Checked again because mode indexes the profile's arrays below, whoever calls.
    if (mode < 0 || mode > 3 || level < 0 || level > kLastLevelIndex) return false;
    // Without a player yet, a nameless one with the settings of a new player.
    if (iCurrentUser < 0) profileReset();
    profile.mode = mode;
    profile.levelReached[mode] = level;
    if (profile.lives[mode] <= 0) profile.lives[mode] = 3;
    if (profile.sensitivity <= 0) profile.sensitivity = 1.0f;
    // A level is played without the menus' fish and with the hero quiet.
    fishLayerSetEnabled(0);
    heroSetState(0);
    showOnly(new GameScene(0));
    return true;
}

void connectGameScene() {
    sceneFlow.typedWordIs = typedWordIs;
    sceneFlow.levelWon = levelWon;
    sceneFlow.defeat = defeatShowNext;
    sceneFlow.gameMenu = [](GameScene*) { openGameMenu(); };
    profileFollowVolumes([](float sound, float music) {
        sndSetLevel(sound, SNDTYPE_SOUND);
        sndSetLevel(music, SNDTYPE_MUSIC);
    });
}
