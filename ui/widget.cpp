#include <cstdlib>

#include "gfx/draw.h"
#include "gfx/font.h"
#include "gfx/sprite.h"
#include "ui/wnd.h"

bool Widget::pointInside(intptr_t lParam) const {
    return contains(lParamX(lParam), lParamY(lParam));
}

int Widget::keyDown(int code, intptr_t lParam) {
    if (state == 0) return 0;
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
        return onCommand(this);
    }
    return 0;
}

int Widget::draw() {
    if (hidden) return 0;
    if (Sprite* p = sprites[state & 3]) {
        if (w >= 0 && h >= 0)
            grDrawSprite(x, y, p, elapsed);
        else
            grDrawSpriteStretch(x, y, w, h, p, 0, 0, p->width, p->height, 0);
    }
    if (addSprite && (state == 2 || state == 3)) {
        int gw = addSprite->width, gh = addSprite->height;
        grDrawSpritePartFx(kModeAdd, x - (gw - w) / 2, y - (gh - h) / 2, gw, gh, addSprite, 0, 0, 0, 0);
    }
    if (text[0] && font) {
        int style = (state + select) % 4;
        int cy = y + std::abs(h) / 2;
        if (xalign < 0)
            grDrawTextW(font, x, cy, text, style, xalign, 0);
        else
            grDrawTextW(font, x + std::abs(w) / 2, cy, text, style, xalign, 0);
    }
    for (int i = 0; i < kMaxChildren && children[i]; ++i) children[i]->draw();
    return 0;
}
