#include "shell/firstscreen.h"

#include "gfx/sprite.h"
#include "platform/win32.h"
#include "shell/startlevel.h"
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
};
}  // namespace

Wnd* createFirstScreen() {
    return new FirstScreen;
}
