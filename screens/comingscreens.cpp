// Stand-ins for the screens still to be built, and the way into the game scene. Each stand-in returns what
// the player would reach after that screen, so the menus lead on.
#include "screens/comingscreens.h"

#include "gameplay/gamescene.h"
#include "gameplay/profile.h"
#include "gfx/sprite.h"
#include "platform/win32.h"
#include "screens/fishcalls.h"
#include "screens/flow.h"
#include "screens/herocalls.h"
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

}  // namespace

Wnd* createLoadingScreen() {
    return new LoadingStandIn;
}

Wnd* createGameScene(int restart) {
    // A level is played without the menus' fish, with the hero quiet.
    fishLayerEnable(0);
    heroSay(0);
    return new GameScene(restart);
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
