#pragma once
// Pieces of the reef drawn with cairo: coral, shells, kelp, far fish and bubbles. Each draws at the given
// place on the sand or in the water; the ones with random shapes take the picture's own generator.
#include "image.h"
#include "shading.h"

// Outline, body and lit colour of one piece; haze fades it into the water behind it.
struct Tone {
    Rgba fill, light, edge;
};
Tone toneOf(unsigned rgb, float haze, const Rgba& water);

struct KelpTone {
    Rgba stalk, blade, light, edge;
};
KelpTone kelpTone(float haze);

inline Rgba withAlpha(Rgba c, float a) {
    c.a = a;
    return c;
}

// Coral and shells, standing on the sand at (x, y).
void branchCoral(cairo_t* cr, Rng& rng, double x, double y, double size, const Tone& t, int depth,
                 double spread);
void seaFan(cairo_t* cr, Rng& rng, double x, double y, double size, const Tone& t);
void brainCoral(cairo_t* cr, Rng& rng, double x, double y, double rx, double ry, const Tone& t);
void tubeSponges(cairo_t* cr, Rng& rng, double x, double y, double size, const Tone& t);
void scallop(cairo_t* cr, double x, double y, double size, double angle, const Tone& t);
void starfish(cairo_t* cr, double x, double y, double size, double angle, const Tone& t);
void contactShadow(cairo_t* cr, double x, double y, double rx, double ry);

// A kelp plant rising height pixels from its foot; outline 0 draws it flat, for the haze far back.
void kelp(cairo_t* cr, Rng& rng, double x, double baseY, double height, double lean, const KelpTone& t,
          double outline);

// A small fish shape facing dir (+1 right, -1 left), len pixels long, in one flat colour.
void fishSilhouette(cairo_t* cr, double x, double y, double len, int dir, const Rgba& c);
// An air bubble of radius r: clear body, bright rim, window highlight.
void bubble(cairo_t* cr, double x, double y, double r, double alpha);
