/*
 * Lets a widget be pressed and released, and draws it. Code 13, or code 1 with the point inside,
 * takes state 2 to 3 on key down and back on key up, which then reports through onCommand.
 */
#include "ui/widgetdraw.h"
#include "ui/wnd.h"

bool Widget::pointInside(intptr_t lParam) const {
    return contains(lParamX(lParam), lParamY(lParam));
}

int Widget::keyDown(int code, intptr_t lParam) {
    if (state == 0) return 0;
    // The focused child goes first; if it handles the key, this widget's state stays put.
    if (Wnd::keyDown(code, lParam)) return 1;
    if (state == 2 && (code == 13 || (code == 1 && pointInside(lParam)))) {
        state = 3;
        playStateSound(2, 3);
        return 1;
    }
    return 0;
}

int Widget::keyUp(int code, intptr_t lParam) {
    if (state == 0) return 0;
    if (Wnd::keyUp(code, lParam)) return 1;
    if (state == 3 && (code == 13 || (code == 1 && pointInside(lParam)))) {
        state = 2;
        playStateSound(3, 2);
        // State 2 is restored before the handler runs, and no member is touched after it.
        return onCommand(this);
    }
    return 0;
}

int Widget::draw() {
    if (hidden) return 0;
    drawStatePicture(*this);
    drawGlow(*this);
    drawCaption(*this);
    for (int i = 0; i < kMaxChildren && children[i]; ++i) children[i]->draw();
    return 0;
}
