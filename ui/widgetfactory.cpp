/*
 * Turns a type name from a layout section into a live widget and hangs it in the window tree.
 * createChild reads the name, createWidget looks it up in a table of constructors, and adoptChild
 * does the rest: attach, font, load, then state and select. The menu font is shared state that
 * must be set before widgets are made, since later changes do not reach existing ones.
 */
#include "ui/widgetfactory.h"

#include "base/log.h"
#include "base/strings.h"
#include "config/ini.h"
#include "ui/animwidgets.h"
#include "ui/buttons.h"
#include "ui/checkbutton.h"
#include "ui/scrollbar.h"
#include "ui/slider.h"
#include "ui/switches.h"
#include "ui/textfields.h"
#include "ui/wnd.h"

namespace {

Font* menuFont = nullptr;

struct Kind {
    const char* type;
    Wnd* (*make)();
};

template <typename T>
Wnd* make() {
    return new T;
}

const Kind kKinds[] = {
    {"sprite", make<Widget>},
    {"ieButton", make<ButtonWnd>},
    {"switch", make<SwitchWnd>},
    {"switchselect", make<SwitchSelectWnd>},
    {"checkbutton", make<CheckButtonWnd>},
    {"text", make<TextWnd>},
    {"ieEdit", make<EditWnd>},
    {"progress", make<SliderWnd>},
    {"progressVert", make<GaugeWnd>},
    {"scrollbar", make<ScrollBarWnd>},
    {"AnimWnd", make<AnimWnd>},
    {"anim", make<AnimSpriteWnd>},
    {"spriteResize", make<FrameWnd>},
};

}  // namespace

void widgetSetMenuFont(Font* font) {
    menuFont = font;
}

Font* widgetMenuFont() {
    return menuFont;
}

Wnd* createWidget(const char* typeName) {
    if (!typeName || !*typeName) return nullptr;
    for (const Kind& k : kKinds)
        if (strCmpNoCase(k.type, typeName) == 0) return k.make();
    return nullptr;
}

Wnd* adoptChild(Wnd* parent, Wnd* w, const char* iniPath, const char* section, int state, int select) {
    if (!w) return nullptr;
    // A missing parent and a full one end alike: the widget is deleted here, so the caller's
    // pointer is dead after a null result.
    if (!parent || !parent->addChild(w)) {
        // A full window drops the widget without a sign on screen: the log says which one went.
        if (parent)
            logPrintf("%s [%s]: left out, the window holds %d widgets already\n", iniPath ? iniPath : "",
                      section ? section : "", parent->childCount());
        w->destroy(1);
        return nullptr;
    }
    // addChild has just given the widget its parent's font. The menu font replaces that, and load
    // may replace it again with the section's own, so this order decides which font wins.
    w->setFont(menuFont);
    if (iniPath)
        w->load(iniPath, section);
    else
        w->setName(section);
    // Written after load, which sets select itself, and past setState, which could play a sound or
    // clear the parent's focus.
    w->state = int8_t(state);
    if (select >= 0) w->select = int8_t(select);
    return w;
}

Wnd* createChild(Wnd* parent, const char* iniPath, const char* section, int state, int select) {
    // A missing iniPath reads as an empty file: no type, no widget.
    return adoptChild(parent, createWidget(iniGetString(iniPath, section, "type")), iniPath, section, state,
                      select);
}
