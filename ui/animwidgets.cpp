/*
 * Turns timing and sizes from the layout file into what a decoration shows. An animated strip
 * keeps its clock from before and after the latest step, so that draw can blend between the two. A
 * path instead writes x, y and hidden straight into the widget at each update, and a frame has no
 * clock and lays out its pieces afresh at every draw.
 */
#include "ui/animwidgets.h"

#include <cstdio>

#include "base/stepblend.h"
#include "base/strings.h"
#include "config/ini.h"
#include "gfx/draw.h"
#include "gfx/sprite.h"
#include "ui/widgetdraw.h"

void AnimSpriteWnd::load(const char* iniPath, const char* section) {
    Wnd::load(iniPath, section);
    frames = iniGetInt(iniPath, section, "length");
    period = iniGetInt(iniPath, section, "time");
    for (int s = 0; s < 4; ++s)
        if (sprites[s]) grSetSpriteAnim(sprites[s], period, frames);
}

int AnimSpriteWnd::update(int dt) {
    clockBefore = clock;
    steppedAt = stepBlendStep();
    // Advances by the fixed step and not by dt, so the strip's speed follows the number of
    // updates.
    clock += kStepMs;
    return Wnd::update(dt);
}

int AnimSpriteWnd::draw() {
    // Hidden hides the strip too, not only the Widget drawing.
    if (hidden) return 0;
    if (Sprite* p = sprites[state & 3])
        grDrawSprite(x, y, p, blendClock(clockBefore, clock, stepBlendFraction(steppedAt)));
    return Widget::draw();
}

void AnimWnd::load(const char* iniPath, const char* section) {
    Wnd::load(iniPath, section);
    char keyFile[256];
    strCopy(keyFile, iniGetString(iniPath, section, "animkey"), sizeof keyFile);
    // Cleared before the early return, so a reload without a key file leaves no old path.
    count = 0;
    if (!keyFile[0]) return;
    for (int i = 0; i < kMaxKeys; ++i) {
        char key[12];
        snprintf(key, sizeof key, "%d", i);
        int32_t time = iniGetInt(keyFile, key, "time");
        // Only key 0 may sit at time 0; a later zero ends the list.
        if (i > 0 && time == 0) break;
        keys[i] = {int16_t(iniGetInt(keyFile, key, "x")), int16_t(iniGetInt(keyFile, key, "y")), time,
                   int8_t(iniGetInt(keyFile, key, "visible"))};
        ++count;
    }
}

int AnimWnd::update(int dt) {
    int32_t cycle = count > 0 ? keys[count - 1].time : 0;
    // No cycle length (no keys, or all at time 0): the widget stays where it is.
    if (cycle > 0) {
        int32_t t = elapsed % cycle;
        for (int i = 0; i + 1 < count; ++i) {
            const Key& a = keys[i];
            const Key& b = keys[i + 1];
            // At a shared key time the earlier pair wins with f at 4096, exactly the later key's
            // place. Before the first key's time no pair matches and the widget stays put.
            if (a.time > t || t > b.time) continue;
            int32_t span = b.time - a.time;
            // With x 10 at time 0 and x 30 at time 1000, t = 250 gives f = 1024 and x = 15. The
            // 64-bit product keeps long spans from overflowing.
            int32_t f = span > 0 ? int32_t((int64_t(t - a.time) * 4096) / span) : 0;
            x = int16_t((a.x * 4096 + (b.x - a.x) * f) >> 12);
            y = int16_t((a.y * 4096 + (b.y - a.y) * f) >> 12);
            hidden = a.visible == 0 ? 1 : 0;
            break;
        }
    }
    return Wnd::update(dt);
}

FrameWnd::~FrameWnd() {
    for (Sprite*& p : pieces) {
        grFreeSprite(p);
        p = nullptr;
    }
}

void FrameWnd::load(const char* iniPath, const char* section) {
    // Same order as Piece, since i indexes both.
    static const char* const kKeys[kPieces] = {"left",          "center",       "right",
                                               "top",           "bottom",       "cor_top_left",
                                               "cor_top_right", "cor_bot_left", "cor_bot_right"};
    Wnd::load(iniPath, section);
    for (int i = 0; i < kPieces; ++i) {
        char path[256];
        strCopy(path, iniGetString(iniPath, section, kKeys[i]), sizeof path);
        if (!path[0]) continue;
        grFreeSprite(pieces[i]);
        pieces[i] = grLoadSprite(path, nullptr, 0);
    }
    dx = iniGetInt(iniPath, section, "dx");
    dy = iniGetInt(iniPath, section, "dy");
}

int FrameWnd::draw() {
    if (hidden) return 0;
    auto stretch = [](Sprite* p, int px, int py, int pw, int ph) {
        if (p) grDrawSpriteStretch(px, py, pw, ph, p, 0, 0, p->width, p->height, 0);
    };
    auto place = [](Sprite* p, int px, int py) {
        if (p) grDrawSprite(px, py, p, 0);
    };
    auto pw = [this](Piece i) { return pieces[i] ? int(pieces[i]->width) : 0; };
    auto ph = [this](Piece i) { return pieces[i] ? int(pieces[i]->height) : 0; };
    stretch(pieces[Bottom], x, y + h - ph(Bottom), w, ph(Bottom));
    stretch(pieces[Top], x, y, w, ph(Top));
    stretch(pieces[Left], x, y, pw(Left), h);
    stretch(pieces[Right], x + w - pw(Right), y, pw(Right), h);
    // Goes over the edges but under the corners, which therefore stay untinted.
    grFillRect(x, y, x + w, y + h, 0x400079F3);
    place(pieces[TopLeft], x - dx, y - dy);
    // dx pushes corners outward: with x 100, w 200, dx 4 and a corner 16 wide, it starts at 288
    // and ends 4 past the frame.
    place(pieces[TopRight], x + w + dx - pw(TopRight), y - dy);
    place(pieces[BottomLeft], x - dx, y + h + dy - ph(BottomLeft));
    place(pieces[BottomRight], x + w + dx - pw(BottomRight), y + h + dy - ph(BottomRight));
    return 0;
}
