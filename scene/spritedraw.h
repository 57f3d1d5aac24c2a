#pragma once
// Drawing helpers the playfield shares: animation frames by index and sprites turned along a direction.
#include <cstdint>

#include "gfx/renderer.h"

class Sprite;

// The animation time that shows frame `f` of a sprite.
int frameTime(const Sprite* s, int f);
// A sprite's frame as a w × h box around (cx, cy), its top turned towards (ux, uy) (a unit vector; (0, -1)
// draws it upright).
void drawTurnedBox(Sprite* s, ModeWord mode, float cx, float cy, float ux, float uy, float w, float h,
                   uint32_t colour, int time);
inline void drawTurned(Sprite* s, ModeWord mode, float cx, float cy, float ux, float uy, float size,
                       uint32_t colour, int time) {
    drawTurnedBox(s, mode, cx, cy, ux, uy, size, size, colour, time);
}
