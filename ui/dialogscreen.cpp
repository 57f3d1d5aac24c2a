#include "ui/dialogscreen.h"

#include <initializer_list>

#include "base/strings.h"
#include "base/timer.h"
#include "platform/win32.h"
#include "ui/fishlayer.h"
#include "ui/shiftkey.h"
#include "ui/widgetdraw.h"
#include "ui/widgetfactory.h"

DialogScreen::DialogScreen() {
    // Every screen's construction takes this pause.
    sysSleep(10);
    Widget* escape = new Widget;
    addChild(escape);
    escape->setFont(widgetMenuFont());
    escape->setName("escape");
    escape->setState(0);  // also takes the focus off it
    escape->select = 0;
}

DialogScreen::~DialogScreen() {
    if (aliveFlag) *aliveFlag = false;
}

void DialogScreen::loadLayout(const char* iniPath) {
    // A null path is stored as an empty one, which layoutFile reports as null.
    strCopy(layoutPath, iniPath ? iniPath : "", int(sizeof layoutPath));
    load(layoutPath, "main");
}

Wnd* DialogScreen::addWidget(const char* section, int state, int select) {
    return createChild(this, layoutPath, section, state, select);
}

Wnd* DialogScreen::adoptWidget(Wnd* w, const char* section, int state, int select) {
    return adoptChild(this, w, layoutPath, section, state, select);
}

void DialogScreen::focusChild(const char* name) {
    Wnd* c = findChild(name);
    for (int i = 0; c && i < kMaxChildren && children[i]; ++i)
        if (children[i] == c) {
            moveFocus(i, 1);
            return;
        }
}

// Until the first update (the frame the screen was made in) every key is swallowed.
int DialogScreen::keyDown(int code, intptr_t lParam) {
    if (elapsed == 0) return 1;
    if (isPadKey(code) && takesPadKeys()) return padKeyDown(code, lParam);
    if (code == VK_ESCAPE) {
        escapePending = 1;
        return 1;
    }
    if (code == VK_TAB) return 1;  // the screen's, whatever has the focus
    return Widget::keyDown(code, lParam);
}

int DialogScreen::keyUp(int code, intptr_t lParam) {
    if (elapsed == 0) return 1;
    if (isPadKey(code) && takesPadKeys()) return padKeyUp(code, lParam);
    if (code == VK_ESCAPE && (escapePending & 1)) {
        escapePending = 0;
        onCommand(findChild("escape"));  // may remove this screen: nothing after it
        return 1;
    }
    // Tab and Shift+Tab step the focus like Down and Up, even past a widget that keeps the arrow keys.
    if (code == VK_TAB) return focusKey(shiftKeyHeld() ? VK_UP : VK_DOWN);
    if (Widget::keyUp(code, lParam)) return 1;
    return focusKey(code);
}

int DialogScreen::charInput(int ch, intptr_t lParam) {
    if (elapsed == 0) return 1;
    return Widget::charInput(ch, lParam);
}

int DialogScreen::focusKey(int code) {
    int n = childCount();
    if (n == 0) return 0;
    switch (code) {
        case VK_END:
            moveFocus(n - 1, -1);
            return 1;
        case VK_HOME:
            moveFocus(0, 1);
            return 1;
        case VK_UP:
            // With nothing focused, Up starts at the last child and Down at the first. From the
            // first child Up passes -1 and from the last Down passes n, so moveFocus must accept
            // an index one beyond either end.
            moveFocus(focus >= 0 ? focus - 1 : n - 1, -1);
            return 1;
        case VK_DOWN:
            moveFocus(focus >= 0 ? focus + 1 : 0, 1);
            return 1;
        default:
            return 0;
    }
}

namespace {

struct PadMeaning {
    int pad, key;
    bool tap;  // a tap of the key for every press and repeat, rather than the key held as long as the button
};

const PadMeaning kPadMeanings[] = {
    {VK_PAD_DPAD_UP, VK_UP, true},       {VK_PAD_LSTICK_UP, VK_UP, true},
    {VK_PAD_DPAD_DOWN, VK_DOWN, true},   {VK_PAD_LSTICK_DOWN, VK_DOWN, true},
    {VK_PAD_DPAD_LEFT, VK_LEFT, true},   {VK_PAD_LSTICK_LEFT, VK_LEFT, true},
    {VK_PAD_DPAD_RIGHT, VK_RIGHT, true}, {VK_PAD_LSTICK_RIGHT, VK_RIGHT, true},
    {VK_PAD_LSHOULDER, VK_LEFT, true},   {VK_PAD_RSHOULDER, VK_RIGHT, true},
    {VK_PAD_A, VK_RETURN, false},        {VK_PAD_START, VK_RETURN, false},
    {VK_PAD_B, VK_ESCAPE, false},        {VK_PAD_BACK, VK_ESCAPE, false},
};

const PadMeaning* padMeaning(int code) {
    for (const PadMeaning& m : kPadMeanings)
        if (m.pad == code) return &m;
    return nullptr;
}

constexpr intptr_t kTapDown = 1, kTapUp = 1 | (intptr_t(3) << 30);

}  // namespace

int DialogScreen::padKeyDown(int code, intptr_t lParam) {
    const PadMeaning* m = padMeaning(code);
    if (!m) return 0;
    if (!m->tap) return keyDown(m->key, lParam);
    bool alive = true;
    aliveFlag = &alive;
    keyDown(m->key, kTapDown);
    if (!alive) return 1;
    keyUp(m->key, kTapUp);
    if (alive) aliveFlag = nullptr;
    return 1;
}

int DialogScreen::padKeyUp(int code, intptr_t lParam) {
    const PadMeaning* m = padMeaning(code);
    if (!m || m->tap) return m ? 1 : 0;
    if (m->key != VK_ESCAPE) return keyUp(m->key, lParam);
    const bool pending = escapePending & 1;
    bool alive = true;
    aliveFlag = &alive;
    keyUp(VK_ESCAPE, lParam);
    if (!alive) return 1;
    aliveFlag = nullptr;
    // Escape did nothing when the screen is still the one on top.
    if (pending && onTop()) pressBack();
    return 1;
}

bool DialogScreen::onTop() const {
    if (!parent) return true;
    const int n = parent->childCount();
    return n > 0 && parent->children[n - 1] == this;
}

void DialogScreen::pressBack() {
    for (const char* name : {"back", "cancel", "no"}) {
        Wnd* c = findChild(name);
        if (!c || c->state == 0 || c->hidden) continue;
        c->playStateSound(2, 3);
        onCommand(c);  // may remove this screen: nothing after it
        return;
    }
}

int DialogScreen::mouseMove(uintptr_t wParam, intptr_t lParam) {
    // Focus moves before the base handler runs, so that handler already works with the hovered
    // child focused.
    hoverFocus(lParam);
    Widget::mouseMove(wParam, lParam);
    return 0;
}

int DialogScreen::update(int dt) {
    Widget::update(dt);
    return 1;
}

int DialogScreen::draw() {
    if (hidden) return 1;
    drawStatePicture(*this);
    // The school swims over the backdrop and behind everything the screen shows on it.
    if (fishLayer) fishLayer->draw();
    drawGlow(*this);
    drawCaption(*this);
    for (int i = 0; i < kMaxChildren && children[i]; ++i) children[i]->draw();
    return 1;
}
