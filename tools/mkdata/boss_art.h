#pragma once
// The four guardians, each seen from above with its nose down the sprite (the game turns it towards the
// gun), in square frames: one strip for swimming or walking, one for the attack that ends in the ring of
// shots. The frame sizes and counts are the ones the boss files of tools/levelgen name.
#include <vector>

#include "image.h"

struct BossStrips {
    std::vector<Image> move, attack;
};

BossStrips pufferStrips();  // the sunny shallows: a round pufferfish that puffs up to spit
BossStrips hermitStrips();  // the kelp forest: a hermit crab in a borrowed, weed-grown shell
BossStrips morayStrips();   // the twilight reef: a moray eel that coils and gapes
BossStrips squidStrips();   // the deep trench: a great squid with glowing rings

// Pieces the guardians share.
// Fills the current path with a radial light from the top left and outlines it.
void bossFill(cairo_t* cr, double cx, double cy, double r, unsigned light, unsigned base, unsigned shade,
              double lineWidth);
// A limb or body as a tube of overlapping discs from the last point to the first, so it bends without
// corners; drawn dark and wider first, so the tube has an outline `outline` wide (none when 0).
struct Disc {
    double x, y, r;
};
void discTube(cairo_t* cr, const std::vector<Disc>& discs, unsigned colour, double outline);
// A big cartoon eye looking down the sprite, with a heavy brow slanting towards the middle (side -1 for
// the left eye, 1 for the right); open 0..1 lowers the lid, wide raises the brow.
void grumpyEye(cairo_t* cr, double x, double y, double r, int side, double open, unsigned brow);
