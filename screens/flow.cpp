/*
 * Chooses the next screen from the current profile's mode, level reached and lives, and from the
 * number of levels. Most functions return the new screen for the caller to show, while startMode
 * shows it itself. menuFlow offers the same choices to the running level. defeatNextScreen takes
 * no life, so the life must be taken and saved before it is called, as levelLost does.
 */
#include "screens/flow.h"

#include "config/ini.h"
#include "rules/levelconfig.h"
#include "rules/profile.h"
#include "scene/gamescene.h"
#include "screens/comingscreens.h"
#include "screens/hero.h"
#include "screens/scoretable.h"
#include "screens/screens.h"
#include "sound/music.h"
#include "ui/fishlayer.h"
#include "ui/screenstack.h"

namespace {

// The result indexes the profile's arrays per mode, so a mode out of range falls back to
// adventure.
int currentMode() {
    return profile.mode >= 0 && profile.mode < kModeCount ? profile.mode : MODE_ADVENTURE;
}

}  // namespace

Wnd* screenAfterLoading() {
    if (iCurrentUser >= 0 && iCurrentUser < iAll_Users && profile.name[0]) {
        heroSetGreetingName(profile.name);
        return createMainMenu(1);
    }
    return createNameEntry();
}

Wnd* newGameScreen(int withHelp) {
    const int m = currentMode();
    fishLayerSetEnabled(0);
    // Only the current mode starts afresh; the other modes keep their level, lives and score.
    profile.levelReached[m] = 0;
    profile.lives[m] = 3;
    profile.score[m] = 0;
    if (m == MODE_ADVENTURE) {
        upgradesReset();
        return createStageScreen(0, 0, 0);
    }
    if (!withHelp || profile.showHelp[m] == 0) return createGameScene(0);
    return createHelp(m, m);
}

void startMode() {
    const int m = currentMode();
    const int reached = profile.levelReached[m];
    if (m == MODE_ENDLESS) {
        profile.score[m] = 0;
        if (profile.showHelp[m] == 0 || reached != 0)
            showOnly(createGameScene(0));
        else
            showOnly(createHelp(m, m));
        return;
    }
    // Lives of 0 still count as a game in progress, since only a value below 0 ends an adventure.
    const bool inProgress =
        reached != 0 && reached < levelCount("", m) && (m != MODE_ADVENTURE || profile.lives[m] >= 0);
    showOnly(inProgress ? createResumeScreen() : newGameScreen(1));
}

Wnd* levelWon(int playTime, int bestShot, int boss) {
    const int m = currentMode();
    const int reached = profile.levelReached[m];
    // A level pack shorter than the game's ends where its levels end.
    const int count = levelCount("", m);
    if (m == MODE_ADVENTURE) {
        if (boss && reached % 10 == 0) return createStageScreen(reached, playTime, bestShot);
        if (reached >= count) return createStageScreen(40, playTime, bestShot);
        // With from_show_shop at 5, level 4 leads to the map and level 5 to the shop.
        const int shopFrom = iniGetInt("data/map.ini", "from_show_shop", "level");
        return reached < shopFrom ? createAdventureMap() : createShopScreen();
    }
    if (reached < count) return createLevelResults(playTime, bestShot);
    return gameOverScores(0);
}

Wnd* levelLost() {
    // Starting from 3 lives, three defeats leave 0 and replay the level; the fourth gives -1 and
    // the game is over.
    --profile.lives[currentMode()];
    profilesSave();
    return defeatNextScreen();
}

Wnd* defeatNextScreen() {
    const int m = currentMode();
    if (m == MODE_ADVENTURE && profile.lives[m] >= 0) return createGameScene(1);
    musicPlay("gameover");
    return createStageScreen(50, 0, 0);
}

SceneFlow& menuFlow() {
    class Menus : public SceneFlow {
        Wnd* levelWon(int32_t playMs, int32_t bestShot, int boss) override {
            // The leading :: reaches the function outside the class; without it the method would
            // call itself.
            return ::levelWon(playMs, bestShot, boss);
        }
        void defeat() override { showOnly(defeatNextScreen()); }
        void gameMenu(GameScene*) override { pushScreen(createGameMenu(1)); }
    };
    static Menus menus;
    return menus;
}
