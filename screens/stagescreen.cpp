// The stage pictures: a small illustrated story told between the adventure's stages, from setting out
// across the reef to the pearls back in the giant shell, and the gentle picture after a lost game.
#include <initializer_list>

#include "config/ini.h"
#include "platform/win32.h"
#include "rules/profile.h"
#include "screens/comingscreens.h"
#include "screens/hero.h"
#include "screens/scoretable.h"
#include "screens/screens.h"
#include "screens/screenutil.h"
#include "screens/stagerules.h"
#include "ui/dialogscreen.h"
#include "ui/screenstack.h"

namespace {

class StageScreen : public DialogScreen {
  public:
    StageScreen(int number, int playTime, int bestShot)
        : number(number), playTime(playTime), bestShot(bestShot) {
        setName("stage");
        heroSay(kHeroHidden);
        char file[32];
        if (!stageLayoutFile(number, file, int(sizeof file))) return;
        stage = iniGetInt(file, "select", "stage");
        loadLayout(file);
        addWidget("menu", 0);
        addWidget("ok", 1);
        addWidget("select", 0, stage);
        for (const char* s : {"line0", "line1", "line2", "line3"}) addWidget(s, 0, 1);
        focusChild("ok");
    }

    int keyUp(int code, intptr_t lParam) override {
        if (elapsed == 0 || gone) return 1;
        // A pad key comes back here as the key it stands for.
        if (code == VK_ESCAPE || isPadKey(code)) return DialogScreen::keyUp(code, lParam);
        if (Widget::keyUp(code, lParam)) return 1;
        if (code == VK_UP || code == VK_DOWN || code == VK_HOME || code == VK_END)
            return DialogScreen::keyUp(code, lParam);
        return advance();
    }

    // The picture waits for the player however long the story takes to read.
    int update(int dt) override {
        if (!gone) DialogScreen::update(dt);
        return 1;
    }

    int onCommand(Wnd* child) override {
        if (isNamed(child, "ok")) return advance();
        if (isNamed(child, "escape")) return pushScreen(createGameMenu(0));
        return 1;
    }

  private:
    int advance() {
        const int m = profile.mode & 3;
        Wnd* next = nullptr;
        switch (stageLead(number, profile.showHelp[m], profile.levelReached[m])) {
            case StageLead::Nothing:
                return 1;
            case StageLead::HelpPage:
                next = createHelp(m, m);
                break;
            case StageLead::Level:
                next = createGameScene(0);
                break;
            case StageLead::Shop:
                next = createShopScreen();
                break;
            case StageLead::Ending:
                next = createStageScreen(60, playTime, bestShot);
                break;
            case StageLead::ScoresLost:
                next = gameOverScores(1);
                break;
            case StageLead::ScoresWon:
                next = gameOverScores(0);
                break;
        }
        gone = 1;
        showOnly(next);  // removes this screen: nothing after it
        return 1;
    }

    int number;
    int playTime;
    int bestShot;
    int stage = 0;
    int8_t gone = 0;
};

}  // namespace

Wnd* createStageScreen(int number, int playTime, int bestShot) {
    return new StageScreen(number, playTime, bestShot);
}
