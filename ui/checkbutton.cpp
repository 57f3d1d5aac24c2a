/*
 * Toggles a stored flag and shows it through three owned parts: a mark, an empty box and a label.
 * Only load reads the flag; after that a command goes through setChecked, which updates the parts
 * and then the file. The parts are not children, so broadcasts and drawing are passed to them by
 * hand.
 */
#include "ui/checkbutton.h"

#include <initializer_list>

#include "base/strings.h"
#include "config/ini.h"
#include "ui/buttons.h"

CheckButtonWnd::CheckButtonWnd() = default;
CheckButtonWnd::~CheckButtonWnd() = default;

void CheckButtonWnd::load(const char* path, const char* sectionName) {
    Wnd::load(path, sectionName);
    strCopy(iniPath, path, sizeof iniPath);
    strCopy(section, sectionName, sizeof section);
    mark = std::make_unique<Widget>();
    loadPart(*mark, *this, path, "check");
    mark->x = x;
    mark->y = y;
    box = std::make_unique<Widget>();
    loadPart(*box, *this, path, "uncheck");
    box->x = x;
    box->y = y;
    label = std::make_unique<Widget>();
    loadPart(*label, *this, path, "checkname");
    // With x 50, y 40 and a mark of 24 by 24, the label lands at 84, 57.
    label->x = int16_t(x + mark->w + 10);
    label->y = int16_t(y + mark->h / 2 + 5);
    // The value came from the file, so there is nothing to write back.
    show(iniGetInt(iniPath, section, "check") ? 1 : 0);
}

void CheckButtonWnd::show(int flag) {
    checked = int8_t(flag ? 1 : 0);
    if (mark) mark->hidden = checked ? 0 : 1;
    if (box) box->hidden = checked ? 1 : 0;
}

void CheckButtonWnd::setChecked(int flag) {
    show(flag);
    if (iniPath[0]) iniSetInt(iniPath, section, "check", checked);
}

int CheckButtonWnd::broadcast(int a, int b) {
    for (Widget* part : {mark.get(), box.get(), label.get()})
        if (part) part->broadcast(a, b);
    return Widget::broadcast(a, b);
}

int CheckButtonWnd::onCommand(Wnd* child) {
    // Flipped first, so whatever the base handler reaches already reads the new state.
    setChecked(!checked);
    return Wnd::onCommand(child);
}

int CheckButtonWnd::draw() {
    if (hidden) return 0;
    if (mark) mark->draw();
    if (box) box->draw();
    if (label) label->draw();
    return Widget::draw();
}
