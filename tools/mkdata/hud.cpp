// The floating message box: a rounded teal glass panel with a gold rim. The game draws its left cap and
// stretches the middle piece to the right, past the screen edge, so there is no right cap.
#include <algorithm>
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

// The focus halo the menus add behind a focused widget: a soft rounded glow, stretched to the widget.
Image focusGlow() {
    const int w = 128, h = 48;
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Distance to a rounded bar, normalised to the glow's reach.
            float dx = std::max(0.0f, std::fabs(x + 0.5f - w / 2.0f) - (w / 2.0f - 24));
            float dy = std::max(0.0f, std::fabs(y + 0.5f - h / 2.0f) - (h / 2.0f - 22));
            float d = std::sqrt(dx * dx + dy * dy) / 22.0f;
            float v = std::pow(std::max(0.0f, 1.0f - d), 2.0f) * 0.8f;
            Rgba c = hexColour(pal::gold);
            img.at(x, y) = {c.r * v, c.g * v, c.b * v, v > 0.004f ? 1.0f : 0.0f};
        }
    return img;
}

}  // namespace

void makeGameHud(Pack& pack) {
    pack.sprite("data/menu/focus_glow.tga", focusGlow());
    pack.markAdditive();
    pack.sprite("data/gameinterf/mob.tga", piece(32, true));
    pack.sprite("data/gameinterf/mobLastic.tga", piece(16, false));
}
