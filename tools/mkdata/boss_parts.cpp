/*
 * Cairo drawing helpers for the boss sprites: one shades and outlines a path the caller has built,
 * one paints a chain of discs as a tube, and one draws a complete eye with lid and brow. They
 * paint straight onto the caller's context in call order, so later calls cover earlier ones.
 * Colour and line width stay changed afterwards, and a caller has to set its own before the next
 * stroke.
 */
#include <algorithm>
#include <cmath>

#include "boss_art.h"
#include "palette.h"

namespace {
constexpr double kPi = 3.14159265358979;
}  // namespace

// The path must already be on cr: fill_preserve keeps it for the outline, and the final stroke
// uses it up. cx, cy and r place the light, not the shape.
void bossFill(cairo_t* cr, double cx, double cy, double r, unsigned light, unsigned base, unsigned shade,
              double lineWidth) {
    cairo_pattern_t* g = cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.4, r * 0.1, cx, cy, r * 1.1);
    addStop(g, 0, light);
    addStop(g, 0.55, base);
    addStop(g, 1, shade);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColour(cr, pal::outline);
    cairo_set_line_width(cr, lineWidth);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void discTube(cairo_t* cr, const std::vector<Disc>& discs, unsigned colour, double outline) {
    // Pass 0 lays widened dark discs under the coloured ones, so the outline shows round the whole
    // tube and not between neighbouring discs. An outline of 0 skips that pass.
    for (int pass = outline > 0 ? 0 : 1; pass < 2; ++pass)
        for (size_t i = discs.size(); i-- > 0;) {
            const Disc& d = discs[i];
            cairo_new_path(cr);
            cairo_arc(cr, d.x, d.y, d.r + (pass == 0 ? outline : 0), 0, 2 * kPi);
            setColour(cr, pass == 0 ? pal::outline : colour);
            cairo_fill(cr);
        }
}

void grumpyEye(cairo_t* cr, double x, double y, double r, int side, double open, unsigned brow) {
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    setColour(cr, 0xffffff);
    cairo_fill_preserve(cr);
    setColour(cr, pal::outline);
    cairo_set_line_width(cr, std::max(1.0, r * 0.2));
    cairo_stroke(cr);
    // The pupil looks down the sprite, towards the gun, a little towards the middle.
    cairo_arc(cr, x - side * r * 0.15, y + r * 0.3, r * 0.5, 0, 2 * kPi);
    setColour(cr, 0x1b1b24);
    cairo_fill(cr);
    cairo_arc(cr, x - side * r * 0.3, y + r * 0.12, r * 0.16, 0, 2 * kPi);
    setColour(cr, 0xffffff);
    cairo_fill(cr);
    // The lid comes down from the top, straight across and tilted towards the middle.
    const double lid = 1 - std::clamp(open, 0.0, 1.0);
    if (lid > 0.02) {
        cairo_save(cr);
        cairo_arc(cr, x, y, r, 0, 2 * kPi);
        cairo_clip(cr);
        cairo_new_path(cr);
        // For open 0.7, lid is 0.3 and drop is -0.4 r, so the lid's edge crosses above the eye's
        // centre.
        const double drop = -r + 2 * r * lid;
        cairo_move_to(cr, x - r * 1.2, y - r * 1.2);
        cairo_line_to(cr, x + r * 1.2, y - r * 1.2);
        cairo_line_to(cr, x + r * 1.2, y + drop + side * r * 0.35);
        cairo_line_to(cr, x - r * 1.2, y + drop - side * r * 0.35);
        cairo_close_path(cr);
        setColour(cr, brow);
        cairo_fill_preserve(cr);
        cairo_restore(cr);
        // Restoring lifts the clip but not the path, which cairo keeps outside the saved state;
        // the lid polygon must be cleared before its edge is drawn.
        cairo_new_path(cr);
        cairo_move_to(cr, x - r, y + drop - side * r * 0.3);
        cairo_line_to(cr, x + r, y + drop + side * r * 0.3);
        setColour(cr, pal::outline);
        cairo_set_line_width(cr, std::max(1.0, r * 0.2));
        cairo_stroke(cr);
    }
    // The brow, thick and slanting down to the middle; raised when the eye goes wide.
    const double lift = open > 1 ? (open - 1) * r * 0.6 : 0;
    cairo_new_path(cr);
    cairo_move_to(cr, x + side * r * 1.1, y - r * 1.25 - lift);
    cairo_line_to(cr, x - side * r * 0.9, y - r * 0.7 - lift * 0.5);
    cairo_set_line_width(cr, r * 0.45);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColour(cr, brow);
    cairo_stroke(cr);
    // The cap would outlive this call, so it goes back to butt for the caller's later strokes.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}
