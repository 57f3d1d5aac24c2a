// The endless mode's level choice, over the main menu: a switch of starting levels with a picture of the
// chosen one's sea floor.
#include <algorithm>
#include <cstdio>
#include <initializer_list>

#include "rules/levelconfig.h"
#include "rules/profile.h"
#include "screens/comingscreens.h"
#include "screens/flow.h"
#include "screens/hero.h"
#include "screens/screenutil.h"
#include "screens/stagerules.h"
#include "ui/dialogscreen.h"
#include "ui/fishlayer.h"
#include "ui/screenstack.h"
#include "ui/switches.h"

namespace {

// The null name marks the end of the list and must stay last.
const FocusComment kSelectComments[] = {
    {"start", kHeroStartNew}, {"level", kHeroSelectLevel}, {"back", kHeroBack}, {nullptr, 0}};

class LevelSelectScreen : public DialogScreen {
  public:
    // focusLevel is nonzero when the screen rebuilds itself after a change of level, so that the
    // focus returns to the switch instead of "start".
    explicit LevelSelectScreen(int focusLevel) {
        setName("select");
        loadLayout("data/select.ini");
        addWidget("menu", 0);
        // Null if the layout gives no widget or one of another type, hence the checks before each
        // use.
        level = dynamic_cast<SwitchWnd*>(addWidget("level", 1));
        addWidget("start", 1);
        addWidget("back", 1);
        for (const char* s : {"select", "cexit", "pearl"}) addWidget(s, 0);
        const int m = profile.mode & 3;
        char icon[16];
        // The picture is chosen by name, so level 5 needs a widget "ico5". It is picked only here,
        // in the constructor.
        std::snprintf(icon, sizeof icon, "ico%d", profile.levelReached[m]);
        addWidget(icon, 0);
        if (level) level->focus = int8_t(levelSwitchIndex(profile.levelReached[m], level->optionCount()));
        focusChild(focusLevel ? "level" : "start");
        heroSay(kHeroIdle);
    }

    void onFocusChanged() override { sayFocusComment(*this, kSelectComments); }

    int onCommand(Wnd* child) override {
        if (isNamed(child, "start")) {
            fishLayerSetEnabled(0);
            startMode();  // replaces every screen: nothing after it
            return 1;
        }
        if (isNamed(child, "level") && level) {
            const int m = profile.mode & 3;
            // A level pack may hold fewer levels than the switch shows.
            profile.levelReached[m] =
                levelSwitchIndex(level->focus, std::min(level->optionCount(), levelCount("", m)));
            // A new screen is built to show the picture of the new level. The choice is already in
            // the profile, where the constructor reads it.
            return replaceScreen(this, new LevelSelectScreen(1));
        }
        // Leaving keeps the chosen level, since it was stored when the switch changed.
        if (isNamed(child, "back") || isNamed(child, "escape")) return replaceScreen(this, nullptr);
        return 1;
    }

  private:
    SwitchWnd* level = nullptr;
};

}  // namespace

void openLevelSelect() {
    pushScreen(new LevelSelectScreen(0));
}
