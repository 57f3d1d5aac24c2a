// The reef chart between adventure levels: a pearl on every level won, a blinking one on the next, the
// creatures of the stages already crossed, and a short greeting animation with its sound.
#include <initializer_list>

#include "gfx/draw.h"
#include "gfx/sprite.h"
#include "rules/profile.h"
#include "screens/comingscreens.h"
#include "screens/hero.h"
#include "screens/screens.h"
#include "screens/screenutil.h"
#include "screens/stagerules.h"
#include "sound/sound.h"
#include "ui/dialogscreen.h"
#include "ui/screenstack.h"

namespace {

constexpr int kAnimSteps = 90;
constexpr int kSoundStep = 50;

// Each update moves the greeting and the blink on by one step, whatever `dt` is, and draw() only
// reads the counters.
class AdventureMap : public DialogScreen {
  public:
    AdventureMap() {
        setName("map");
        heroSay(kHeroHidden);
        passedMarker = grLoadSprite("data/maps/point.tga", nullptr, 0);
        nextMarker = grLoadSprite("data/maps/point_a.tga", nullptr, 0);
        animation = grLoadSprite("data/maps/formap.tga", nullptr, 0);
        if (animation) grSetSpriteAnim(animation, kAnimSteps, 30);
        // A second pointer to one of the two markers, not a sprite of its own, so the destructor
        // must not free it as well.
        blinking = nextMarker;
        loadLayout("data/map.ini");
        marks = mapMarks(profile.levelReached[MODE_ADVENTURE]);
        for (const char* region : {"kelp", "wreck", "coral", "trench"}) addWidget(region, 0);
        for (int i = 0; i < 4; ++i) {
            Wnd* c = addWidget(kMapCreatures[i], 0);
            if (c) c->hidden = marks.creatures[i] ? 0 : 1;
        }
        addWidget("menu", 1);
        // The name depends on whether a level has been won, so onCommand() has to accept both.
        const char* go = marks.passed != 0 ? "ok" : "start";
        addWidget(go, 1);
        focusChild(go);
        spotCount = readMapSpots("data/maps/maps.p", spots);
    }
    ~AdventureMap() override {
        grFreeSprite(passedMarker);
        grFreeSprite(nextMarker);
        grFreeSprite(animation);
    }

    int update(int dt) override {
        DialogScreen::update(dt);
        // The two counters run together: ten updates bring them from 0 to 20 and the eleventh
        // swaps the marker, so each picture stays for eleven updates.
        if (blinkA >= 20 || blinkB >= 20) {
            blinking = blinking == nextMarker ? passedMarker : nextMarker;
            blinkA = blinkB = 0;
        } else {
            blinkA += 2;
            blinkB += 2;
        }
        // The step moves on from 50 in this same update, so the sound is started once.
        if (step == kSoundStep) {
            Sound* s = sndPlay("aquatic_map", 0);
            if (s) sndSetPan(s, -1);
        }
        // Stops at 89, the last of the 90 frames, which stays on screen.
        if (step < kAnimSteps - 1) ++step;
        return 1;
    }

    int draw() override {
        DialogScreen::draw();
        // Bounded by the spots read from the file too, so a short file leaves marks out instead of
        // drawing them at (0, 0).
        for (int i = 0; i < marks.passed && i < spotCount; ++i) drawCentred(passedMarker, i);
        if (marks.blinking >= 0 && marks.blinking < spotCount) drawCentred(blinking, marks.blinking);
        if (animation) grDrawSprite(120, 310, animation, step);
        return 1;
    }

    int onCommand(Wnd* child) override {
        if (isNamed(child, "menu")) return pushScreen(createGameMenu(0));
        if (isNamed(child, "ok") || isNamed(child, "start")) return showOnly(createGameScene(0));
        return 1;  // Escape too: the menu button opens the in-game menu
    }

  private:
    // Takes half the sprite's size off, so the spot is the marker's centre and not its corner.
    void drawCentred(Sprite* s, int spot) {
        if (s) grDrawSprite(spots[spot][0] - s->width / 2, spots[spot][1] - s->height / 2, s, 0);
    }

    Sprite* passedMarker = nullptr;
    Sprite* nextMarker = nullptr;
    Sprite* blinking = nullptr;
    Sprite* animation = nullptr;
    int blinkA = 0, blinkB = 0;
    int step = 0;
    MapMarks marks{};
    int16_t spots[kMapSpots][2] = {};
    int spotCount = 0;
};

}  // namespace

Wnd* createAdventureMap() {
    return new AdventureMap;
}
