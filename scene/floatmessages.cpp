/*
 * Slides messages in from one point, holds them, and slides them out again, each in a slot of a
 * fixed set. A slot carries either a text with its sprites and font, which draw paints, or a Wnd
 * whose position is moved directly. show and showLabel fill a slot, update moves it by the clock
 * and frees it at the end, and draw blends between the last two updates.
 */
#include "scene/floatmessages.h"

#include <cmath>

#include "base/picture.h"
#include "base/stepblend.h"
#include "gfx/draw.h"
#include "gfx/font.h"
#include "gfx/sprite.h"
#include "sound/sound.h"
#include "ui/wnd.h"

namespace {

// The total is tested first, so a phase of zero length jumps to its end instead of dividing by
// zero. From 0 to 100, 250 of 1000 ms gives 25.
MessagePoint lerp(MessagePoint a, MessagePoint b, int32_t done, int32_t total) {
    if (total <= 0 || done >= total) return b;
    if (done <= 0) return a;
    return {a.x + int((int64_t(b.x) - a.x) * done / total), a.y + int((int64_t(b.y) - a.y) * done / total)};
}

}  // namespace

FloatMessages::Slot* FloatMessages::freeSlot() {
    for (Slot& s : slots)
        if (!s.active) return &s;
    return nullptr;
}

// Returns false when every slot is taken. Text is cut at 63 characters, and the sprites and font
// are kept as pointers, so they must outlive the message.
bool FloatMessages::show(int32_t now, const uint16_t* text, Sprite* cap, Sprite* middle, Font* font,
                         MessagePoint from, MessagePoint hold, MessagePoint to, int32_t inMs, int32_t holdMs,
                         int32_t outMs) {
    Slot* s = freeSlot();
    if (!s) return false;
    *s = Slot{};
    s->active = true;
    s->cap = cap;
    s->middle = middle;
    s->font = font;
    for (int i = 0; text && text[i] && i < 63; ++i) s->text[i] = text[i];
    s->from = from, s->hold = hold, s->to = to, s->at = s->before = from;
    s->start = now, s->inMs = inMs, s->holdMs = holdMs, s->outMs = outMs;
    sndPlayOnce("ShowMessage");
    return true;
}

bool FloatMessages::showLabel(int32_t now, Wnd* word, MessagePoint from, int32_t inMs, int32_t holdMs,
                              int32_t outMs) {
    if (!word) return false;
    // A word already on its way keeps its slot: the newer request restarts it.
    Slot* s = nullptr;
    for (Slot& o : slots)
        if (o.active && o.word == word) s = &o;
    // A restarted word may be in mid-flight, so its resting place comes from the slot, read before
    // the slot is cleared.
    const MessagePoint home = s ? s->home : MessagePoint{word->x, word->y};
    if (!s) s = freeSlot();
    if (!s) return false;
    *s = Slot{};
    s->active = true;
    s->word = word;
    s->from = from, s->hold = home, s->to = from, s->at = from, s->home = home;
    s->start = now, s->inMs = inMs, s->holdMs = holdMs, s->outMs = outMs;
    // Without this the word would appear at its resting place until the next update.
    place(*s);
    word->hidden = 0;
    sndPlayOnce("ShowMessage");
    return true;
}

void FloatMessages::hideAll() {
    // Only marks the slot; the exit needs the current time, which update has.
    for (Slot& s : slots)
        if (s.active) s.hideRequest = true;
}

void FloatMessages::place(Slot& s) {
    if (!s.word) return;
    s.word->x = int16_t(s.at.x);
    s.word->y = int16_t(s.at.y);
}

void FloatMessages::update(int32_t now) {
    for (Slot& s : slots) {
        if (!s.active) continue;
        s.before = s.at;
        if (!s.leaving && (s.hideRequest || now >= s.start + s.inMs + s.holdMs)) {
            s.leaving = true;
            // Out from wherever the message stands now.
            s.hold = s.hideRequest ? s.at : s.hold;
            // A timed exit counts from its due time, so a late update does not stretch it: start
            // 1000, in 500 and hold 2000 give 3500 even when update runs at 3510. A requested exit
            // counts from now.
            s.outStart = s.hideRequest ? now : s.start + s.inMs + s.holdMs;
            sndPlayOnce("HideMessage");
        }
        if (s.leaving) {
            s.at = lerp(s.hold, s.to, now - s.outStart, s.outMs);
            if (now - s.outStart >= s.outMs) {
                if (s.word) {
                    // Hidden and put back home, so the next showLabel reads the right resting
                    // place; the continue keeps the final place call from running again.
                    s.word->hidden = 1;
                    s.at = s.home;
                    place(s);
                }
                s.active = false;
                continue;
            }
        } else {
            s.at = lerp(s.from, s.hold, now - s.start, s.inMs);
        }
        place(s);
    }
}

void FloatMessages::draw(float between) const {
    for (const Slot& s : slots) {
        // Words are skipped because update has already moved their Wnd.
        if (!s.active || s.word) continue;
        const MessagePoint at = {int(std::lround(blendValue(float(s.before.x), float(s.at.x), between))),
                                 int(std::lround(blendValue(float(s.before.y), float(s.at.y), between)))};
        int capW = 0;
        if (s.cap) {
            grDrawSprite(at.x, at.y, s.cap, 0);
            capW = s.cap->width;
        }
        // The middle sprite stretches from the cap to the picture's right edge, and is left out
        // when no width remains.
        if (s.middle && at.x + capW < kPictureWidth)
            grDrawSpriteStretch(at.x + capW, at.y, kPictureWidth - at.x - capW, s.middle->height, s.middle, 0,
                                0, s.middle->width, s.middle->height, 0);
        if (s.font) grDrawTextW(s.font, at.x + kTextInset, at.y + kTextInset, s.text, 0, -1, -1);
    }
}

// Messages on their way out still count.
int FloatMessages::busy() const {
    int n = 0;
    for (const Slot& s : slots) n += s.active;
    return n;
}
