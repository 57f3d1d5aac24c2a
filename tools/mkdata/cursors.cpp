// The game draws the cursor sprite with its top-left corner on the mouse point, so the pointer's tip sits
// at (1, 1). All nine share one alpha image: only the colour of the pearl in the pointer changes.
#include <cmath>
#include <string>

#include "assets.h"
#include "palette.h"
#include "shading.h"

namespace {

void arrowPath(cairo_t* cr) {
    cairo_move_to(cr, 1.5, 1.5);
    cairo_line_to(cr, 1.5, 21);
    cairo_line_to(cr, 6.5, 16.5);
    cairo_line_to(cr, 10.5, 25.5);
    cairo_line_to(cr, 14, 24);
    cairo_line_to(cr, 10, 15.5);
    cairo_line_to(cr, 16.5, 15.5);
    cairo_close_path(cr);
}

Image cursorImage(const Rgba& gem, bool plain) {
    Canvas canvas(32, 32);
    cairo_t* cr = canvas.cr();
    // Soft shadow.
    cairo_save(cr);
    cairo_translate(cr, 1.5, 1.5);
    arrowPath(cr);
    cairo_set_source_rgba(cr, 0.0, 0.06, 0.1, 0.35);
    cairo_fill(cr);
    cairo_arc(cr, 22, 22, 7.5, 0, 6.2832);
    cairo_fill(cr);
    cairo_restore(cr);
    // The pearl at the tail, drawn first so the arrow lies over it.
    cairo_arc(cr, 22, 22, 7.5, 0, 6.2832);
    setColour(cr, pal::outline);
    cairo_fill(cr);
    Image base = canvas.image();
    Image pearl = renderSphere(32, 32, 22, 22, 6.3f, [&](Vec3 n, float, float) {
        Rgba alb = gem;
        if (plain) alb = mix(hexColour(pal::light), hexColour(0xffffff), 0.4f);
        return shadeSphere(alb, n, 0.9f, 1.1f, 0.6f);
    });
    compositeOver(base, pearl, 0, 0);
    Canvas top(base);
    cr = top.cr();
    arrowPath(cr);
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, 0, 12, 26);
    addStop(fill, 0, 0xffffff);
    addStop(fill, 1, pal::light);
    cairo_set_source(cr, fill);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(fill);
    cairo_set_line_width(cr, 1.5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColour(cr, pal::outline);
    cairo_stroke(cr);
    return top.image();
}

}  // namespace

void makeCursors(Pack& pack) {
    Image plain = cursorImage({}, true);
    for (int c = 0; c < 8; ++c) {
        Image img = cursorImage(hexColour(pal::pearl[c]), false);
        // Same coverage for every colour, as the shared alpha image demands.
        for (size_t i = 0; i < img.px.size(); ++i) img.px[i].a = plain.px[i].a;
        pack.sprite(std::string("data/bubbles/") + pal::pearlWord[c] + "/cursor.tga", img);
    }
    pack.sprite("data/bubbles/cursor.tga", plain, 1, true);
}
