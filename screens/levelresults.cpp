// After a won level of puzzle, strategy or endless: the time it took, the score, the best shot, and which
// pearl colours and bonus kinds the next level brings.
#include <cstdio>
#include <initializer_list>

#include "config/ini.h"
#include "gfx/draw.h"
#include "gfx/sprite.h"
#include "rules/levelconfig.h"
#include "rules/profile.h"
#include "screens/comingscreens.h"
#include "screens/hero.h"
#include "screens/screenutil.h"
#include "screens/stagerules.h"
#include "sound/music.h"
#include "ui/dialogscreen.h"
#include "ui/screenstack.h"

namespace {

// The order is the order of appearance: a colour is shown as available when its index is below
// BubbleStart.
const char* const kColourNames[8] = {"red", "blue", "green", "yellow", "pink", "purp", "white", "black"};
// Bonus kinds 1..11 as the pearl library names them.
const char* const kBonusNames[12] = {"",     "x2",   "x3",     "help",      "pause",      "color",
                                     "back", "bomb", "rocket", "colorbomb", "earthquake", "star"};

class LevelResultsScreen : public DialogScreen {
  public:
    // The profile's current mode and the level it has reached must be up to date before this runs,
    // as the level number also selects the ini section read below.
    LevelResultsScreen(int playTime, int bestShot) {
        setName("levelup");
        heroSay(kHeroIdle);
        loadLayout("data/levelup.ini");
        addWidget("menu", 0);
        bubbles = addWidget("bubbles", 0);
        bonuses = addWidget("bonuses", 0);
        addWidget("ok", 1);
        Wnd* time = addWidget("time", 0, 2);
        Wnd* scores = addWidget("scores", 0, 2);
        Wnd* level = addWidget("level", 0, 2);
        Wnd* best = addWidget("bestshot", 0, 2);
        for (const char* s : {"strtime", "strlevel", "strbestshot", "strscores", "strbubbles"})
            addWidget(s, 0, 1);
        addWidget("select1", 0);
        addWidget("new_bonus", 1);
        // The mask keeps the index within 0 to 3 for the profile arrays.
        const int m = profile.mode & 3;
        const int reached = profile.levelReached[m];
        char clock[8];
        resultsTime(playTime, clock);
        if (time) time->setText(clock);
        if (scores) scores->setTextF("%d", profile.score[m]);
        if (best) best->setTextF("%d", bestShot);
        if (level) level->setTextF("%d", reached);
        focusChild("ok");
        char section[16];
        std::snprintf(section, sizeof section, "%d", reached);
        const char* file = levelModeFile(m);
        bonusStart = iniGetInt(file, section, "BonusStart");
        bubbleStart = iniGetInt(file, section, "BubbleStart");
        // An unknown style falls back to 0, so the sprite names built below end in 0, 1 or 2.
        const int style = profile.pearlStyle >= 0 && profile.pearlStyle <= 2 ? profile.pearlStyle : 0;
        // Looked up once: drawing finds them ready.
        char name[32];
        for (int i = 0; i < 8; ++i) {
            std::snprintf(name, sizeof name, "%s_pearl%d", kColourNames[i], style);
            colours[i] = grKeepSprite(name);
        }
        for (int i = 1; i <= 11; ++i) {
            std::snprintf(name, sizeof name, "green_%s", kBonusNames[i]);
            // Kind 5 goes by the plain name "color"; the others carry the green prefix. A null
            // result is allowed, as draw() then uses the placeholder.
            kinds[i] = grKeepSprite(i == 5 ? "color" : name);
        }
        musicPlay("menu");
    }

    // Gives back what the constructor took with grKeepSprite. Entry 0 of kinds is never filled and
    // stays null.
    ~LevelResultsScreen() override {
        for (Sprite* s : colours) grFreeSprite(s);
        for (Sprite* s : kinds) grFreeSprite(s);
    }

    int draw() override {
        // The widgets are drawn first so that both rows lie on top of them.
        DialogScreen::draw();
        if (bonuses)
            for (int i = 1; i <= 11; ++i) {
                // Bonus kinds count from 1: BonusStart 4 shows kinds 1 to 3, and the rest get the
                // row widget's own second sprite. The widget's width is the spacing, with i - 1
                // putting kind 1 at its left edge.
                Sprite* s = i < bonusStart && kinds[i] ? kinds[i] : bonuses->sprites[1];
                if (s) grDrawSprite(bonuses->x + bonuses->w * (i - 1), bonuses->y, s, 0);
            }
        if (bubbles)
            for (int i = 0; i < 8; ++i) {
                // Colours count from 0, so BubbleStart 5 shows five of them, 0 to 4.
                Sprite* s = i < bubbleStart && colours[i] ? colours[i] : bubbles->sprites[1];
                if (s) grDrawSprite(bubbles->x + i * bubbles->w, bubbles->y, s, 0);
            }
        return 1;
    }

    int onCommand(Wnd* child) override {
        if (isNamed(child, "ok")) return showOnly(createGameScene(0));
        return 1;  // Escape too: only "ok" leads on
    }

  private:
    Wnd* bubbles = nullptr;
    Wnd* bonuses = nullptr;
    int bonusStart = 0;
    int bubbleStart = 0;
    Sprite* colours[8] = {};
    Sprite* kinds[12] = {};
};

}  // namespace

Wnd* createLevelResults(int playTime, int bestShot) {
    return new LevelResultsScreen(playTime, bestShot);
}
