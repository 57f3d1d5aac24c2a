#include "shell/firstscreen.h"

#include "gfx/sprite.h"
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
};
}  // namespace

Wnd* createFirstScreen() {
    return new FirstScreen;
}
