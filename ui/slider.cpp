/*
 * Runs two bounded positions: a slider that input changes at once and a gauge that creeps to its
 * target update by update. The slider borrows its press cycle from SwitchWnd: keyDown sets state
 * 3, and the base keyUp brings it back to 2 and sends a command. Both draw from child parts found
 * by index, and a part or picture that is absent is skipped.
 */
#include "ui/slider.h"

#include <cmath>

#include "base/stepblend.h"
#include "gfx/draw.h"
#include "gfx/sprite.h"
#include "ui/widgetdraw.h"

namespace {

float clamp01(float v) {
    return v < 0 ? 0 : v > 1 ? 1 : v;
}

Sprite* partPicture(const Wnd* part, int state) {
    // The mask keeps the index within 0..3.
    return part ? part->sprites[state & 3] : nullptr;
}

}  // namespace

void SliderWnd::setValue(float v) {
    value = clamp01(v);
}

float SliderWnd::getValue() {
    return value;
}

void SliderWnd::report() {
    if (parent) parent->onCommand(this);
}

void SliderWnd::setFromMouse(intptr_t lParam) {
    // With x 100 and w 200, a click at 150 gives 0.25. A zero width gives 0 instead of a division
    // by zero.
    value = w != 0 ? float(lParamX(lParam) - x) / float(w) : 0;
}

int SliderWnd::keyDown(int code, intptr_t lParam) {
    // The first press sets state 3, so further key-downs are refused here; update does the
    // repeating while an arrow is held.
    if (hidden || state != 2) return 0;
    if (code == 1) {
        // Only a click on the slider moves it; one elsewhere on the screen leaves the value alone.
        if (!pointInside(lParam)) return 0;
        setFromMouse(lParam);
    } else if (code == 37 || code == 39) {
        repeatDir = code == 39 ? 1 : -1;
        repeatStart = elapsed;
        value += 0.1f * float(repeatDir);
    } else {
        return 0;
    }
    // Snaps to the ends and also bounds the arrow step: 0.95 + 0.1 becomes 1.
    if (value < 0.02f) value = 0;
    if (value > 0.98f) value = 1;
    report();
    state = 3;
    playStateSound(2, 3);
    return 1;
}

int SliderWnd::mouseMove(uintptr_t wParam, intptr_t lParam) {
    // A drag has no inside test, so the clamp holds the value when the pointer runs past either
    // end.
    if (wParam == 1) value = clamp01(w != 0 ? float(lParamX(lParam) - x) / float(w) : 0);
    report();
    return 1;
}

int SliderWnd::keyUp(int code, intptr_t lParam) {
    if (code == 37 || code == 39) repeatDir = 0;
    return SwitchWnd::keyUp(code, lParam);
}

int SliderWnd::update(int dt) {
    if (repeatDir != 0) {
        // One step per full 200 of `elapsed`: 450 gives two steps, a change of 0.2, and the
        // remaining 50 is dropped when repeatStart is reset.
        int steps = (elapsed - repeatStart) / 200;
        if (steps != 0) {
            value = clamp01(value + float(steps * repeatDir) * 0.1f);
            repeatStart = elapsed;
            onCommand(this);
        }
    }
    return SwitchWnd::update(dt);
}

int SliderWnd::draw() {
    if (hidden) return 0;
    drawStatePicture(*this);
    drawGlow(*this);
    Wnd* empty = childCount() > 0 ? children[0] : nullptr;
    Wnd* filled = childCount() > 1 ? children[1] : nullptr;
    Wnd* knob = childCount() > 2 ? children[2] : nullptr;
    Wnd* measure = filled ? filled : empty;
    int b = measure ? int(std::lround(float(measure->w) * value)) : 0;
    if (Sprite* p = partPicture(filled, state); p && b > 0)
        grDrawSpritePart(filled->x, filled->y + h / 2 - p->height / 2, b < p->width ? b : p->width, p->height,
                         p, 0, 0, 0);
    if (Sprite* p = partPicture(empty, state)) {
        // The empty track starts at source column b, where the filled one ends, so the two
        // pictures meet without overlapping.
        int end = w < p->width ? w : p->width;
        if (end > b)
            grDrawSpritePart(empty->x + b, empty->y + h / 2 - p->height / 2, end - b, p->height, p, b, 0, 0);
    }
    if (Sprite* p = partPicture(knob, state))
        grDrawSprite(knob->x + b - knob->w / 4, h / 2 + knob->y - knob->h / 2, p, elapsed);
    return 0;
}

void GaugeWnd::setTarget(float v) {
    target = clamp01(v);
    moving = true;
}

float GaugeWnd::getValue() {
    return target;
}

int GaugeWnd::update(int dt) {
    // Taken even at rest, so that once the gauge has stopped draw blends between two equal values.
    shownBefore = shown;
    steppedAt = stepBlendStep();
    ++ticks;
    if (!moving) return 0;
    if (animInit) {
        animInit = false;
        if (sprites[state & 3]) grSetSpriteAnim(sprites[state & 3], 20, 5);
    }
    if (target > shown) {
        // Speed grows with each moving update: from 0.001 it reaches 0.002 after ten.
        shown += speed;
        speed += 0.0001f;
        if (shown > 0.92f) ++edgeTicks;
    } else if (target < shown) {
        shown -= speed;
        speed += 0.0001f;
        if (shown < 0.08f) ++edgeTicks;
    }
    // The steps need not hit the target exactly, hence the tolerance. Arrival resets the speed; a
    // target changed on the way keeps the speed gathered so far.
    if (std::fabs(shown - target) <= 0.01f) {
        shown = target;
        speed = 0.001f;
        moving = false;
    }
    if (shown > 0.08f && shown < 0.92f) edgeTicks = 0;
    return dt;
}

int GaugeWnd::draw() {
    if (hidden) return 0;
    Wnd* frame = childCount() > 0 ? children[0] : nullptr;
    Wnd* level = childCount() > 1 ? children[1] : nullptr;
    const float shown = blendValue(shownBefore, this->shown, stepBlendFraction(steppedAt));
    // c is the level's top edge measured downwards: h 100 and shown 0.25 draw the lower 75 pixels.
    int c = int(float(h) * shown);
    Sprite* lp = partPicture(level, state);
    if (lp && h - c > 0)
        grDrawSpriteStretch(x + level->x, y + level->y + c, w, h - c, lp, 0, c, lp->width, h - c, 0);
    Sprite* marker = sprites[state & 3];
    if (shown > 0.02f && shown < 0.98f && marker && lp) {
        int mw = marker->width, mh = marker->height;
        // Near the ends edgeTicks narrows the marker and shifts it by about half as much to keep
        // it centred: at 5 it loses 5 pixels and moves 2.
        grDrawSpriteStretch(x + level->x + (lp->width - mw) / 2 + (edgeTicks - 1) / 2,
                            y + level->y + c - mh / 2, mw - edgeTicks, mh, marker, 0, 0, mw, mh, ticks);
    }
    if (Sprite* fp = partPicture(frame, state))
        grDrawSpriteStretch(x + frame->x, y + frame->y, w, h, fp, 0, 0, fp->width, fp->height, 0);
    return 1;
}
