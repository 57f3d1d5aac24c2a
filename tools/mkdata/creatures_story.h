#pragma once
// The characters of the adventure's story, drawn with cairo at any size: Spindle the octopus and the four
// creatures met on the way. phase 0..1 moves them through one cycle of their idle animation.
#include "image.h"

// mood 0 cheerful, 1 asleep; satchel draws the pearl bag over a shoulder, with that many pearls showing at
// its mouth (the bag swells as it fills).
void drawOctopus(cairo_t* cr, double cx, double cy, double size, int mood, double phase, bool satchel,
                 int satchelPearls = 2);
void drawCrab(cairo_t* cr, double cx, double cy, double size, double phase);
void drawStoryFish(cairo_t* cr, double cx, double cy, double size, double phase, unsigned colour, int dir);
void drawSeahorse(cairo_t* cr, double cx, double cy, double size, double phase);
// grumpyOld: a heavy brow, a downturned mouth and old scars.
void drawShark(cairo_t* cr, double cx, double cy, double size, double phase, int dir, bool grumpyOld = false);
// The giant shell, open, with `pearls` pearls (0..12) inside.
void drawGiantShell(cairo_t* cr, double cx, double cy, double size, int pearls);
// A pearl of a game colour, lit from the top left.
void drawPearlDot(cairo_t* cr, double cx, double cy, double r, unsigned colour);
