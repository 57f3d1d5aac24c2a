#include "ui/layoutscreen.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "base/strings.h"
#include "config/ini.h"
#include "config/number.h"
#include "ui/screenstack.h"
#include "ui/scrollbar.h"
#include "ui/slider.h"
#include "ui/widgetfactory.h"

namespace {

constexpr int kSectionListSize = 8192;

bool isDecoration(const char* type) {
    for (const char* kind : {"sprite", "text", "anim", "AnimWnd", "spriteResize", "progressVert"})
        if (strCmpNoCase(type, kind) == 0) return true;
    return false;
}

}  // namespace

LayoutScreen::LayoutScreen(const char* iniPath) {
    setFont(widgetMenuFont());
    load(iniPath, "main");
    char names[kSectionListSize];
    iniListSections(iniPath, names, kSectionListSize);
    for (const char* s = names; *s; s += strlen(s) + 1) {
        if (strCmpNoCase(s, "main") == 0) continue;
        char type[32];
        strCopy(type, iniGetString(iniPath, s, "type"), sizeof type);
        if (!type[0]) continue;  // a part loaded by its owner (an option, an arrow, a prompt)
        Wnd* w = createChild(this, iniPath, s, sectionState(iniPath, s, type), -1);
        char valueText[32];
        strCopy(valueText, iniGetString(iniPath, s, "value"), sizeof valueText);
        if (w && valueText[0]) setDemoValue(w, float(atof(valueText)));
    }
    focus = -1;
    moveFocus(0, 1);
}

int LayoutScreen::sectionState(const char* iniPath, const char* section, const char* type) {
    char stateText[8];
    strCopy(stateText, iniGetString(iniPath, section, "state"), sizeof stateText);
    return stateText[0] ? iniGetInt(iniPath, section, "state") : isDecoration(type) ? 0 : 1;
}

void LayoutScreen::setDemoValue(Wnd* w, float v) {
    if (auto* gauge = dynamic_cast<GaugeWnd*>(w)) {
        gauge->setTarget(v);
    } else if (auto* bar = dynamic_cast<ScrollBarWnd*>(w)) {
        // A count beyond an int (or not a number) is refused like a negative one.
        bar->setCount(numTruncateOr(v, -1, INT32_MAX, -1));
        bar->setPosition(0);
    } else {
        w->setValue(v);
    }
}

// With no focus both directions ask for child 0. Otherwise the index may be -1 or past the last
// child, which is left to moveFocus.
void LayoutScreen::moveFocusBy(int dir) {
    moveFocus(focus < 0 ? 0 : focus + dir, dir);
}

int LayoutScreen::keyDown(int code, intptr_t lParam) {
    if (Widget::keyDown(code, lParam)) return 1;
    switch (code) {
        case 27:
            // Nothing of this screen is used after the call, which takes it off the Desktop.
            replaceScreen(this, nullptr);
            return 1;
        case 9:
        case 40:
            moveFocusBy(1);
            return 1;
        case 38:
            moveFocusBy(-1);
            return 1;
    }
    return 0;
}

int LayoutScreen::keyUp(int code, intptr_t lParam) {
    Widget::keyUp(code, lParam);
    return 1;
}

int LayoutScreen::mouseMove(uintptr_t wParam, intptr_t lParam) {
    // A held button keeps the focus where it went down, so a slider can be dragged off its track.
    if (!(wParam & 1)) hoverFocus(lParam);
    Wnd::mouseMove(wParam, lParam);
    return 1;
}

int LayoutScreen::onCommand(Wnd* child) {
    ++commands;
    strCopy(lastCommand, child ? child->name : "", kNameSize);
    return 1;
}

int LayoutScreen::update(int dt) {
    // Every widget runs, whatever an earlier one answered (a moving gauge answers non-zero).
    elapsed += dt;
    for (int i = 0; i < kMaxChildren && children[i]; ++i) children[i]->update(dt);
    return 1;
}

int LayoutScreen::draw() {
    Widget::draw();
    return 1;
}
