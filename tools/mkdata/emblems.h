#pragma once
// The bold white marks that tell bonus pearls apart, drawn as vector shapes on a 32x32 canvas.
#include "image.h"

enum class Emblem { Times2, Times3, Eye, Pause, Back, Bomb, Rocket, Burst, Quake, Star, Aquabomb };

// phase 0..1 animates the emblems that move (the star turns about its vertical axis).
Image emblemImage(Emblem kind, float phase);
// The five-pointed star path centred at (cx, cy), used by the emblem and the sparkles.
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, double rotation,
              double squashX = 1);
