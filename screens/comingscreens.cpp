// The way into the game scene.
#include "screens/comingscreens.h"

#include "scene/gamescene.h"
#include "screens/hero.h"
#include "ui/fishlayer.h"

Wnd* createGameScene(int restart) {
    // A level is played without the menus' fish, with the hero quiet.
    fishLayerSetEnabled(0);
    heroSay(kHeroHidden);
    return new GameScene(restart);
}
