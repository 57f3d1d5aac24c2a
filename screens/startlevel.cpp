#include "screens/startlevel.h"

#include <cstdio>

#include "rules/levelconfig.h"
#include "rules/profile.h"
#include "screens/comingscreens.h"
#include "screens/hero.h"
#include "ui/screenstack.h"

bool parseStartLevel(const char* text, int* mode, int* level) {
    if (!text) return false;
    int m = -1, l = -1;
    char extra = 0;
    if (std::sscanf(text, "%d %d %c", &m, &l, &extra) != 2) return false;
    if (m < 0 || m > 3 || l < 0 || l > kLastLevelIndex) return false;
    *mode = m;
    *level = l;
    return true;
}

bool startLevel(int mode, int level) {
    if (mode < 0 || mode > 3 || level < 0 || level > kLastLevelIndex) return false;
    // Without a player yet, a nameless one with the settings of a new player.
    if (iCurrentUser < 0) profileReset();
    profile.mode = mode;
    profile.levelReached[mode] = level;
    if (profile.lives[mode] <= 0) profile.lives[mode] = 3;
    if (profile.sensitivity <= 0) profile.sensitivity = 1.0f;
    // The main menu it may replace leaves the hero where it draws it, further left.
    heroSetOffset(0, 0);
    showOnly(createGameScene(0));
    return true;
}
