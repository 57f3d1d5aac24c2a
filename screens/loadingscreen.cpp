// The first screen: the title over the reef and a bar that fills as start-up loads the game; once it is
// full a key, or seven seconds, lead on to the main menu or, on a first start, to the name entry.
#include "rules/profile.h"
#include "screens/comingscreens.h"
#include "screens/flow.h"
#include "screens/hero.h"
#include "ui/dialogscreen.h"
#include "ui/screenstack.h"

namespace {

constexpr int kLeadMs = 7000;

class LoadingScreen : public DialogScreen {
  public:
    explicit LoadingScreen(const float* progress) : progress(progress) {
        setName("loading");
        heroSay(kHeroHidden);
        loadLayout("data/first.ini");
        bar = addWidget("loading", 0, 0);
        press = addWidget("press", 0, 0);
        text = addWidget("loading_text", 0, 1);
        if (press) press->hidden = 1;
        if (bar) bar->setValue(0);
    }

    // Start-up calls this with 1 ms after every loading step, the frame loop with 25 ms afterwards.
    int update(int dt) override {
        if (done) return 1;
        const float p = progress ? *progress : 1.0f;
        if (p <= 1 && bar) bar->setValue(p);
        if (p >= 1 && !ready) {
            ready = 1;
            if (press) press->hidden = 0;
            if (text) text->hidden = 1;
        }
        if (ready && elapsed > kLeadMs) return proceed();
        DialogScreen::update(dt);
        return 1;
    }

    int keyDown(int code, intptr_t lParam) override {
        if (done) return 1;
        if (ready) return proceed();
        return DialogScreen::keyDown(code, lParam);
    }

  private:
    int proceed() {
        done = 1;
        showOnly(screenAfterLoading());  // removes this screen: nothing after it
        return 1;
    }

    const float* progress;
    Wnd* bar = nullptr;
    Wnd* press = nullptr;
    Wnd* text = nullptr;
    int8_t ready = 0;
    int8_t done = 0;
};

}  // namespace

Wnd* createLoadingScreen(const float* progress) {
    return new LoadingScreen(progress);
}
