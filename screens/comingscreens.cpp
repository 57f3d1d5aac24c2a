// Stand-ins for the screens still to be built. Each returns what the player would reach after that screen,
// so the menus lead on; the level itself is a plain picture that a key wins or loses.
#include "screens/comingscreens.h"

#include "gameplay/profile.h"
#include "gfx/sprite.h"
#include "platform/win32.h"
#include "screens/flow.h"
#include "screens/scoretable.h"
#include "screens/screens.h"
#include "ui/dialogscreen.h"
#include "ui/screenstack.h"
#include "ui/widgetfactory.h"

namespace {

// Continues with screenAfterLoading() on its first update, as the loading screen does once loading is over.
class LoadingStandIn : public DialogScreen {
  public:
    LoadingStandIn() {
        setName("loading");
        w = 640;
        h = 480;
        sprites[1] = grLoadSprite("data/menu/reef.jpg", nullptr, 0);
    }
    int update(int dt) override {
        DialogScreen::update(dt);
        showOnly(screenAfterLoading());  // removes this screen: nothing after it
        return 1;
    }
};

// The level: W wins it, L loses it, Escape opens the in-game menu.
class GameSceneStandIn : public DialogScreen {
  public:
    explicit GameSceneStandIn(int restart) {
        setName("gamescene");
        w = 640;
        h = 480;
        sprites[1] = grLoadSprite("data/menu/reef.jpg", nullptr, 0);
        Wnd* label = new Widget;
        if (!addChild(label)) {
            delete label;
            return;
        }
        label->setFont(widgetMenuFont());
        label->setState(0);
        label->x = 0;
        label->y = 220;
        label->w = 640;
        label->h = 40;
        const int m = profile.mode & 3;
        label->setTextF("Level %d  (W wins, L loses)%s", profile.levelReached[m] + 1,
                        restart ? "  again" : "");
    }
    int keyUp(int code, intptr_t lParam) override {
        if (elapsed == 0) return 1;
        const int m = profile.mode & 3;
        if (code == 'W') {
            ++profile.levelReached[m];
            profile.score[m] += 1000;
            profilesSave();
            showOnly(levelWon(60000, 3, profile.levelReached[m] % 10 == 0));
            return 1;
        }
        if (code == 'L') {
            showOnly(levelLost());
            return 1;
        }
        return DialogScreen::keyUp(code, lParam);
    }
    int onCommand(Wnd* child) override {
        if (child && child == findChild("escape")) {
            pushScreen(createGameMenu(1));
            return 1;
        }
        return DialogScreen::onCommand(child);
    }
};

}  // namespace

Wnd* createLoadingScreen() {
    return new LoadingStandIn;
}

Wnd* createGameScene(int restart) {
    return new GameSceneStandIn(restart);
}

void openLevelSelect() {
    startMode();
}

Wnd* createStageScreen(int number, int, int) {
    switch (number) {
        case 0:  // the opening picture leads to the adventure's help page or its first level
            return profile.showHelp[MODE_ADVENTURE] ? createHelp(MODE_ADVENTURE, MODE_ADVENTURE)
                                                    : createGameScene(0);
        case 10:
        case 20:
        case 30:
            return createShopScreen();
        case 40:
            return createStageScreen(60, 0, 0);
        case 50:
            return gameOverScores(1);
        default:
            return gameOverScores(0);
    }
}

Wnd* createLevelResults(int, int) {
    return createGameScene(0);
}

Wnd* createShopScreen() {
    return createAdventureMap();
}

Wnd* createAdventureMap() {
    return createGameScene(0);
}
