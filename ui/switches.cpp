/*
 * Steps through a list of child options, one of them selected by `focus`. keyDown takes a switch
 * from state 2 to 3, and keyUp goes through cycle(), which moves the selection, returns to state 2
 * and sends the command. SwitchSelectWnd adds two arrows held outside the child list, so state,
 * broadcasts and drawing have to be passed to them explicitly.
 */
#include "ui/switches.h"

#include <cstdio>

#include "base/strings.h"
#include "config/ini.h"

namespace {

constexpr int kSwitchOptions = 10;
constexpr int kSwitchSelectOptions = 15;

// The mouse button counts only inside the switch; Enter and the left and right arrow keys count
// wherever the pointer is.
bool isPress(int code, bool inside) {
    return (code == 1 && inside) || code == 13 || code == 37 || code == 39;
}

}  // namespace

void SwitchWnd::loadOptions(const char* iniPath, const char* section, int maxOptions) {
    for (int i = 0; i < maxOptions; ++i) {
        char key[12], optionSection[256];
        snprintf(key, sizeof key, "%d", i);
        strCopy(optionSection, iniGetString(iniPath, section, key), sizeof optionSection);
        // Numbering must be unbroken: with keys 0, 1 and 3, the list ends after 1.
        if (!optionSection[0]) break;
        Widget* option = new Widget;
        option->load(iniPath, optionSection);
        if (!addChild(option)) {
            // A refused option still belongs to this loop, so it is freed here.
            delete option;
            break;
        }
    }
}

void SwitchWnd::load(const char* iniPath, const char* section) {
    PromptWnd::load(iniPath, section);
    // Children that were there before the options are left out of the adjustments below.
    int first = childCount();
    loadOptions(iniPath, section, kSwitchOptions);
    for (int i = first; i < kMaxChildren && children[i]; ++i) {
        Wnd* o = children[i];
        // Zero means unset, and sizes flow both ways: a switch without a width takes 120 from its
        // first option, and later options without one then get 120 as well.
        if (w == 0) w = o->w;
        if (h == 0) h = o->h;
        if (o->w == 0) o->w = w;
        if (o->h == 0) o->h = h;
        if (o->x == 0) o->x = x;
        if (o->y == 0) o->y = y;
        if (!o->font) o->setFont(font);
        o->state = 1;
    }
}

Wnd* SwitchWnd::selectedOption() {
    int n = childCount();
    if (n == 0 || focus < 0) return nullptr;
    // Pulls a focus past the end back to the last option, so 5 among three options becomes 2. The
    // correction is stored, not just returned.
    if (focus >= n) focus = int8_t(n - 1);
    return children[focus];
}

int SwitchWnd::keyDown(int code, intptr_t lParam) {
    if (hidden || state != 2 || !isPress(code, pointInside(lParam))) return 0;
    // Stored directly: a switch-select's setState would press both of its arrows.
    state = 3;
    playStateSound(2, 3);
    if (Wnd* o = selectedOption()) o->state = 3;
    return 1;
}

int SwitchWnd::cycle(int dir) {
    int n = childCount();
    if (n > 0) {
        // Called for its clamping of focus; the result is not needed.
        selectedOption();
        // Adding n lets a step back wrap: from 0 of three, (0 - 1 + 3) % 3 = 2. With nothing
        // selected, either direction starts at option 0.
        focus = int8_t(focus < 0 ? 0 : (focus + dir + n) % n);
    }
    // State and selection are settled before onCommand, so its handler sees the new option.
    state = 2;
    if (Wnd* o = selectedOption()) o->state = 2;
    return onCommand(this);
}

int SwitchWnd::keyUp(int code, intptr_t lParam) {
    // A release counts after a press that set state 3; a stray one does nothing.
    if (hidden || state != 3) return 0;
    if ((code == 1 && pointInside(lParam)) || code == 13 || code == 39) return cycle(1);
    if (code == 37) return cycle(-1);
    return 0;
}

int SwitchWnd::update(int dt) {
    elapsed += dt;
    // Time passes for the selected option alone; the others stand still until chosen.
    if (Wnd* o = selectedOption()) o->update(dt);
    return 0;
}

int SwitchWnd::draw() {
    if (hidden) return 0;
    // The option is drawn in the switch's state, so the switch shows when it has the focus; the option's
    // own state (which stays active once it was chosen) is left as it is.
    if (Wnd* o = selectedOption()) {
        int8_t own = o->state;
        o->state = state;
        o->draw();
        o->state = own;
    }
    // The prompt is loaded for every switch, so it is shown for every switch.
    drawPrompt();
    return 0;
}

SwitchSelectWnd::SwitchSelectWnd() = default;
SwitchSelectWnd::~SwitchSelectWnd() = default;

// The arrows must exist before loadOptions runs, because addChild subtracts their widths from each
// option. This calls PromptWnd::load directly, so SwitchWnd's size adjustments do not apply.
void SwitchSelectWnd::load(const char* iniPath, const char* section) {
    PromptWnd::load(iniPath, section);
    loadButtonCaps(*this, iniPath, section);
    left = std::make_unique<Widget>();
    loadPart(*left, *this, iniPath, "left");
    left->x = int16_t(left->x + x);
    left->y = int16_t(left->y + y);
    right = std::make_unique<Widget>();
    loadPart(*right, *this, iniPath, "right");
    right->y = int16_t(right->y + y);
    // The layout's x counts from the right edge: with x 100, w 200, an arrow 20 wide and an offset
    // of -5, it lands at 275.
    right->x = int16_t(x + w - right->w + right->x);
    loadOptions(iniPath, section, kSwitchSelectOptions);
}

Wnd* SwitchSelectWnd::addChild(Wnd* option) {
    if (!option) return nullptr;
    int lw = left ? left->w : 0, rw = right ? right->w : 0;
    // Overrides the option's own geometry to fill the space between the arrows: with x 100, w 200
    // and two arrows of 20, it starts at 120 and is 160 wide.
    option->x = int16_t(x + lw);
    option->y = y;
    option->w = int16_t(w - lw - rw);
    option->h = h;
    if (!Wnd::addChild(option)) return nullptr;
    option->state = 1;
    return option;
}

void SwitchSelectWnd::setState(int s) {
    Wnd::setState(s);
    if (Wnd* o = selectedOption()) o->setState(s);
    if (left) left->setState(s);
    if (right) right->setState(s);
}

int SwitchSelectWnd::keyDown(int code, intptr_t lParam) {
    if (hidden || state != 2) return 0;
    int px = lParamX(lParam), py = lParamY(lParam);
    Widget* arrow = nullptr;
    if (code == 39 || (code == 1 && right && right->contains(px, py)))
        arrow = right.get();
    else if (code == 37 || (code == 1 && left && left->contains(px, py)))
        arrow = left.get();
    // An arrow key can pick an arrow that does not exist, hence the test.
    if (arrow) arrow->keyDown(13, 0);
    return SwitchWnd::keyDown(code, lParam);
}

int SwitchSelectWnd::keyUp(int code, intptr_t lParam) {
    if (hidden || state != 3) return 0;
    int px = lParamX(lParam), py = lParamY(lParam);
    // The arrows are tested before the base class, which takes any mouse release inside the switch
    // as a step forward; the left one would otherwise go the wrong way. Each arrow needs its own
    // keyUp, since cycle() stores state 2 without calling setState.
    if (code == 39 || (code == 1 && right && right->contains(px, py))) {
        if (right) right->keyUp(13, 0);
        return cycle(1);
    }
    if (code == 37 || (code == 1 && left && left->contains(px, py))) {
        if (left) left->keyUp(13, 0);
        return cycle(-1);
    }
    return SwitchWnd::keyUp(code, lParam);
}

int SwitchSelectWnd::broadcast(int a, int b) {
    if (left) left->broadcast(a, b);
    if (right) right->broadcast(a, b);
    return SwitchWnd::broadcast(a, b);
}

int SwitchSelectWnd::draw() {
    if (hidden) return 0;
    drawButtonBody(*this);
    if (left) left->draw();
    if (right) right->draw();
    drawPrompt();
    // Drawn last, over the body, and in its own state, unlike in SwitchWnd::draw.
    if (Wnd* o = selectedOption()) o->draw();
    return 0;
}
