// The floating message box: a rounded teal glass panel with a gold rim. The game draws its left cap and
// stretches the middle piece to the right, past the screen edge, so there is no right cap.
#include <cmath>

#include "assets.h"
#include "palette.h"

namespace {

constexpr int kBoxH = 60;

void panel(cairo_t* cr, double x0, double w, bool leftCap) {
    const double r = 18, top = 4, bottom = kBoxH - 4;
    cairo_new_path(cr);
    if (leftCap) {
        cairo_move_to(cr, x0 + w + 2, top);
        cairo_line_to(cr, x0 + r + 2, top);
        cairo_arc_negative(cr, x0 + r + 2, top + r, r, -M_PI / 2, -M_PI);
        cairo_line_to(cr, x0 + 2, bottom - r);
        cairo_arc_negative(cr, x0 + r + 2, bottom - r, r, M_PI, M_PI / 2);
        cairo_line_to(cr, x0 + w + 2, bottom);
    } else {
        cairo_rectangle(cr, x0 - 2, top, w + 4, bottom - top);
    }
}

Image piece(int w, bool leftCap) {
    Canvas canvas(w, kBoxH);
    cairo_t* cr = canvas.cr();
    const double top = 4, bottom = kBoxH - 4;
    // Shadow.
    cairo_save(cr);
    cairo_translate(cr, 2, 3);
    panel(cr, 0, w, leftCap);
    cairo_set_source_rgba(cr, 0, 0.05, 0.1, 0.35);
    cairo_fill(cr);
    cairo_restore(cr);
    // Glass body.
    panel(cr, 0, w, leftCap);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, bottom);
    addStop(g, 0, 0x2aa3b8, 0.92);
    addStop(g, 0.45, 0x0f6f88, 0.92);
    addStop(g, 1, 0x06324a, 0.95);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Glass shine on the upper half.
    cairo_save(cr);
    panel(cr, 0, w, leftCap);
    cairo_clip(cr);
    cairo_rectangle(cr, -4, top + 3, w + 8, (bottom - top) * 0.38);
    cairo_pattern_t* s = cairo_pattern_create_linear(0, top, 0, top + (bottom - top) * 0.45);
    cairo_pattern_add_color_stop_rgba(s, 0, 1, 1, 1, 0.35);
    cairo_pattern_add_color_stop_rgba(s, 1, 1, 1, 1, 0.0);
    cairo_set_source(cr, s);
    cairo_fill(cr);
    cairo_pattern_destroy(s);
    cairo_restore(cr);
    // Gold rim: the dark edge, then the bright line inside it.
    cairo_save(cr);
    panel(cr, 0, w, leftCap);
    cairo_clip(cr);
    if (!leftCap) {
        for (double y : {top + 1.0, bottom - 1.0}) {
            cairo_move_to(cr, -2, y);
            cairo_line_to(cr, w + 2, y);
        }
    } else {
        panel(cr, 0.5, w, true);
    }
    cairo_restore(cr);
    cairo_set_line_width(cr, 3);
    setColour(cr, pal::goldEdge);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 1.4);
    setColour(cr, pal::gold);
    cairo_stroke(cr);
    return canvas.image();
}

}  // namespace

void makeGameHud(Pack& pack) {
    pack.sprite("data/gameinterf/mob.tga", piece(32, true));
    pack.sprite("data/gameinterf/mobLastic.tga", piece(16, false));
}
