#include "shell/firstscreen.h"

#include "gameplay/profile.h"
#include "gfx/sprite.h"
#include "platform/win32.h"
#include "screens/hero.h"
#include "shell/gameglobals.h"
#include "shell/startlevel.h"
#include "ui/fishlayer.h"
#include "ui/wnd.h"

namespace {
// A full-screen picture that answers update and draw like every screen, so the stack stops at it.
class FirstScreen : public Widget {
  public:
    FirstScreen() {
        setName("first");
        w = 640;
        h = 480;
        sprites[1] = grLoadSprite("data/menu/reef.jpg", nullptr, 0);
    }
    int update(int dt) override {
        Widget::update(dt);
        // Once everything is loaded the hero greets the player and the school swims in, as in the menus.
        if (!greeted && loadingProgress >= 1.0f && hero) {
            greeted = true;
            heroSetPlayerName(profile.name[0] ? profile.name : "friend");
            fishLayerSetEnabled(1);
            heroSetState(2);
        }
        return 1;
    }
    int draw() override {
        Widget::draw();
        return 1;
    }
    // Until the main menu exists, a click or Enter starts the first adventure level.
    int keyUp(int code, intptr_t lParam) override {
        if (elapsed > 0 && (code == VK_LBUTTON || code == VK_RETURN)) {
            startLevel(0, 0);
            return 1;  // this screen is gone
        }
        return Widget::keyUp(code, lParam);
    }

  private:
    bool greeted = false;
};
}  // namespace

Wnd* createFirstScreen() {
    return new FirstScreen;
}
