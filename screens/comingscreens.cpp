// The stand-in for the game scene until it is built: the level is a plain picture that a key wins or
// loses.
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

// The level: W wins it (with ten stars in adventure), L loses it, Escape opens the in-game menu.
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
            if (m == MODE_ADVENTURE) profileStars() += 10;  // the stars a level brings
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
            openGameMenu();
            return 1;
        }
        return DialogScreen::onCommand(child);
    }
};

}  // namespace

Wnd* createGameScene(int restart) {
    return new GameSceneStandIn(restart);
}
