/*
 * Keeps the window tree: child lists, focus, captions, fonts and the default routing of events.
 * Keys, characters and mouse moves go to the focused child, commands climb through the parents,
 * and broadcasts reach every child. Updates and drawing walk the children from the newest and stop
 * at the first nonzero result. A parent owns its children and deletes them on removal. To draw
 * smoothly between steps, noteStep records each window's place and clock, and draw blends from
 * there to the present values.
 */
#include "ui/wnd.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "base/stepblend.h"
#include "base/strings.h"
#include "config/text.h"
#include "gfx/font.h"
#include "gfx/sprite.h"
#include "sound/sound.h"

namespace {

// A widget sliding in moves a few dozen pixels a step; one farther than this was put there.
constexpr float kJumpPixels = 160;

// Draws `w` where it stood between the latest step's start and now (its place and its clock), then puts
// it back where the drawing left what it changed itself.
int drawBetweenSteps(Wnd* w) {
    const float f = stepBlendFraction();
    if (!w->stepNoted || f >= 1) return w->draw();
    const int16_t x = w->x, y = w->y;
    const int32_t elapsed = w->elapsed;
    const auto shown16 = [f](int16_t before, int16_t now) {
        return int16_t(std::lround(blendPlace(before, now, f, kJumpPixels)));
    };
    const int16_t sx = shown16(w->stepX, x), sy = shown16(w->stepY, y);
    const int32_t se = blendClock(w->stepElapsed, elapsed, f);
    if (sx == x && sy == y && se == elapsed) return w->draw();
    // The blended values stand in the real fields only while drawing. Afterwards a field is put
    // back only if it still holds the blended value, so a place or clock that draw itself changed
    // is kept.
    w->x = sx, w->y = sy, w->elapsed = se;
    const int result = w->draw();
    if (w->x == sx) w->x = x;
    if (w->y == sy) w->y = y;
    if (w->elapsed == se) w->elapsed = elapsed;
    return result;
}

}  // namespace

Wnd::Wnd() = default;

Wnd::~Wnd() {
    grFreeSprite(addSprite);
    addSprite = nullptr;
    for (Sprite*& s : sprites) {
        grFreeSprite(s);
        s = nullptr;
    }
    // Children go oldest first; each removal shifts the rest down.
    while (children[0]) removeChild(children[0]);
    grFreeFont(font);
    font = nullptr;
}

// Bit 0 of the flags asks for deletion, so a window destroyed this way, as removeChild does, must
// have come from new.
void Wnd::destroy(int flags) {
    if (flags & 1) delete this;
}

int Wnd::keyDown(int code, intptr_t lParam) {
    return forward([&](Wnd* c) { return c->keyDown(code, lParam); });
}

int Wnd::keyUp(int code, intptr_t lParam) {
    return forward([&](Wnd* c) { return c->keyUp(code, lParam); });
}

int Wnd::charInput(int ch, intptr_t lParam) {
    return forward([&](Wnd* c) { return c->charInput(ch, lParam); });
}

int Wnd::broadcast(int a, int b) {
    if (a == kTextsChanged && captionKey[0]) {
        const uint16_t* caption = translate(captionKey);
        int n = 0;
        for (; n < 255 && caption[n]; ++n) text[n] = caption[n];
        text[n] = 0;
    }
    for (int i = 0; i < kMaxChildren && children[i]; ++i) children[i]->broadcast(a, b);
    return 0;
}

int Wnd::mouseMove(uintptr_t wParam, intptr_t lParam) {
    forward([&](Wnd* c) { return c->mouseMove(wParam, lParam); });
    return 0;
}

int Wnd::onCommand(Wnd* child) {
    return parent ? parent->onCommand(child) : 0;
}

void Wnd::onFocusChanged() {
    for (int i = 0; i < kMaxChildren && children[i]; ++i) children[i]->onFocusChanged();
}

int Wnd::update(int dt) {
    elapsed += dt;
    // A nonzero result ends the step for this list: the older siblings get no update, and the
    // caller sees 1 and stops as well.
    for (int i = childCount() - 1; i >= 0; --i)
        if (children[i]->update(dt)) return 1;
    return 0;
}

int Wnd::draw() {
    for (int i = childCount() - 1; i >= 0; --i)
        if (drawBetweenSteps(children[i])) return 1;
    return 0;
}

void Wnd::noteStep() {
    // A hidden window shows nowhere: when it comes out it is drawn where it is.
    stepNoted = !hidden;
    stepX = x, stepY = y, stepElapsed = elapsed;
    for (int i = 0; i < kMaxChildren && children[i]; ++i) children[i]->noteStep();
}

Wnd* Wnd::addChild(Wnd* child) {
    if (!child) return nullptr;
    int n = childCount();
    // A full list refuses the child instead of overrunning it; the caller keeps ownership.
    if (n >= kMaxChildren - 1) return nullptr;
    // The newcomer takes the focus at once, whatever its state, with no setState call and no
    // onFocusChanged.
    focus = int8_t(n);
    child->parent = this;
    child->setFont(font);
    children[n] = child;
    return child;
}

void Wnd::removeChild(Wnd* child) {
    Wnd* remembered = focusedChild();
    int n = 0;
    for (int i = 0; i < kMaxChildren && children[i]; ++i)
        if (children[i] != child) children[n++] = children[i];
    for (int i = n; i < kMaxChildren; ++i) children[i] = nullptr;
    // The index is pulled back only when it runs off the shortened list. With three children and
    // focus 2, removing the first gives focus 1, which is still the same widget, so nothing is
    // reported; removing the third gives focus 1 on another widget, which is.
    if (focus >= n) {
        focus = int8_t(n - 1);
        if (focus >= 0 && children[focus] != remembered) onFocusChanged();
    }
    // Destroyed last, when the list no longer holds it and the comparison with the remembered
    // focus is done.
    if (child) child->destroy(1);
}

void Wnd::activate() {
    forward([](Wnd* c) {
        c->activate();
        return 0;
    });
}

void Wnd::setValue(float) {}
float Wnd::getValue() {
    return 0;
}

void Wnd::setState(int s) {
    // A focused child going to state 0 gives up the focus, leaving the parent with none until
    // something moves it.
    if (parent && s == 0 && parent->focusedChild() == this) parent->focus = -1;
    // Must run before the store, as the sound depends on the old state as well as the new.
    playStateSound(state, s);
    state = int8_t(s);
}

// A negative size means a mirrored picture, not a box to the left: x 10 with w -20 covers 10 to
// 29, the right edge being excluded.
bool Wnd::contains(int px, int py) const {
    return x <= px && px < x + std::abs(w) && y <= py && py < y + std::abs(h);
}

void Wnd::moveFocus(int index, int dir) {
    int n = childCount();
    if (n == 0) {
        focus = -1;
        return;
    }
    if (focus >= 0) {
        Wnd* c = children[focus];
        if (focus == index) {
            if (c->state == 1) c->setState(2);
            return;
        }
        if (c->state == 2 || c->state == 3) c->setState(1);
    }
    // With no direction given, the search goes on the way the focus was already moving.
    if (dir == 0) dir = index > focus ? 1 : index < focus ? -1 : 0;
    for (int tries = 0; tries < n; ++tries) {
        // Wraps in both directions: of 4 children, index 4 gives 0 and -1 gives 3. Only a child in
        // state 1 is taken; after n tries without one the focus is cleared.
        int i = ((index % n) + n) % n;
        if (children[i]->state == 1) {
            focus = int8_t(i);
            children[i]->setState(2);
            onFocusChanged();
            return;
        }
        index = i + dir;
    }
    focus = -1;
}

void Wnd::hoverFocus(intptr_t lParam) {
    int px = lParamX(lParam), py = lParamY(lParam);
    // Where children overlap, the oldest one not in state 0 wins. A pointer over none of them
    // leaves the focus as it is.
    for (int i = 0; i < kMaxChildren && children[i]; ++i)
        if (children[i]->state != 0 && children[i]->contains(px, py)) {
            moveFocus(i, 1);
            return;
        }
}

Wnd* Wnd::findChild(const char* n) const {
    if (!n) return nullptr;
    for (int i = 0; i < kMaxChildren && children[i]; ++i)
        if (strCmpNoCase(children[i]->name, n) == 0) return children[i];
    return nullptr;
}

void Wnd::setText(const char* text8) {
    // Dropping the key keeps a later language change from overwriting this text.
    captionKey[0] = 0;
    int i = 0;
    if (text8)
        for (; i < 255 && text8[i]; ++i) text[i] = uint8_t(text8[i]);
    text[i] = 0;
}

void Wnd::setTextF(const char* format, ...) {
    char buffer[256];
    va_list args;
    va_start(args, format);
    vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    setText(buffer);
}

// The buffer needs room for 256 bytes, and units above 255 lose their high byte.
void Wnd::getText(char* out8) const {
    if (!out8) return;
    int i = 0;
    for (; i < 255 && text[i]; ++i) out8[i] = char(text[i] & 0xFF);
    out8[i] = 0;
}

void Wnd::playStateSound(int from, int to) {
    if (from == 1 && to == 2) sndPlay(sndNormalActive, SNDTYPE_SOUND);
    if (from == 2 && to == 3) sndPlay(sndActivePress, SNDTYPE_SOUND);
}

int Wnd::childCount() const {
    int n = 0;
    while (n < kMaxChildren && children[n]) ++n;
    return n;
}

void Wnd::setName(const char* n) {
    strCopy(name, n, kNameSize);
}

void Wnd::setSounds(const char* normalActive, const char* activePress) {
    strCopy(sndNormalActive, normalActive, kNameSize);
    strCopy(sndActivePress, activePress, kNameSize);
}

void Wnd::setFont(Font* f) {
    // The new reference is taken before the old is released, so passing the font already held
    // cannot free it in between.
    Font* held = font;
    font = grAddRefFont(f);
    grFreeFont(held);
}
