/*
 * Picks animation times by frame number and builds turned sprite quads from a direction vector.
 */
#include "scene/spritedraw.h"

#include "gfx/draw.h"
#include "gfx/sprite.h"

// Aims at the middle of the frame, away from its rounding edges: with 10 frames in a period of 30,
// frame 2 spans 6 to 9 and gets 7.
int frameTime(const Sprite* s, int f) {
    if (!s || s->frames <= 0) return 0;
    return int((int64_t(f) * s->period + s->period / 2) / s->frames);
}

void drawTurnedBox(Sprite* s, ModeWord mode, float cx, float cy, float ux, float uy, float w, float h,
                   uint32_t colour, int time) {
    if (!s) return;
    const float ax = ux * h * 0.5f, ay = uy * h * 0.5f;   // towards the top
    const float bx = -uy * w * 0.5f, by = ux * w * 0.5f;  // towards the right
    const float sw = s->width, sh = s->height;
    grDrawSpriteQuad(mode, cx + ax - bx, cy + ay - by, cx + ax + bx, cy + ay + by, cx - ax + bx, cy - ay + by,
                     cx - ax - bx, cy - ay - by, s, 0, 0, sw, 0, sw, sh, 0, sh, colour, colour, colour,
                     colour, 0, 0, 0, 0, time);
}
