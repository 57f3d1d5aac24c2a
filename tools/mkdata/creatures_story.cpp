// Simple rounded shapes with a dark outline and a soft top light, the look of the menus' ornaments.
#include "creatures_story.h"

#include <cmath>

#include "palette.h"

namespace {

constexpr double kPi = 3.14159265358979;

// Fills and outlines the path already on cr, and the stroke uses it up. cx, cy and r describe the
// light rather than the shape, so several shapes given the same circle are shaded as one body.
// Past r * 1.2 the base colour simply continues.
void fillLit(cairo_t* cr, double cx, double cy, double r, unsigned base, unsigned light, double lineW) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.45, r * 0.1, cx, cy, r * 1.2);
    addStop(p, 0, light);
    addStop(p, 1, base);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    setColour(cr, pal::outline, 0.9);
    cairo_set_line_width(cr, lineW);
    cairo_stroke(cr);
}

void eye(cairo_t* cr, double x, double y, double r, bool closed) {
    if (closed) {
        cairo_new_path(cr);
        // Cairo's angles run clockwise on a y-down surface, so this is the lower part of a circle:
        // a shut lid curving downwards.
        cairo_arc(cr, x, y - r * 0.3, r, kPi * 0.15, kPi * 0.85);
        setColour(cr, pal::outline);
        cairo_set_line_width(cr, std::max(1.0, r * 0.35));
        cairo_stroke(cr);
        return;
    }
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    setColour(cr, 0xffffff);
    cairo_fill_preserve(cr);
    setColour(cr, pal::outline);
    cairo_set_line_width(cr, std::max(1.0, r * 0.2));
    cairo_stroke(cr);
    // The pupil sits towards positive x whichever eye is drawn, so a pair looks the same way.
    // Where the caller mirrors the context, the gaze turns with the figure.
    cairo_arc(cr, x + r * 0.15, y + r * 0.1, r * 0.55, 0, 2 * kPi);
    setColour(cr, 0x10131a);
    cairo_fill(cr);
    cairo_arc(cr, x - r * 0.05, y - r * 0.15, r * 0.2, 0, 2 * kPi);
    setColour(cr, 0xffffff);
    cairo_fill(cr);
}

}  // namespace

// Drawn without an outline: the gradient's dark rim, 55% of the colour, marks the edge instead.
// The white spot up and to the left is fixed, so pearls side by side share one light.
void drawPearlDot(cairo_t* cr, double cx, double cy, double r, unsigned colour) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_pattern_t* p = cairo_pattern_create_radial(cx - r * 0.4, cy - r * 0.4, r * 0.05, cx, cy, r);
    addStop(p, 0, 0xffffff);
    Rgba c = hexColour(colour);
    // The stops are added by component because the rim colour is computed from the colour and has
    // no hex value of its own.
    cairo_pattern_add_color_stop_rgb(p, 0.45, c.r, c.g, c.b);
    cairo_pattern_add_color_stop_rgb(p, 1, c.r * 0.55, c.g * 0.55, c.b * 0.55);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// All offsets are fractions of s, so the figure scales as a whole about cx, cy. phase counts
// turns, and 0 and 1 give the same picture. mood 1 shuts the eyes and rounds the mouth; other
// values give open eyes and a smile.
void drawOctopus(cairo_t* cr, double cx, double cy, double s, int mood, double phase, bool satchel,
                 int satchelPearls) {
    // The floor takes over below an s of about 34, where the outline would become too thin to
    // read.
    const double lw = std::max(1.2, s * 0.035);
    // Eight tentacles curling out below the head, each swaying a little out of step.
    for (int k = 0; k < 8; ++k) {
        // The angles run from 0.12 pi on the right to 0.88 pi on the left, all pointing downwards,
        // so k counts the tentacles from right to left.
        const double a = kPi * (0.12 + 0.76 * k / 7.0);
        const double sway = std::sin(phase * 2 * kPi + k * 0.9) * s * 0.06;
        const double bx = cx + std::cos(a) * s * 0.22, by = cy + s * 0.12;
        const double ex = cx + std::cos(a) * s * 0.55 + sway, ey = cy + s * (0.5 + 0.06 * std::sin(a));
        cairo_new_path(cr);
        cairo_move_to(cr, bx - s * 0.06, by);
        // One closed shape: down one side to the tip, round the small curl, and back up to the
        // other side of the root. The root's middle lies under the head, which is painted later.
        cairo_curve_to(cr, bx - s * 0.05, by + s * 0.2, ex - s * 0.1, ey - s * 0.05, ex, ey);
        cairo_curve_to(cr, ex + s * 0.07, ey - s * 0.02, ex + s * 0.02, ey - s * 0.12, ex - s * 0.02,
                       ey - s * 0.08);
        cairo_curve_to(cr, ex - s * 0.04, ey - s * 0.12, bx + s * 0.08, by + s * 0.15, bx + s * 0.06, by);
        cairo_close_path(cr);
        // The light's circle is the same for all eight, so they shade as a group and not one by
        // one.
        fillLit(cr, cx, cy + s * 0.3, s * 0.5, 0xe4678a, 0xffa9bd, lw);
    }
    // The head.
    ellipsePath(cr, cx, cy - s * 0.08, s * 0.3, s * 0.33);
    fillLit(cr, cx, cy - s * 0.1, s * 0.32, 0xf2708f, 0xffc2d0, lw);
    // Spots, cheeks, eyes and a smile.
    setColour(cr, 0xc24a6e, 0.55);
    for (int k = 0; k < 3; ++k) {
        cairo_arc(cr, cx - s * 0.12 + k * s * 0.12, cy - s * 0.3 + (k == 1 ? -s * 0.03 : 0), s * 0.03, 0,
                  2 * kPi);
        cairo_fill(cr);
    }
    setColour(cr, 0xff4f7a, 0.6);
    cairo_arc(cr, cx - s * 0.17, cy + s * 0.04, s * 0.045, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_arc(cr, cx + s * 0.17, cy + s * 0.04, s * 0.045, 0, 2 * kPi);
    cairo_fill(cr);
    eye(cr, cx - s * 0.1, cy - s * 0.06, s * 0.075, mood == 1);
    eye(cr, cx + s * 0.1, cy - s * 0.06, s * 0.075, mood == 1);
    cairo_new_path(cr);
    // Mood 1 strokes a small full circle as an open mouth; otherwise the arc from 0.2 pi to 0.8 pi
    // passes below its centre and reads as a smile.
    if (mood == 1)
        cairo_arc(cr, cx, cy + s * 0.07, s * 0.03, 0, 2 * kPi);
    else
        cairo_arc(cr, cx, cy + s * 0.02, s * 0.08, kPi * 0.2, kPi * 0.8);
    setColour(cr, pal::outline);
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);
    if (satchel) {
        // The strap and bag come last because they lie over the head and tentacles.
        cairo_new_path(cr);
        cairo_move_to(cr, cx - s * 0.26, cy - s * 0.2);
        cairo_curve_to(cr, cx - s * 0.05, cy + s * 0.05, cx + s * 0.15, cy + s * 0.12, cx + s * 0.3,
                       cy + s * 0.2);
        setColour(cr, 0x7a4a1c);
        cairo_set_line_width(cr, s * 0.04);
        cairo_stroke(cr);
        // The bag bulges with what it holds; the pearls crowd its mouth.
        const double full = std::min(1.0, std::max(0, satchelPearls - 2) / 6.0);
        // Up to two pearls leave the bag at its smallest, and eight or more fill it: five give
        // full = 3 / 6 = 0.5, a radius of 0.155 s and a bag hanging 0.015 s lower.
        const double bx = cx + s * 0.34, by = cy + s * (0.28 + 0.03 * full), br = s * (0.13 + 0.05 * full);
        ellipsePath(cr, bx, by, br, br * (0.8 + 0.1 * full));
        fillLit(cr, bx, by, br * 1.08, 0x9a6a33, 0xd9a767, lw);
        // A stitched flap line across the bag.
        cairo_new_path(cr);
        cairo_arc(cr, bx, by - br * 0.9, br * 0.95, kPi * 0.25, kPi * 0.75);
        setColour(cr, 0x6b4420, 0.7);
        cairo_set_line_width(cr, lw * 0.7);
        cairo_stroke(cr);
        for (int i = 0; i < satchelPearls; ++i) {
            // u spreads the pearls from -0.5 to 0.5 across the bag's mouth; a single pearl goes in
            // the middle, which also avoids dividing by zero. In the height below, 1 - 4 u * u is
            // 1 in the middle and 0 at both ends, so the row arches more the fuller the bag is.
            const double u = satchelPearls > 1 ? double(i) / (satchelPearls - 1) - 0.5 : 0;
            const double px = bx + u * br * 1.3,
                         py = by - br * 0.62 - (1 - 4 * u * u) * br * 0.3 * full - (i % 2) * br * 0.2 * full;
            // A fixed order keeps each pearl's colour when the count changes, and it repeats after
            // eight. The palette needs at least eight pearl colours.
            static const int kOrder[8] = {6, 4, 1, 3, 2, 0, 5, 7};
            drawPearlDot(cr, px, py, s * (0.04 + 0.006 * (i % 2)), pal::pearl[size_t(kOrder[i % 8])]);
        }
    }
}

// Painted from back to front: shell, its mouth, legs, claws, body, then eyes. The order matters,
// since the body hides where the legs and arms begin. phase moves nothing but the raised claw.
void drawCrab(cairo_t* cr, double cx, double cy, double s, double phase) {
    const double lw = std::max(1.0, s * 0.04);
    const double wave = std::sin(phase * 2 * kPi);
    // His new shell first, behind him: a spiral snail shell, shiny and pink, its mouth where he sits.
    const double shx = cx + s * 0.08, shy = cy - s * 0.2, shr = s * 0.3;
    cairo_new_path(cr);
    // The shell's pointed tip goes first, so the round part painted next covers where they
    // overlap.
    cairo_move_to(cr, shx + shr * 0.5, shy - shr * 0.82);
    cairo_curve_to(cr, shx + shr * 0.7, shy - shr * 1.0, shx + shr * 0.85, shy - shr * 1.15, shx + shr * 1.05,
                   shy - shr * 1.2);
    cairo_curve_to(cr, shx + shr * 1.0, shy - shr * 1.0, shx + shr * 1.02, shy - shr * 0.75, shx + shr * 0.98,
                   shy - shr * 0.5);
    cairo_close_path(cr);
    fillLit(cr, shx + shr * 0.8, shy - shr, shr * 0.5, 0xe9a190, 0xfff0ea, lw);
    cairo_new_path(cr);
    cairo_arc(cr, shx, shy, shr, 0, 2 * kPi);
    fillLit(cr, shx, shy, shr, pal::shellPink, 0xfff3ee, lw);
    // The whorls wind in to the centre.
    cairo_new_path(cr);
    for (int i = 0; i <= 60; ++i) {
        // The radius shrinks evenly to 0 over 2.4 turns, so the line ends at the shell's centre.
        // With the path empty, the first cairo_line_to acts as a move.
        const double t = i / 60.0, a = -kPi * 0.1 + t * 2.4 * 2 * kPi, r = shr * 0.92 * (1 - t);
        cairo_line_to(cr, shx + std::cos(a) * r * 0.95, shy + std::sin(a) * r * 0.9);
    }
    setColour(cr, 0xc97a6a, 0.9);
    cairo_set_line_width(cr, lw * 0.9);
    cairo_stroke(cr);
    for (int k = 0; k < 5; ++k) {
        // The angles go from 1.05 pi to 1.93 pi, which keeps the five dots on the shell's upper
        // half.
        const double a = kPi * (1.05 + 0.22 * k);
        cairo_new_path(cr);
        cairo_arc(cr, shx + std::cos(a) * shr * 0.8, shy + std::sin(a) * shr * 0.8, s * 0.018, 0, 2 * kPi);
        setColour(cr, 0xffffff, 0.8);
        cairo_fill(cr);
    }
    // The glint of something new.
    cairo_new_path(cr);
    // A four-pointed star: corners at the full size gs alternate with corners pulled in to a
    // quarter of it.
    const double gx = shx - shr * 0.45, gy = shy - shr * 0.5, gs = s * 0.07;
    cairo_move_to(cr, gx, gy - gs);
    cairo_line_to(cr, gx + gs * 0.25, gy - gs * 0.25);
    cairo_line_to(cr, gx + gs, gy);
    cairo_line_to(cr, gx + gs * 0.25, gy + gs * 0.25);
    cairo_line_to(cr, gx, gy + gs);
    cairo_line_to(cr, gx - gs * 0.25, gy + gs * 0.25);
    cairo_line_to(cr, gx - gs, gy);
    cairo_line_to(cr, gx - gs * 0.25, gy - gs * 0.25);
    cairo_close_path(cr);
    setColour(cr, 0xffffff);
    cairo_fill(cr);
    // The shell's mouth, dark inside, with the crab sitting in it.
    ellipsePath(cr, cx, cy - s * 0.03, s * 0.26, s * 0.16);
    setColour(cr, 0x5a2a2a);
    cairo_fill_preserve(cr);
    setColour(cr, pal::outline);
    cairo_set_line_width(cr, lw * 2.4);
    // The path is kept for a second stroke of half the width. The pale line on top leaves a dark
    // edge 0.6 lw wide on both sides of it.
    cairo_stroke_preserve(cr);
    setColour(cr, 0xfbd9cf);
    cairo_set_line_width(cr, lw * 1.2);
    cairo_stroke(cr);
    setColour(cr, pal::outline);
    cairo_set_line_width(cr, s * 0.05);
    for (int side = -1; side <= 1; side += 2)
        for (int k = 0; k < 2; ++k) {
            cairo_new_path(cr);
            // Each leg is one bent line of hip, knee and foot; the second on a side starts lower
            // and reaches further out. The hips lie within the body's ellipse.
            cairo_move_to(cr, cx + side * s * 0.16, cy + s * 0.08 + k * s * 0.05);
            cairo_line_to(cr, cx + side * s * (0.36 + 0.05 * k), cy + s * (0.14 + 0.08 * k));
            cairo_line_to(cr, cx + side * s * (0.4 + 0.05 * k), cy + s * (0.3 + 0.03 * k));
            cairo_stroke(cr);
        }
    // Claws: the left one raised and waving goodbye.
    for (int side = -1; side <= 1; side += 2) {
        // The left claw swings between 0.16 s and 0.32 s above cy, while the right rests at 0.02 s
        // above it.
        const double lift = side < 0 ? s * (0.12 + wave * 0.08) : -s * 0.1;
        const double ax = cx + side * s * (side < 0 ? 0.36 : 0.3), ay = cy - s * 0.12 - lift;
        cairo_new_path(cr);
        cairo_move_to(cr, cx + side * s * 0.16, cy + s * 0.04);
        cairo_line_to(cr, ax, ay + s * 0.1);
        setColour(cr, 0xd9482b);
        cairo_set_line_width(cr, s * 0.08);
        cairo_stroke(cr);
        cairo_new_path(cr);
        // The arc leaves part of the circle open, and closing the path cuts the gap with a
        // straight edge. The left claw covers 1.65 pi and the right 1.7 pi, with their gaps turned
        // to different sides.
        cairo_arc(cr, ax, ay, s * 0.11, kPi * (side < 0 ? 0.35 : -0.35), kPi * (side < 0 ? 2.0 : 1.35));
        cairo_close_path(cr);
        fillLit(cr, ax, ay, s * 0.11, 0xe2553a, 0xffb08a, lw);
    }
    ellipsePath(cr, cx, cy + s * 0.06, s * 0.2, s * 0.12);
    fillLit(cr, cx, cy + s * 0.06, s * 0.2, 0xe2553a, 0xffb08a, lw);
    for (int side = -1; side <= 1; side += 2) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx + side * s * 0.06, cy - s * 0.04);
        cairo_line_to(cr, cx + side * s * 0.08, cy - s * 0.15);
        setColour(cr, pal::outline);
        cairo_set_line_width(cr, lw);
        cairo_stroke(cr);
        // Painted after its stalk, so the eye covers the stalk's upper end.
        eye(cr, cx + side * s * 0.08, cy - s * 0.18, s * 0.055, false);
    }
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy + s * 0.04, s * 0.06, kPi * 0.2, kPi * 0.8);
    setColour(cr, pal::outline);
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);
}

// The fish is built facing right around the origin. dir must be 1 or -1, the latter mirroring it;
// 0 would give cairo a matrix it cannot invert.
void drawStoryFish(cairo_t* cr, double cx, double cy, double s, double phase, unsigned colour, int dir) {
    const double lw = std::max(1.0, s * 0.04);
    const double tail = std::sin(phase * 2 * kPi) * s * 0.1;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, dir, 1);
    cairo_new_path(cr);
    cairo_move_to(cr, -s * 0.3, 0);
    // Only the two outer corners move with tail. The root at -0.3 s stays still, inside the body
    // that is painted over it.
    cairo_line_to(cr, -s * 0.52, -s * 0.2 + tail);
    cairo_line_to(cr, -s * 0.52, s * 0.2 + tail);
    cairo_close_path(cr);
    fillLit(cr, -s * 0.45, 0, s * 0.2, colour, 0xffffff, lw);
    cairo_new_path(cr);
    cairo_move_to(cr, -s * 0.05, -s * 0.18);
    cairo_curve_to(cr, 0, -s * 0.32, s * 0.15, -s * 0.3, s * 0.12, -s * 0.16);
    setColour(cr, colour);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_save(cr);
    // The squash to 0.6 is undone before fillLit, so it shapes the ellipse without thinning the
    // outline or distorting the light.
    cairo_scale(cr, 1.0, 0.6);
    cairo_arc(cr, 0, 0, s * 0.34, 0, 2 * kPi);
    cairo_restore(cr);
    fillLit(cr, 0, 0, s * 0.34, colour, 0xffffff, lw);
    cairo_new_path(cr);
    // The stripe ends at 0.19 s above and below the middle, just short of the body's edge at about
    // 0.2 s there.
    cairo_move_to(cr, -s * 0.05, -s * 0.19);
    cairo_curve_to(cr, s * 0.02, -s * 0.05, s * 0.02, s * 0.05, -s * 0.05, s * 0.19);
    setColour(cr, 0xffffff, 0.7);
    cairo_set_line_width(cr, s * 0.05);
    cairo_stroke(cr);
    eye(cr, s * 0.19, -s * 0.04, s * 0.07, false);
    cairo_restore(cr);
}

void drawSeahorse(cairo_t* cr, double cx, double cy, double s, double phase) {
    const double lw = std::max(1.0, s * 0.035);
    const double bob = std::sin(phase * 2 * kPi) * s * 0.04;
    // Everything below is placed from cy, so the whole figure bobs as one rigid piece.
    cy += bob;
    // Body as a chain of shrinking discs along an S down to the curled tail.
    for (int i = 24; i >= 0; --i) {
        // The loop runs from the tail, t = 1, up to the neck, t = 0, so the larger discs cover the
        // smaller. The radius grows from 0.05 s to 0.15 s on the way.
        const double t = i / 24.0;
        double x, y;
        // The first 70% of the chain is the S of the body. The rest turns through three quarters
        // of a circle whose radius shrinks from 0.1 s to 0.06 s, which makes the curl.
        if (t < 0.7) {
            const double u = t / 0.7;
            x = cx + std::sin(u * kPi * 1.1) * s * 0.12 - s * 0.02;
            y = cy - s * 0.25 + u * s * 0.55;
        } else {
            const double u = (t - 0.7) / 0.3;
            const double a = kPi * 0.5 + u * kPi * 1.5;
            x = cx - s * 0.02 + std::cos(a) * s * 0.1 * (1 - u * 0.4) + s * 0.08;
            y = cy + s * 0.3 - std::sin(a) * s * 0.1 * (1 - u * 0.4);
        }
        const double r = s * (0.13 - 0.1 * t) + s * 0.02;
        cairo_new_path(cr);
        cairo_arc(cr, x, y, r, 0, 2 * kPi);
        // The same light circle for every disc shades the chain as one body. Only every sixth disc
        // gets an outline; a width of 0 strokes nothing.
        fillLit(cr, cx, cy - s * 0.1, s * 0.45, 0xf2a33a, 0xffe08a, i % 6 == 0 ? lw : 0.0);
    }
    // Head and snout.
    cairo_new_path(cr);
    // The snout is painted before the round head, which covers its wide end.
    cairo_move_to(cr, cx - s * 0.02, cy - s * 0.36);
    cairo_line_to(cr, cx + s * 0.24, cy - s * 0.3);
    cairo_line_to(cr, cx + s * 0.24, cy - s * 0.24);
    cairo_line_to(cr, cx + s * 0.02, cy - s * 0.2);
    cairo_close_path(cr);
    fillLit(cr, cx + s * 0.1, cy - s * 0.3, s * 0.2, 0xf2a33a, 0xffe08a, lw);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy - s * 0.32, s * 0.12, 0, 2 * kPi);
    fillLit(cr, cx, cy - s * 0.32, s * 0.12, 0xf2a33a, 0xffe08a, lw);
    // Crest.
    for (int k = 0; k < 4; ++k) {
        cairo_new_path(cr);
        // Four unlined discs step down behind the head and neck, 0.09 s apart and each a little
        // further back.
        cairo_arc(cr, cx - s * 0.12 - k * s * 0.01, cy - s * 0.38 + k * s * 0.09, s * 0.035, 0, 2 * kPi);
        setColour(cr, 0xd9742a);
        cairo_fill(cr);
    }
    eye(cr, cx + s * 0.03, cy - s * 0.34, s * 0.05, false);
}

// Built facing right around the origin and mirrored by dir, which has to be 1 or -1. grumpyOld
// changes the face and adds scars; the body and its motion stay the same.
void drawShark(cairo_t* cr, double cx, double cy, double s, double phase, int dir, bool grumpyOld) {
    const double lw = std::max(1.0, s * 0.025);
    const double tail = std::sin(phase * 2 * kPi) * s * 0.06;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, dir, 1);
    cairo_new_path(cr);
    // The back fin's base is at -0.12 s, a little below the body's top edge of about -0.14 s, so
    // the body painted later hides it.
    cairo_move_to(cr, -s * 0.05, -s * 0.12);
    cairo_line_to(cr, s * 0.05, -s * 0.32);
    cairo_line_to(cr, s * 0.15, -s * 0.12);
    cairo_close_path(cr);
    fillLit(cr, s * 0.05, -s * 0.2, s * 0.15, 0x6f8fa6, 0xc9dce8, lw);
    cairo_new_path(cr);
    cairo_move_to(cr, -s * 0.4, 0);
    // tail shifts the two tips, while the root and the notch between them stay put, so the fin
    // bends instead of sliding.
    cairo_line_to(cr, -s * 0.55, -s * 0.2 + tail);
    cairo_line_to(cr, -s * 0.5, 0);
    cairo_line_to(cr, -s * 0.55, s * 0.16 + tail);
    cairo_close_path(cr);
    fillLit(cr, -s * 0.5, 0, s * 0.15, 0x6f8fa6, 0xc9dce8, lw);
    cairo_new_path(cr);
    cairo_move_to(cr, -s * 0.45, 0);
    cairo_curve_to(cr, -s * 0.2, -s * 0.2, s * 0.3, -s * 0.18, s * 0.48, s * 0.02);
    cairo_curve_to(cr, s * 0.3, s * 0.16, -s * 0.2, s * 0.14, -s * 0.45, 0);
    cairo_close_path(cr);
    fillLit(cr, 0, -s * 0.05, s * 0.5, 0x6f8fa6, 0xd9e6ee, lw);
    cairo_new_path(cr);
    cairo_move_to(cr, -s * 0.3, s * 0.05);
    cairo_curve_to(cr, 0, s * 0.12, s * 0.3, s * 0.1, s * 0.45, s * 0.04);
    setColour(cr, 0xf1f5f7, 0.85);
    cairo_set_line_width(cr, s * 0.05);
    cairo_stroke(cr);
    setColour(cr, pal::outline, 0.6);
    cairo_set_line_width(cr, lw);
    for (int k = 0; k < 3; ++k) {
        cairo_new_path(cr);
        // Each gill slit leans, its top 0.02 s nearer the nose than its bottom.
        cairo_move_to(cr, s * (0.16 + k * 0.04), -s * 0.06);
        cairo_line_to(cr, s * (0.14 + k * 0.04), s * 0.04);
        cairo_stroke(cr);
    }
    eye(cr, s * 0.32, -s * 0.04, s * 0.04, false);
    cairo_new_path(cr);
    if (grumpyOld) {
        // A heavy brow, the mouth turned down, and the scars of a long life on its flank.
        cairo_move_to(cr, s * 0.26, -s * 0.1);
        cairo_line_to(cr, s * 0.37, -s * 0.065);
        setColour(cr, 0x3d5566);
        cairo_set_line_width(cr, s * 0.022);
        // The round cap also shapes the mouth and scars below; the restore at the end takes it off
        // again.
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        cairo_new_path(cr);
        // Running backwards from -0.15 pi to -0.75 pi takes the arc over the top of its circle, so
        // the corners of the mouth hang down.
        cairo_arc_negative(cr, s * 0.37, s * 0.1, s * 0.06, -kPi * 0.15, -kPi * 0.75);
        setColour(cr, pal::outline);
        cairo_set_line_width(cr, lw);
        cairo_stroke(cr);
        for (int k = 0; k < 2; ++k) {
            cairo_new_path(cr);
            cairo_move_to(cr, -s * (0.05 + 0.09 * k), -s * 0.09);
            cairo_line_to(cr, -s * (0.1 + 0.09 * k), -s * 0.02);
            setColour(cr, 0xe8eef2, 0.8);
            cairo_set_line_width(cr, s * 0.012);
            cairo_stroke(cr);
        }
    } else {
        cairo_arc(cr, s * 0.36, s * 0.02, s * 0.06, kPi * 0.1, kPi * 0.7);
        setColour(cr, pal::outline);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void drawGiantShell(cairo_t* cr, double cx, double cy, double s, int pearls) {
    const double lw = std::max(1.5, s * 0.02);
    // The upper half stands open behind, ribbed like a fan.
    for (int half = 0; half < 2; ++half) {
        // dir mirrors the second half below the first: the curve's controls and the ribs are
        // measured from baseY and multiplied by it.
        const double dir = half == 0 ? -1 : 1;
        const double baseY = cy + (half == 0 ? -s * 0.05 : s * 0.05);
        cairo_new_path(cr);
        cairo_move_to(cr, cx - s * 0.5, baseY);
        cairo_curve_to(cr, cx - s * 0.5, baseY + dir * s * 0.45, cx + s * 0.5, baseY + dir * s * 0.45,
                       cx + s * 0.5, baseY);
        cairo_close_path(cr);
        fillLit(cr, cx, baseY + dir * s * 0.2, s * 0.5, half == 0 ? 0xf3b7a8 : 0xf6c9b9, 0xfff3ea, lw);
        setColour(cr, 0xc98a7a, 0.7);
        cairo_set_line_width(cr, lw);
        for (int k = 1; k < 8; ++k) {
            const double t = k / 8.0;
            cairo_new_path(cr);
            cairo_move_to(cr, cx + (t - 0.5) * s * 0.3, baseY + dir * s * 0.05);
            // Ribs start close together at the hinge and fan out to about three times that spread.
            // The middle one, t = 0.5, reaches 0.34 s and the outermost about 0.23 s, following
            // the rim's curve.
            cairo_line_to(cr, cx + (t - 0.5) * s * 0.95, baseY + dir * s * (0.34 - std::fabs(t - 0.5) * 0.3));
            cairo_stroke(cr);
        }
    }
    // Inside: a pearly hollow and the pearls.
    ellipsePath(cr, cx, cy, s * 0.44, s * 0.097);
    setColour(cr, 0xfde8ef);
    cairo_fill(cr);
    // Pearls past twelve are not drawn, and zero draws none. They sit in rows of six, the second
    // 0.07 s higher and overlapping the first. Pearl 7 is in column 1 of the second row, at cx -
    // 0.18 s and cy - 0.1 s; neighbours 0.12 s apart with a radius of 0.06 s just touch.
    for (int i = 0; i < pearls && i < 12; ++i) {
        const double px = cx + ((i % 6) - 2.5) * s * 0.12, py = cy - s * 0.03 - (i / 6) * s * 0.07;
        drawPearlDot(cr, px, py, s * 0.06, pal::pearl[size_t(i % 8)]);
    }
}
