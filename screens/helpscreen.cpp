// Help pages: general help with a page chooser, or the help of a mode before its first level.
#include <cstdio>

#include "rules/profile.h"
#include "screens/comingscreens.h"
#include "screens/hero.h"
#include "screens/screens.h"
#include "screens/screenutil.h"
#include "ui/checkbutton.h"
#include "ui/dialogscreen.h"
#include "ui/screenstack.h"

namespace {

class HelpScreen : public DialogScreen {
  public:
    HelpScreen(int page, int kind) : kind(kind) {
        // Pages 0..9 are the files help0.ini .. help9.ini; a mode's page is the mode's number.
        const int number = general() ? page : kind;
        char path[] = "data/help0.ini";
        path[9] = char('0' + (number >= 0 && number <= 9 ? number : 0));
        loadLayout(path);
        addWidget("menu", 0);
        addWidget("title", 0);
        Wnd* ok = addWidget("ok", 1);
        char name[8];
        for (int i = 1; i <= 6; ++i) {
            snprintf(name, sizeof name, "img%d", i);
            addWidget(name, 0);
        }
        for (int i = 0; i <= 12; ++i) {
            snprintf(name, sizeof name, "line%d", i);
            addWidget(name, 0);
        }
        if (general()) {
            if (Wnd* chooser = addWidget("nhelp", 1)) chooser->focus = int8_t(number);
            if (ok) ok->x = int16_t(ok->x - 300);
            focusChild("nhelp");
        } else {
            show = dynamic_cast<CheckButtonWnd*>(addWidget("show", 1));
            if (show) show->setChecked(0);
            focusChild("ok");
        }
        heroSay(kHeroHidden);
    }

    int onCommand(Wnd* child) override {
        if (!child) return 0;
        if (general()) {
            if (isNamed(child, "nhelp")) return replaceScreen(this, createHelp(child->focus, kGeneralHelp));
            if (isNamed(child, "ok") || isNamed(child, "escape")) return replaceScreen(this, nullptr);
            return 0;
        }
        if (show && child == show) {
            if (kind >= 0 && kind < kModeCount) profile.showHelp[kind] = show->checked ? 0 : 1;
            return 1;
        }
        if (isNamed(child, "ok")) return showOnly(createGameScene(0));
        return 1;  // Escape and the rest: the page stays until the level starts
    }

  private:
    bool general() const { return kind >= 128; }

    int kind;
    CheckButtonWnd* show = nullptr;
};

}  // namespace

Wnd* createHelp(int page, int kind) {
    return new HelpScreen(page, kind);
}
