// The shop between adventure levels: stars buy lasting improvements of five bonus kinds. Each row shows
// the kind's emblem, one priced star per level and a buy and an undo button; "ok" keeps what was bought,
// "cancel" gives the stars back.
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "base/strings.h"
#include "config/ini.h"
#include "config/text.h"
#include "gfx/draw.h"
#include "gfx/sprite.h"
#include "platform/win32.h"
#include "rules/levelconfig.h"
#include "rules/profile.h"
#include "screens/comingscreens.h"
#include "screens/hero.h"
#include "screens/screenutil.h"
#include "screens/upgradetrack.h"
#include "ui/dialogscreen.h"
#include "ui/screenstack.h"
#include "ui/widgetfactory.h"

namespace {

constexpr uint32_t kAdditive = 0x1F010202;

struct BarKind {
    const char* section;
    int kind;       // the bonus kind whose upgrade the row changes
    int offeredAt;  // the bonus start from which the row is offered
};
// Each offeredAt is its kind plus 1, so a row opens once the bonus start has passed its kind.
const BarKind kBars[5] = {{"bonus_rocket", 8, 9},
                          {"bonus_quake", 10, 11},
                          {"bonus_stop", 4, 5},
                          {"bonus_bomb", 7, 8},
                          {"bonus_back", 6, 7}};

// One row of the shop. Purchases go through track and spend the shared star counter at once, but
// the new level stays in the row until the shop stores it. After each purchase, refusal or undo
// the row calls onCommand with itself as the child, which is how ShopScreen knows to update its
// texts.
class UpgradeBar : public Widget {
  public:
    // Only the two sprites the row draws by itself are freed here; the icon's pictures were handed
    // to the icon widget.
    ~UpgradeBar() override {
        grFreeSprite(glow);
        grFreeSprite(newStar);
    }

    void load(const char* iniPath, const char* section) override {
        // Must come first: the positions of all the children below are worked out from the row's
        // own x, y and w.
        Widget::load(iniPath, section);
        strCopy(aboutKey, iniGetString(iniPath, section, "about"), int(sizeof aboutKey));
        track.steps = iniGetIntIn(iniPath, section, "NumbStar", 0, 20, 0);
        track.start = iniGetIntIn(iniPath, section, "nStart", 0, 100000, 0);
        track.delta = iniGetIntIn(iniPath, section, "nDelta", 0, 100000, 0);
        track.next = track.base = 1;
        icon = addPlain();
        if (icon) {
            icon->setName("icon");
            icon->sprites[1] = picture(iniPath, section, "sprBonus");
            icon->sprites[0] = picture(iniPath, section, "sprBonusIgnore");
            icon->x = x;
            icon->y = y;
            if (icon->sprites[1]) {
                icon->w = icon->sprites[1]->width;
                icon->h = icon->sprites[1]->height;
            }
        }
        const int iconH = icon && icon->sprites[1] ? icon->sprites[1]->height : 0;
        glow = grLoadSprite("data/menuupgrade/starglow.tga", nullptr, 0);
        if (glow) grSetSpriteAnim(glow, 800, 7);
        newStar = grLoadSprite("data/menuupgrade/star1tr.tga", nullptr, 0);
        // Stars count from 1 to match the track's levels, and slot 0 stays empty. A row with more
        // steps than slots gets widgets for the first 11 only.
        for (int i = 1; i <= track.steps && i < kMaxStars; ++i) {
            Wnd* s = createChild(this, iniPath, "star", 1, -1);
            stars[i] = s;
            if (!s) continue;
            // Here w is still the width from the layout. With x = 100, w = 60 and stars 30 wide,
            // star 1 lies at 40 + 100 + 60 = 200 and star 2 at 240.
            s->x = int16_t((s->w + 10) * i + x + w);
            // Centres the star on the icon's height: an icon 64 high and a star 40 high put it 12
            // below y.
            s->y = int16_t(y + (iconH - s->h) / 2);
            s->setTextF("%d", track.price(i));
            s->setName("star");
        }
        apply = createChild(this, iniPath, "apply", 1, -1);
        refresh = createChild(this, iniPath, "refresh", 1, -1);
        if (apply) {
            apply->y = int16_t(y + (iconH - apply->h) / 2);
            apply->setName("apply");
        }
        if (refresh) {
            refresh->x = int16_t((apply ? apply->x + apply->w : x) + 10);
            refresh->y = apply ? apply->y : y;
            // There is nothing to undo until a purchase succeeds; buy shows the button.
            refresh->hidden = 1;
            refresh->setName("refresh");
            // Widens the row to the right edge of the undo button. It has to follow the star loop,
            // which places the stars by the old width.
            w = int16_t(refresh->x + refresh->w - x);
        }
        refreshStars();
    }

    // Starts a visit: the given level becomes the base, so stars owned before can't be refunded.
    void setLevel(int level) {
        track.setLevel(level);
        if (refresh) refresh->hidden = 1;
        refreshStars();
    }
    int level() const { return track.level(); }
    // What its "+" lacked while it reports a purchase refused: the stars still needed, or -1 when full.
    int refused = 0;
    // The translation key that names the row and what a star of it adds.
    char aboutKey[32] = {};
    // Points at the counter all rows share and does not own it; a purchase in one row lowers what
    // the others can afford.
    void setStars(int32_t* s) { starCount = s; }
    // Call it after setLevel: refreshStars does nothing from here on, so the zero states stay, and
    // the row ignores mouse and keys.
    void disable() {
        disabled = 1;
        state = 0;
        for (int i = 0; i < childCount(); ++i) children[i]->state = 0;
    }
    // Gives back this visit's purchases (the shop's "cancel").
    void takeBack() {
        if (starCount) track.refund(*starCount);
        if (refresh) refresh->hidden = 1;
        refreshStars();
    }
    // Called when another row has the focus, so no button here stays lit or pressed.
    void restButtons() {
        if (disabled) return;
        if (apply) apply->state = 1;
        if (refresh) refresh->state = 1;
    }

    // States 1, 2 and 3 are resting, under the mouse and pressed. A pressed button stays pressed
    // while the mouse is over it and goes back to rest once the mouse leaves.
    int mouseMove(uintptr_t, intptr_t lParam) override {
        if (disabled) return 0;
        for (Wnd* b : {refresh, apply}) {
            if (!b || b->hidden) continue;
            const bool over = b->contains(lParamX(lParam), lParamY(lParam));
            if (over && b->state == 1) b->state = 2;
            if (!over && (b->state == 2 || b->state == 3)) b->state = 1;
        }
        return 1;
    }

    int keyDown(int code, intptr_t lParam) override {
        if (disabled) return 0;
        if (code == VK_RIGHT) {
            press(refresh);
            press(apply);
        } else if (code == VK_LBUTTON) {
            if (over(refresh, lParam))
                press(refresh);
            else if (over(apply, lParam))
                press(apply);
        }
        return 1;
    }

    // Buttons act on release, and the mouse position is tested again, so letting go away from the
    // button pressed does not trigger it.
    int keyUp(int code, intptr_t lParam) override {
        if (disabled) return 0;
        if (code == VK_RIGHT) {
            undo();
            buy();
        } else if (code == VK_LBUTTON) {
            if (over(refresh, lParam))
                undo();
            else if (over(apply, lParam))
                buy();
        }
        return 1;
    }

    int draw() override {
        if (hidden) return 0;
        if (icon) icon->draw();
        // Worked out on every draw, because another row may have spent or returned stars since the
        // last one.
        const bool canBuy = starCount && track.affordable(*starCount);
        for (int i = 1; i <= track.steps && i < kMaxStars; ++i) {
            Wnd* s = stars[i];
            if (!s) continue;
            // Stars from base up were bought during this visit and get their own picture. With 2
            // owned at the start and one bought, base is 3: star 3 is drawn this way, stars 1 and
            // 2 as usual.
            if (s->state == 2 && i >= track.base && newStar) {
                grDrawSprite(s->x, s->y, newStar, elapsed);
                continue;
            }
            // Only the next star glows, and only while it can be paid for. The glow is centred on
            // the star, so a 60 wide glow on a 40 wide star starts 10 to its left, and it is drawn
            // first to lie beneath.
            if (s->state == 3 && canBuy && glow && s->sprites[3])
                grDrawSpriteFx(kAdditive, s->x + s->sprites[3]->width / 2 - glow->width / 2,
                               s->y + s->sprites[3]->height / 2 - glow->height / 2, glow, 0xFFFFFFFF,
                               elapsed);
            s->draw();
        }
        if (refresh) refresh->draw();
        if (apply) {
            // Without enough stars the button shows its picture 0 but is not hidden, so a click
            // still reaches buy and gets the refusal explained.
            if (apply->hidden || !canBuy) {
                if (apply->sprites[0]) grDrawSprite(apply->x, apply->y, apply->sprites[0], apply->elapsed);
            } else {
                apply->draw();
            }
        }
        return 0;
    }

  private:
    static constexpr int kMaxStars = 12;

    // Null when the key gives no file name; callers have to allow for a missing picture.
    static Sprite* picture(const char* iniPath, const char* section, const char* key) {
        const char* file = iniGetString(iniPath, section, key);
        return file && file[0] ? grLoadSprite(file, nullptr, 0) : nullptr;
    }
    Wnd* addPlain() {
        Wnd* p = new Widget;
        // A child that was not accepted still belongs to this function and is deleted here.
        if (addChild(p)) return p;
        delete p;
        return nullptr;
    }
    bool over(const Wnd* b, intptr_t lParam) const {
        return b && !b->hidden && b->contains(lParamX(lParam), lParamY(lParam));
    }
    // Also moves the row's inner focus to the pressed button; a hidden button is passed over.
    void press(Wnd* b) {
        if (!b || b->hidden) return;
        b->state = 3;
        for (int i = 0; i < childCount(); ++i)
            if (children[i] == b) focus = int8_t(i);
    }
    // A failed purchase leaves stars and track as they were. With a price of 30 and 12 stars,
    // refused becomes 18; a full row gives -1, which only the Right key can bring about, since the
    // mouse skips the hidden button.
    void buy() {
        if (apply) apply->state = 2;
        if (!starCount || !track.buy(*starCount)) {
            // A "+" that cannot buy says why instead of doing nothing.
            refused = track.full() ? -1 : (starCount ? track.price(track.next) - *starCount : 0);
            onCommand(this);
            // refused is set only for the length of the call above; left standing, it would repeat
            // the message on the row's next command.
            refused = 0;
            return;
        }
        refreshStars();
        if (refresh) refresh->hidden = 0;
        onCommand(this);
    }
    // Returns everything bought in this row during the visit, not just the last star. The hidden
    // button doubles as the sign that there is nothing to return.
    void undo() {
        if (!refresh || refresh->hidden) return;
        if (starCount) track.refund(*starCount);
        refresh->state = 2;
        refresh->hidden = 1;
        refreshStars();
        onCommand(this);
    }
    void refreshStars() {
        if (disabled) return;
        // State 2 marks owned stars, 3 the next to buy, 1 the later ones. At level 2 of 5 with
        // next = 3, the states are 2, 2, 3, 1, 1.
        for (int i = 1; i <= track.steps && i < kMaxStars; ++i)
            if (stars[i]) stars[i]->state = int8_t(i <= track.level() ? 2 : i == track.next ? 3 : 1);
        if (apply) apply->hidden = track.full() ? 1 : 0;
    }

    UpgradeTrack track;
    Wnd* icon = nullptr;
    Wnd* stars[kMaxStars] = {};
    Wnd* apply = nullptr;
    Wnd* refresh = nullptr;
    Sprite* glow = nullptr;
    Sprite* newStar = nullptr;
    int32_t* starCount = nullptr;
    int8_t disabled = 0;
};

// Copies at most 255 characters and always ends the text; a null text empties the widget.
void setWords(Wnd* w, const uint16_t* text) {
    int i = 0;
    for (; text && text[i] && i < 255; ++i) w->text[i] = text[i];
    w->text[i] = 0;
}

// The bonus start the shop goes by: what the next level offers (everything before the last level).
int shopBonusStart(int reached) {
    // 11 is the highest offeredAt in kBars, so every row is open here. Other values look up the
    // section one lower: reached = 10 reads section "9".
    if (reached == 39) return 11;
    char section[16];
    std::snprintf(section, sizeof section, "%d", reached - 1);
    return iniGetInt(levelModeFile(MODE_ADVENTURE), section, "BonusStart");
}

// Lets the rows spend the profile's stars directly while the levels wait in the rows. "ok" copies
// the levels to the profile and saves; "cancel" refunds each row and saves nothing. Leaving any
// other way would have to settle both halves as well, or stars and levels would no longer agree.
class ShopScreen : public DialogScreen {
  public:
    ShopScreen() {
        setName("shop");
        loadLayout("data/shop.ini");
        for (const char* s : {"menu", "title", "pearl", "podl_star", "small_star"}) addWidget(s, 0);
        about = addWidget("about", 0);
        // The layout's text is kept because row descriptions and refusals overwrite the widget;
        // showAbout puts it back.
        if (about) std::memcpy(hint, about->text, sizeof hint);
        addWidget("cancel", 1);
        addWidget("ok", 1);
        counter = addWidget("numb_stars", 0);
        if (counter) {
            char caption[256];
            counter->getText(caption);
            strCopy(format, caption, int(sizeof format));
            // The counter shows one number: a caption without exactly one %d is shown as the number alone.
            const char* d = std::strstr(format, "%d");
            // The caption is later used as a format with a single number, so any other conversion
            // would read an argument that isn't there. "%d stars" passes; "%d of %d" and "5% %d"
            // are replaced by plain "%d".
            if (!d || std::strchr(d + 2, '%') || std::strchr(format, '%') != d)
                std::snprintf(format, sizeof format, "%%d");
        }
        heroSay(kHeroIdle);
        const int bonusStart = shopBonusStart(profile.levelReached[MODE_ADVENTURE]);
        for (int i = 0; i < 5; ++i) {
            UpgradeBar* bar = new UpgradeBar;
            // A row that fails leaves a null in bars, which keeps bars[i] in step with kBars[i];
            // every loop over bars tests for it.
            if (!adoptWidget(bar, kBars[i].section, 1)) continue;  // adoptWidget frees what it cannot add
            bars[i] = bar;
            bar->setStars(&profileStars());
            bar->setLevel(upgradeLevel(kBars[i].kind));
            // With a bonus start of 8 the rows offered at 5, 7 and 8 stay open, and those at 9 and
            // 11 are disabled.
            if (bonusStart < kBars[i].offeredAt) bar->disable();
        }
        focusChild("ok");
        showCount();
    }

    int onCommand(Wnd* child) override {
        if (isNamed(child, "ok")) {
            for (int i = 0; i < 5; ++i)
                if (bars[i]) upgradeSetLevel(kBars[i].kind, bars[i]->level());
            // Saved once, after all the levels are in the profile, so the stars spent and the
            // levels bought are stored together.
            profilesSave();
            return showOnly(createAdventureMap());
        }
        if (isNamed(child, "cancel")) {
            for (UpgradeBar* b : bars)
                if (b) b->takeBack();
            return showOnly(createAdventureMap());
        }
        // This runs inside the row's buy, while refused is still set; a successful purchase or an
        // undo arrives with 0 and only updates the counter.
        for (UpgradeBar* b : bars)
            if (b && b == child && b->refused) tellRefusal(b->refused);
        showCount();
        return 1;
    }

    // Refreshing the description also clears a refusal message, which otherwise stays on show.
    void onFocusChanged() override {
        const Wnd* f = focusedChild();
        for (UpgradeBar* b : bars)
            if (b && b != f) b->restButtons();
        showAbout();
    }

  private:
    void showCount() {
        if (counter) counter->setTextF(format, profileStars());
    }
    // The focused row's name and what a star of it adds; the general hint otherwise.
    void showAbout() {
        if (!about) return;
        const Wnd* f = focusedChild();
        for (UpgradeBar* b : bars)
            if (b && b == f && b->aboutKey[0]) return setWords(about, translate(b->aboutKey));
        setWords(about, hint);
    }
    void tellRefusal(int lacking) {
        if (!about) return;
        if (lacking < 0) return setWords(about, translate("#SHOP_FULL"));
        // The text says "%d" where the number goes; it is filled in here, never used as a format.
        std::u16string text;
        for (const uint16_t* t = translate("#SHOP_NEED"); *t; ++t) text += char16_t(*t);
        // For a lack of 18, the two characters "%d" become "18". A translation without "%d" is
        // shown unchanged.
        const size_t at = text.find(u"%d");
        if (at != std::u16string::npos) {
            std::u16string number;
            for (char c : std::to_string(lacking)) number += char16_t(c);
            text.replace(at, 2, number);
        }
        // The characters are copied to the type setWords takes, with the closing 0 it stops at.
        // The buffer may go afterwards, as setWords copies the text.
        std::vector<uint16_t> out(text.begin(), text.end());
        out.push_back(0);
        setWords(about, out.data());
    }

    Wnd* counter = nullptr;
    Wnd* about = nullptr;
    uint16_t hint[256] = {};
    char format[32] = "%d";
    UpgradeBar* bars[5] = {};
};

}  // namespace

Wnd* createShopScreen() {
    return new ShopScreen;
}
