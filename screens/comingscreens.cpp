// The way into the game scene.
#include "screens/comingscreens.h"

#include "scene/gamescene.h"
#include "screens/fishcalls.h"
#include "screens/herocalls.h"

Wnd* createGameScene(int restart) {
    // A level is played without the menus' fish, with the hero quiet.
    fishLayerEnable(0);
    heroSay(0);
    return new GameScene(restart);
}
