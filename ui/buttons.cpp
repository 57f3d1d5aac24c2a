/*
 * Loads and draws button bodies, along with helper widgets that an owner keeps outside its child
 * list. Because they are no children, the owner must itself pass broadcasts to them and draw them.
 * The body's loading and drawing are free functions on a Wnd, so a widget need not be a ButtonWnd
 * to use them.
 */
#include "ui/buttons.h"

#include <cstdlib>

#include "base/strings.h"
#include "config/ini.h"
#include "gfx/draw.h"
#include "gfx/sprite.h"
#include "ui/widgetdraw.h"

PromptWnd::PromptWnd() = default;
// Defined here, where ButtonWnd is complete, because unique_ptr must be able to delete it.
PromptWnd::~PromptWnd() = default;

void PromptWnd::load(const char* iniPath, const char* section) {
    Wnd::load(iniPath, section);
    char promptSection[256];
    strCopy(promptSection, iniGetString(iniPath, section, "prompt"), sizeof promptSection);
    if (!promptSection[0]) return;
    prompt = std::make_unique<ButtonWnd>();
    prompt->load(iniPath, promptSection);
    prompt->state = 0;
    prompt->setFont(font);
}

int PromptWnd::broadcast(int a, int b) {
    if (prompt) prompt->broadcast(a, b);
    return Widget::broadcast(a, b);
}

void PromptWnd::onFocusChanged() {
    Wnd::onFocusChanged();
    if (prompt) prompt->hidden = (state == 2 || state == 3) ? 0 : 1;
}

void PromptWnd::drawPrompt() {
    if (prompt) prompt->draw();
}

int PromptWnd::draw() {
    if (hidden) return 0;
    Widget::draw();
    drawPrompt();
    return 0;
}

void loadButtonCaps(Wnd& w, const char* iniPath, const char* section) {
    static const char* const kKeys[8] = {"leftignore",  "leftnormal",  "leftactive",  "leftpress",
                                         "rightignore", "rightnormal", "rightactive", "rightpress"};
    for (int i = 0; i < 8; ++i) {
        char path[256];
        strCopy(path, iniGetString(iniPath, section, kKeys[i]), sizeof path);
        if (!path[0]) continue;
        // The index runs on from the left caps into the right ones: rightactive is i = 6, so
        // sprites[10], which is kRightCaps + 2.
        Sprite*& slot = w.sprites[ButtonWnd::kLeftCaps + i];
        grFreeSprite(slot);
        slot = grLoadSprite(path, nullptr, 0);
    }
}

void drawButtonBody(const Wnd& w) {
    int s = w.state & 3;
    Sprite* left = w.sprites[ButtonWnd::kLeftCaps + s];
    Sprite* right = w.sprites[ButtonWnd::kRightCaps + s];
    int l = left ? left->width : 0, r = right ? right->width : 0;
    // A negative w counts by its size: -200 with caps of 20 and 30 leaves a middle of 150 and puts
    // the right cap at x + 170.
    int width = std::abs(w.w);
    Sprite* middle = w.sprites[s];
    // A body narrower than its caps has no middle (a width of 0 or less would mirror it).
    if (middle && width - r - l > 0)
        grDrawSpriteStretch(w.x + l, w.y, width - r - l, middle->height, middle, 0, 0, middle->width,
                            middle->height, 0);
    if (left) grDrawSprite(w.x, w.y, left, 0);
    if (right) grDrawSprite(w.x + width - r, w.y, right, 0);
    drawCaption(w);
}

void loadPart(Wnd& part, Wnd& owner, const char* iniPath, const char* section) {
    part.load(iniPath, section);
    part.parent = &owner;
    if (!part.font) part.setFont(owner.font);
    // Set after load, so it replaces any state the section gave.
    part.state = 1;
}

void ButtonWnd::load(const char* iniPath, const char* section) {
    PromptWnd::load(iniPath, section);
    loadButtonCaps(*this, iniPath, section);
}

int ButtonWnd::draw() {
    if (hidden) return 0;
    drawButtonBody(*this);
    drawPrompt();
    return 0;
}
