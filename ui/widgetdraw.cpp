/*
 * Paints the shared layers of a widget from its state, size and text, changing nothing in it.
 */
#include "ui/widgetdraw.h"

#include <cstdlib>

#include "gfx/draw.h"
#include "gfx/font.h"
#include "gfx/renderer.h"
#include "gfx/sprite.h"
#include "ui/wnd.h"

void drawStatePicture(const Wnd& w) {
    // The mask keeps the index within the first four of the twelve sprite slots.
    Sprite* p = w.sprites[w.state & 3];
    if (!p) return;
    if (w.w >= 0 && w.h >= 0)
        grDrawSprite(w.x, w.y, p, w.elapsed);
    else
        grDrawSpriteStretch(w.x, w.y, w.w, w.h, p, 0, 0, p->width, p->height, 0);
}

void drawGlow(const Wnd& w) {
    Sprite* g = w.addSprite;
    if (!g || (w.state != 2 && w.state != 3)) return;
    int gw = g->width, gh = g->height;
    // Centres the glow: 40 wide on a widget 30 wide at x 100, it starts at 95.
    grDrawSpritePartFx(kModeAdd, w.x - (gw - w.w) / 2, w.y - (gh - w.h) / 2, gw, gh, g, 0, 0, 0, 0);
}

int captionStyle(const Wnd& w) {
    return (w.state + w.select) % 4;
}

void drawCaption(const Wnd& w) {
    if (!w.text[0] || !w.font) return;
    int cy = w.y + std::abs(w.h) / 2;
    // Negative xalign anchors the text at the left edge, otherwise at the middle.
    int cx = w.xalign < 0 ? w.x : w.x + std::abs(w.w) / 2;
    grDrawTextW(w.font, cx, cy, w.text, captionStyle(w), w.xalign, 0);
}
