// The menu widgets' pieces: glassy pill buttons cut into caps and a stretchable middle, option pills,
// shell arrows, pearl sliders, clam-shell check boxes, the name field, the scroll bar, the gauge and the
// driftwood frame with rope corners. States: ignore desaturated, normal teal glass, active with a gold rim,
// pressed darker and one pixel lower.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "assets.h"
#include "palette.h"
#include "shading.h"

namespace {

enum State { Ignore, Normal, Active, Press };
const char* const kStateSuffix[4] = {"i", "n", "a", "p"};

// The glass of each state, top to bottom, and its rim.
struct Glass {
    unsigned top, mid, bottom;
    unsigned rim, rimEdge;
    double shine;
    double drop;  // pixels the body sits lower
};

const Glass kGlass[4] = {
    {0x8fa3ad, 0x63767f, 0x3e4c54, 0xb9c6cc, 0x2c3a42, 0.18, 0},
    {0x2fb3c6, 0x10788f, 0x074059, 0x9ff0fa, 0x053047, 0.38, 0},
    {0x4fd0e0, 0x1590a8, 0x0a5470, pal::gold, pal::goldEdge, 0.45, 0},
    {0x0e6a80, 0x08485f, 0x032638, 0xe0b24a, 0x6b4a08, 0.18, 1},
};

Image crop(const Image& src, int x, int y, int w, int h) {
    Image out(w, h);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) out.at(i, j) = src.at(x + i, y + j);
    return out;
}

// A glass pill filling the picture but for a shadow margin: the body of buttons, options and thumbs.
Image glassPill(int w, int h, State s, double radius) {
    const Glass& g = kGlass[s];
    Canvas canvas(w, h);
    cairo_t* cr = canvas.cr();
    const double x0 = 1.5, y0 = 1.5 + g.drop, bw = w - 3, bh = h - 5;
    // Soft shadow under the body (none while pressed: it sits on the sea floor).
    if (s != Press) {
        for (int i = 3; i >= 1; --i) {
            roundedRect(cr, x0 + 1, y0 + 2 + i * 0.5, bw - 2, bh, radius);
            cairo_set_source_rgba(cr, 0.0, 0.06, 0.1, 0.12);
            cairo_fill(cr);
        }
    }
    roundedRect(cr, x0, y0, bw, bh, radius);
    cairo_pattern_t* body = cairo_pattern_create_linear(0, y0, 0, y0 + bh);
    addStop(body, 0, g.top, 0.96);
    addStop(body, 0.5, g.mid, 0.96);
    addStop(body, 1, g.bottom, 0.98);
    cairo_set_source(cr, body);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(body);
    // Light from below through the glass, and the shine on the upper half.
    cairo_save(cr);
    cairo_clip(cr);
    cairo_pattern_t* glow = cairo_pattern_create_linear(0, y0 + bh * 0.55, 0, y0 + bh);
    addStop(glow, 0, pal::lightCyan, 0);
    addStop(glow, 1, pal::lightCyan, s == Ignore ? 0.1 : 0.3);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
    roundedRect(cr, x0 + 3, y0 + 2, bw - 6, bh * 0.45, radius * 0.7);
    cairo_pattern_t* shine = cairo_pattern_create_linear(0, y0 + 2, 0, y0 + 2 + bh * 0.45);
    cairo_pattern_add_color_stop_rgba(shine, 0, 1, 1, 1, g.shine);
    cairo_pattern_add_color_stop_rgba(shine, 1, 1, 1, 1, 0.02);
    cairo_set_source(cr, shine);
    cairo_fill(cr);
    cairo_pattern_destroy(shine);
    cairo_restore(cr);
    // Rim: a dark edge with the bright line just inside it.
    roundedRect(cr, x0, y0, bw, bh, radius);
    cairo_set_line_width(cr, 3);
    setColour(cr, g.rimEdge, 0.95);
    cairo_stroke(cr);
    roundedRect(cr, x0 + 1.2, y0 + 1.2, bw - 2.4, bh - 2.4, radius - 1.2);
    cairo_set_line_width(cr, s == Active ? 1.8 : 1.1);
    setColour(cr, g.rim, s == Active ? 1.0 : 0.85);
    cairo_stroke(cr);
    return canvas.image();
}

// Buttons: one pill cut into a left cap, a 16-pixel middle and a right cap, so the joins are seamless.
// The corners' radius is at most the cap's width, or the middle would stretch a curve.
void makeButtons(Pack& pack, const std::string& stem, int capW, int h, double radius) {
    const int midW = 16;
    for (int s = 0; s < 4; ++s) {
        Image pill = glassPill(2 * capW + midW, h, State(s), radius);
        std::string sfx = kStateSuffix[s];
        pack.sprite("data/menu/" + stem + "_l" + sfx + ".tga", crop(pill, 0, 0, capW, h));
        pack.sprite("data/menu/" + stem + "_" + sfx + ".tga", crop(pill, capW, 0, midW, h));
        pack.sprite("data/menu/" + stem + "_r" + sfx + ".tga", crop(pill, capW + midW, 0, capW, h));
    }
}

// The name field: a recessed window in the glass with a sandy rim; gold while typing.
void makeEditField(Pack& pack) {
    const int capW = 14, midW = 16, h = 40;
    for (int s : {Normal, Active}) {
        const int w = 2 * capW + midW;
        Canvas canvas(w, h);
        cairo_t* cr = canvas.cr();
        roundedRect(cr, 1.5, 2.5, w - 3, h - 5, 10);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 2, 0, h - 2);
        addStop(g, 0, 0x021b2b, 0.92);
        addStop(g, 0.35, 0x06324a, 0.88);
        addStop(g, 1, 0x0b4f6c, 0.85);
        cairo_set_source(cr, g);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
        // Inner shadow along the top edge.
        cairo_save(cr);
        cairo_clip(cr);
        roundedRect(cr, -2, -6, w + 4, 13, 8);
        cairo_set_source_rgba(cr, 0, 0.02, 0.05, 0.45);
        cairo_fill(cr);
        cairo_restore(cr);
        roundedRect(cr, 1.5, 2.5, w - 3, h - 5, 10);
        cairo_set_line_width(cr, 3);
        setColour(cr, s == Active ? pal::goldEdge : pal::outline, 1);
        cairo_stroke(cr);
        roundedRect(cr, 2.7, 3.7, w - 5.4, h - 7.4, 9);
        cairo_set_line_width(cr, 1.2);
        setColour(cr, s == Active ? pal::gold : pal::lightCyan, s == Active ? 0.95 : 0.6);
        cairo_stroke(cr);
        Image field = canvas.image();
        std::string sfx = kStateSuffix[s];
        pack.sprite("data/menu/edit_l" + sfx + ".tga", crop(field, 0, 0, capW, h));
        pack.sprite("data/menu/edit_" + sfx + ".tga", crop(field, capW, 0, midW, h));
        pack.sprite("data/menu/edit_r" + sfx + ".tga", crop(field, capW + midW, 0, capW, h));
    }
}

// A spiral shell pointing left or right: the arrows of option switches and the scroll bar.
Image shellArrow(int size, int dir, State s) {
    Canvas canvas(size, size);
    cairo_t* cr = canvas.cr();
    const double drop = s == Press ? 1 : 0;
    cairo_translate(cr, size / 2.0, size / 2.0 + drop);
    cairo_scale(cr, size / 32.0, size / 32.0);
    if (dir < 0) cairo_scale(cr, -1, 1);
    // The cone, tip to the right.
    auto cone = [&]() {
        cairo_new_path(cr);
        cairo_move_to(cr, 13, 0);
        cairo_curve_to(cr, 6, -5, -4, -12, -9, -11);
        cairo_curve_to(cr, -14, -10, -14, 10, -9, 11);
        cairo_curve_to(cr, -4, 12, 6, 5, 13, 0);
        cairo_close_path(cr);
    };
    Rgba body = s == Ignore ? hexColour(0xb8b4b0) : hexColour(pal::shellPink);
    Rgba deep = s == Ignore ? hexColour(0x807a76) : hexColour(pal::coral);
    if (s == Press) body = mix(body, deep, 0.35f);
    if (s != Press) {
        cairo_save(cr);
        cairo_translate(cr, 1, 2);
        cone();
        cairo_set_source_rgba(cr, 0, 0.06, 0.1, 0.35);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    cone();
    cairo_pattern_t* g = cairo_pattern_create_radial(-6, -6, 1, -2, 0, 16);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.97, 0.94, 1);
    cairo_pattern_add_color_stop_rgba(g, 0.5, body.r, body.g, body.b, 1);
    cairo_pattern_add_color_stop_rgba(g, 1, deep.r, deep.g, deep.b, 1);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    // Spiral ridges across the cone.
    cairo_save(cr);
    cairo_clip(cr);
    cairo_set_line_width(cr, 1.1);
    for (int i = 0; i < 4; ++i) {
        double x = -8 + i * 5.0;
        cairo_move_to(cr, x, -12);
        cairo_curve_to(cr, x + 3, -4, x + 3, 4, x, 12);
    }
    cairo_set_source_rgba(cr, deep.r * 0.7, deep.g * 0.6, deep.b * 0.6, 0.55);
    cairo_stroke(cr);
    cairo_restore(cr);
    cone();
    cairo_set_line_width(cr, s == Active ? 2.4 : 1.6);
    setColour(cr, s == Active ? pal::gold : pal::outline, 1);
    cairo_stroke(cr);
    return canvas.image();
}

// A small pearl of the game's colour `colour`, scaled from the rolling pearl.
Image smallPearl(int size, int colour) {
    Image pearl = pearlFrame(colour, 0, 0.6f);
    Image out(size, size);
    compositeTransformed(out, pearl, size / 2.0f, size / 2.0f, size / 32.0f, size / 32.0f, 0);
    return out;
}

// The slider: a groove with rounded ends, empty or filled with glowing water; a pearl knob.
Image sliderTrack(int w, int h, bool filled) {
    Canvas canvas(w, h);
    cairo_t* cr = canvas.cr();
    const double r = h / 2.0 - 1;
    roundedRect(cr, 1, 1, w - 2, h - 2, r);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 1, 0, h - 1);
    if (filled) {
        addStop(g, 0, pal::light, 1);
        addStop(g, 0.45, 0x35c6dc, 1);
        addStop(g, 1, 0x0f7f96, 1);
    } else {
        addStop(g, 0, 0x021b2b, 0.9);
        addStop(g, 1, 0x0b4f6c, 0.85);
    }
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_save(cr);
    cairo_clip(cr);
    if (filled) {
        // Tiny bubbles rising in the water.
        Rng rng(77);
        for (int i = 0; i < w / 9; ++i) {
            double bx = rng.range(4, w - 4), by = rng.range(3, h - 3), br = rng.range(0.8, 1.8);
            cairo_arc(cr, bx, by, br, 0, 2 * M_PI);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
            cairo_set_line_width(cr, 0.7);
            cairo_stroke(cr);
        }
    } else {
        cairo_rectangle(cr, 0, 0, w, 4);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    roundedRect(cr, 1, 1, w - 2, h - 2, r);
    cairo_set_line_width(cr, 1.5);
    setColour(cr, filled ? 0x0a5470 : pal::outline, 1);
    cairo_stroke(cr);
    roundedRect(cr, 2.2, 2.2, w - 4.4, h - 4.4, r - 1.2);
    cairo_set_line_width(cr, 0.8);
    cairo_set_source_rgba(cr, 1, 1, 1, filled ? 0.35 : 0.12);
    cairo_stroke(cr);
    return canvas.image();
}

Image knob(int size, bool active) {
    Canvas canvas(size, size);
    cairo_t* cr = canvas.cr();
    cairo_arc(cr, size / 2.0 + 0.5, size / 2.0 + 1.5, size / 2.0 - 2, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 0, 0.06, 0.1, 0.4);
    cairo_fill(cr);
    Image out = canvas.image();
    compositeOver(out, smallPearl(size - 4, 6), 2, 1);
    if (active) {
        Canvas ring(out);
        cairo_t* c = ring.cr();
        cairo_arc(c, size / 2.0, size / 2.0 - 1, size / 2.0 - 2.6, 0, 2 * M_PI);
        cairo_set_line_width(c, 2.2);
        setColour(c, pal::gold, 1);
        cairo_stroke(c);
        return ring.image();
    }
    return out;
}

// A clam shell: closed (unchecked) or open with a pearl (checked). The shell sits low in its picture so
// its middle lines up with the label the check box places beside it.
void clamPath(cairo_t* cr, double cx, double cy, double rw, double rh) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - rw, cy);
    cairo_curve_to(cr, cx - rw, cy - rh * 1.25, cx + rw, cy - rh * 1.25, cx + rw, cy);
    cairo_curve_to(cr, cx + rw * 0.7, cy + rh * 0.35, cx - rw * 0.7, cy + rh * 0.35, cx - rw, cy);
    cairo_close_path(cr);
}

void clamHalf(cairo_t* cr, double cx, double cy, double rw, double rh, bool upper, State s) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    if (!upper) cairo_scale(cr, 1, -1);
    clamPath(cr, 0, 0, rw, rh);
    Rgba light = hexColour(pal::shellPink), dark = hexColour(pal::sandDark);
    if (s == Ignore) light = hexColour(0xc8c4c0), dark = hexColour(0x8c8884);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, -rh * 0.8, 1, 0, 0, rw * 1.2);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.98, 0.95, 1);
    cairo_pattern_add_color_stop_rgba(g, 0.55, light.r, light.g, light.b, 1);
    cairo_pattern_add_color_stop_rgba(g, 1, dark.r, dark.g, dark.b, 1);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_save(cr);
    cairo_clip(cr);
    // Ribs fanning out from the hinge.
    cairo_set_line_width(cr, 1);
    for (int i = -3; i <= 3; ++i) {
        double a = -M_PI / 2 + i * 0.36;
        cairo_move_to(cr, 0, rh * 0.25);
        cairo_line_to(cr, std::cos(a) * rw * 1.4, rh * 0.25 + std::sin(a) * rh * 1.6);
    }
    cairo_set_source_rgba(cr, dark.r * 0.8, dark.g * 0.7, dark.b * 0.7, 0.55);
    cairo_stroke(cr);
    cairo_restore(cr);
    clamPath(cr, 0, 0, rw, rh);
    cairo_set_line_width(cr, 1.6);
    setColour(cr, pal::outline, 1);
    cairo_stroke(cr);
    cairo_restore(cr);
}

Image clam(int size, bool open) {
    Canvas canvas(size, size);
    cairo_t* cr = canvas.cr();
    const double cx = size / 2.0, rw = size * 0.42;
    // Shadow on the sand.
    cairo_save(cr);
    cairo_translate(cr, cx + 1, size - 5);
    cairo_scale(cr, rw * 1.05, 3.2);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 0, 0.06, 0.1, 0.35);
    cairo_fill(cr);
    if (open) {
        // Lower half as a bowl, the pearl in it, the lid tipped back behind.
        clamHalf(cr, cx, size * 0.42, rw * 0.92, size * 0.28, true, Normal);
        clamHalf(cr, cx, size * 0.66, rw, size * 0.2, false, Normal);
        Image out = canvas.image();
        compositeOver(out, smallPearl(int(size * 0.5), 6), int(cx - size * 0.25), int(size * 0.38));
        return out;
    }
    clamHalf(cr, cx, size * 0.66, rw, size * 0.34, true, Normal);
    clamHalf(cr, cx, size * 0.66, rw, size * 0.12, false, Normal);
    return canvas.image();
}

// A soft round halo for round widgets, added to the picture beneath it (black adds nothing).
Image roundGlow(int size) {
    Image img(size, size);
    const float c = size / 2.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float d = std::hypot(x + 0.5f - c, y + 0.5f - c) / c;
            float v = std::pow(std::max(0.0f, 1.0f - d), 1.6f) * 0.9f;
            Rgba g = hexColour(pal::gold);
            img.at(x, y) = {g.r * v, g.g * v, g.b * v, v > 0.004f ? 1.0f : 0.0f};
        }
    return img;
}

Image focusRing(int size) {
    Canvas canvas(size, size);
    cairo_t* cr = canvas.cr();
    roundedRect(cr, 1.5, 1.5, size - 3, size - 3, 9);
    cairo_set_line_width(cr, 3);
    setColour(cr, pal::goldEdge, 0.9);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 1.4);
    setColour(cr, pal::gold, 1);
    cairo_stroke(cr);
    return canvas.image();
}

// A round glass button with a gold starfish: the picture of a plain clickable widget.
Image roundButton(int size, State s) {
    Image img = glassPill(size, size + 3, s, size / 2.0);
    Canvas canvas(img);
    cairo_t* cr = canvas.cr();
    const double cx = size / 2.0, cy = size / 2.0 + kGlass[s].drop - 0.5, ro = size * 0.3, ri = size * 0.13;
    cairo_new_path(cr);
    for (int i = 0; i < 10; ++i) {
        double a = -M_PI / 2 + i * M_PI / 5, r = (i % 2) ? ri : ro;
        cairo_line_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
    }
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColour(cr, s == Ignore ? 0xc9c9c9 : (s == Active ? 0xffe9a8 : pal::gold), 1);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.6);
    setColour(cr, s == Ignore ? 0x555555 : pal::goldEdge, 1);
    cairo_stroke(cr);
    return canvas.image();
}

// The scroll bar's thumb: a small upright glass capsule with a pearl set in it.
Image scrollThumb(int w, int h, State s) {
    Image pill = glassPill(w, h, s, w / 2.0 - 2);
    compositeOver(pill, smallPearl(w - 8, 6), 4, h / 2 - (w - 8) / 2 - 1);
    return pill;
}

Image scrollTrack(int w, int h) {
    Canvas canvas(w, h);
    cairo_t* cr = canvas.cr();
    roundedRect(cr, 1, 1, w - 2, h - 2, w / 2.0 - 1);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, w, 0);
    addStop(g, 0, 0x021b2b, 0.85);
    addStop(g, 0.5, 0x06324a, 0.75);
    addStop(g, 1, 0x021b2b, 0.85);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_set_line_width(cr, 1.2);
    setColour(cr, pal::lightCyan, 0.35);
    cairo_stroke(cr);
    return canvas.image();
}

// Driftwood: pale weathered grey-brown with long grain along `along` (0 horizontal, 1 vertical).
Image driftwood(int w, int h, int along, uint32_t seed) {
    Image img(w, h);
    const Rgba pale = hexColour(0xf2d49c), mid = hexColour(0xbb8a50), dark = hexColour(0x6e4a26);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float u = along == 0 ? float(x) : float(y);  // along the grain
            float v = along == 0 ? float(y) : float(x);  // across it
            float across = along == 0 ? float(h) : float(w);
            // Growth rings as streaks along the plank, bent by noise, with fine fibres over them.
            float warp = noise3(u * 0.05f, v * 0.3f, 1, seed) * 5.0f;
            float streak = 0.5f + 0.5f * std::sin(v * 2.4f + warp);
            float grain = 0.55f * streak + 0.45f * noise3(u * 0.12f, v * 0.9f, 0, seed);
            float t = v / (across - 1);
            // Rounded plank: lit on the top/left edge, shaded on the other.
            float shade = 1.0f - 0.25f * t * t + 0.08f * (1 - t);
            Rgba c = mix(mid, pale, smoothstep(0.3f, 0.8f, grain));
            if (grain < 0.32f) c = mix(c, dark, std::min(1.0f, (0.32f - grain) * 4.0f));
            c = scaled(c, shade);
            float edge = std::min(v, across - 1 - v);
            c.a = edge < 0.5f ? 0.75f : 1.0f;
            img.at(x, y) = c;
        }
    return img;
}

// A corner: a knot of driftwood bound with rope.
Image ropeCorner(int size, uint32_t seed) {
    Image wood = driftwood(size, size, 0, seed);
    Canvas canvas(size, size);
    cairo_t* cr = canvas.cr();
    const double c = size / 2.0;
    cairo_arc(cr, c + 1, c + 2, c - 2, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 0, 0.05, 0.08, 0.4);
    cairo_fill(cr);
    Image out = canvas.image();
    // The wood disc.
    Image disc(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float d = std::hypot(x + 0.5f - float(c), y + 0.5f - float(c));
            Rgba p = wood.at(x, y);
            p.a = clamp01(float(c) - 2.5f - d + 0.5f);
            disc.at(x, y) = p;
        }
    compositeOver(out, disc, 0, 0);
    Canvas rope(out);
    cr = rope.cr();
    // Turns of rope crossing the knot diagonally.
    cairo_save(cr);
    cairo_translate(cr, c, c);
    cairo_rotate(cr, M_PI / 4);
    for (int i = -2; i <= 2; ++i) {
        double y = i * 3.2;
        double half = std::sqrt(std::max(0.0, (c - 3) * (c - 3) - y * y));
        cairo_move_to(cr, -half, y);
        cairo_line_to(cr, half, y);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, 3.4);
        setColour(cr, 0x6b5532, 1);
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, 2.2);
        setColour(cr, pal::sand, 1);
        cairo_stroke(cr);
        // Twist marks.
        for (double x = -half + 2; x < half - 1; x += 3) {
            cairo_move_to(cr, x, y - 1);
            cairo_line_to(cr, x + 1.4, y + 1);
        }
        cairo_set_line_width(cr, 0.7);
        setColour(cr, 0x8a6f42, 0.9);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    cairo_arc(cr, c, c, c - 2.5, 0, 2 * M_PI);
    cairo_set_line_width(cr, 1.4);
    setColour(cr, 0x3e3426, 1);
    cairo_stroke(cr);
    return rope.image();
}

void makeFrame(Pack& pack) {
    const int t = 14, len = 64, corner = 32;
    auto plank = [&](int w, int h, int along, uint32_t seed) {
        Image p = driftwood(w, h, along, seed);
        // A dark line on the inner and outer edges keeps the plank crisp over any backdrop.
        for (int i = 0; i < (along == 0 ? w : h); ++i)
            for (int e : {0, (along == 0 ? h : w) - 1}) {
                Rgba& px = along == 0 ? p.at(i, e) : p.at(e, i);
                px = mix(px, hexColour(0x3e3426), 0.6f);
                px.a = 1;
            }
        // The frame lays its translucent blue fill (0x400079F3) over the edges; the planks are drawn
        // bluer-free in advance so the wood still looks warm under it.
        const float k = 64.0f / 255.0f;
        const Rgba fill = hexColour(0x0079f3);
        for (Rgba& px : p.px) {
            px.r = clamp01((px.r - k * fill.r) / (1 - k));
            px.g = clamp01((px.g - k * fill.g) / (1 - k));
            px.b = clamp01((px.b - k * fill.b) / (1 - k));
        }
        return p;
    };
    pack.sprite("data/menu/frame_t.tga", plank(len, t, 0, 11));
    pack.sprite("data/menu/frame_b.tga", plank(len, t, 0, 12));
    pack.sprite("data/menu/frame_l.tga", plank(t, len, 1, 13));
    pack.sprite("data/menu/frame_r.tga", plank(t, len, 1, 14));
    Image centre(16, 16);
    for (Rgba& p : centre.px) p = hexColour(pal::waterMid, 0.5f);
    pack.sprite("data/menu/frame_c.tga", centre);
    pack.sprite("data/menu/frame_tl.tga", ropeCorner(corner, 21));
    pack.sprite("data/menu/frame_tr.tga", ropeCorner(corner, 22));
    pack.sprite("data/menu/frame_bl.tga", ropeCorner(corner, 23));
    pack.sprite("data/menu/frame_br.tga", ropeCorner(corner, 24));
}

// The gauge: a glass tube (drawn on top), the level's liquid and a frothy marker of five frames.
void makeGauge(Pack& pack) {
    const int w = 24, h = 160;
    {
        Canvas canvas(w, h);
        cairo_t* cr = canvas.cr();
        roundedRect(cr, 1.5, 1.5, w - 3, h - 3, 10);
        cairo_set_line_width(cr, 3);
        setColour(cr, pal::outline, 1);
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, 1.4);
        setColour(cr, pal::light, 0.9);
        cairo_stroke(cr);
        cairo_rectangle(cr, 5, 8, 3, h - 16);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.4);
        cairo_fill(cr);
        pack.sprite("data/menu/gauge_frame.tga", canvas.image());
    }
    {
        Canvas canvas(w, h);
        cairo_t* cr = canvas.cr();
        roundedRect(cr, 3, 3, w - 6, h - 6, 8);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
        addStop(g, 0, pal::gold, 1);
        addStop(g, 0.5, pal::coralOrange, 1);
        addStop(g, 1, pal::coral, 1);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        pack.sprite("data/menu/gauge_level.tga", canvas.image());
    }
    std::vector<Image> frames;
    for (int f = 0; f < 5; ++f) {
        Canvas canvas(w + 4, 8);
        cairo_t* cr = canvas.cr();
        for (int i = 0; i < 5; ++i) {
            double bx = 5 + i * 4.5, by = 4 + std::sin((f + i * 2) * 1.3) * 1.2;
            cairo_arc(cr, bx, by, 2.2, 0, 2 * M_PI);
            cairo_set_source_rgba(cr, 1, 0.97, 0.85, 0.9);
            cairo_fill(cr);
        }
        frames.push_back(canvas.image());
    }
    pack.sprite("data/menu/gauge_marker.tga", stackFrames(frames), 5);
}

// The game pad's controls as the controls page shows them: a round face button, a long one for shoulders,
// triggers, Start and Back (their names are written over them by the game), a cross for the D-pad and a
// stick's top seen from above.
Image padCross(int size) {
    Canvas canvas(size, size);
    cairo_t* cr = canvas.cr();
    const double c = size / 2.0, arm = size * 0.17, reach = size / 2.0 - 2;
    auto cross = [&](double off) {
        cairo_new_path(cr);
        roundedRect(cr, c - reach + off, c - arm + off, 2 * reach, 2 * arm, 3);
        roundedRect(cr, c - arm + off, c - reach + off, 2 * arm, 2 * reach, 3);
    };
    cross(1.5);
    cairo_set_source_rgba(cr, 0, 0.06, 0.1, 0.35);
    cairo_fill(cr);
    cross(0);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, size);
    addStop(g, 0, kGlass[Normal].top, 1);
    addStop(g, 1, kGlass[Normal].bottom, 1);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_set_line_width(cr, 1.4);
    setColour(cr, kGlass[Normal].rim, 0.9);
    cairo_stroke(cr);
    // A dimple in the middle, where the thumb rests.
    cairo_arc(cr, c, c, arm * 0.55, 0, 2 * M_PI);
    setColour(cr, kGlass[Normal].rimEdge, 0.6);
    cairo_fill(cr);
    return canvas.image();
}

Image padStick(int size) {
    Canvas canvas(size, size);
    cairo_t* cr = canvas.cr();
    const double c = size / 2.0, r = size / 2.0 - 2;
    cairo_arc(cr, c + 1, c + 1.5, r, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 0, 0.06, 0.1, 0.35);
    cairo_fill(cr);
    cairo_arc(cr, c, c, r, 0, 2 * M_PI);
    setColour(cr, kGlass[Normal].bottom, 1);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.4);
    setColour(cr, kGlass[Normal].rim, 0.9);
    cairo_stroke(cr);
    // The cap, lit from above, with a ring of grip.
    cairo_arc(cr, c, c - 1, r * 0.7, 0, 2 * M_PI);
    cairo_pattern_t* g = cairo_pattern_create_radial(c - 2, c - 4, 1, c, c, r * 0.75);
    addStop(g, 0, kGlass[Normal].top, 1);
    addStop(g, 1, kGlass[Normal].mid, 1);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_arc(cr, c, c - 1, r * 0.55, 0, 2 * M_PI);
    cairo_set_line_width(cr, 1);
    setColour(cr, kGlass[Normal].rimEdge, 0.5);
    cairo_stroke(cr);
    return canvas.image();
}

void makePadPictures(Pack& pack) {
    pack.sprite("data/menu/pad_round.tga", glassPill(30, 33, Normal, 14));
    pack.sprite("data/menu/pad_long.tga", glassPill(56, 31, Normal, 10));
    pack.sprite("data/menu/pad_dpad.tga", padCross(30));
    pack.sprite("data/menu/pad_stick.tga", padStick(30));
}

}  // namespace

void makeUiKit(Pack& pack) {
    makeButtons(pack, "btn", 20, 40, (40 - 5) / 2.0);
    // The on-screen keyboard's keys: glass tiles with softer corners than the buttons.
    makeButtons(pack, "key", 10, 34, 9);
    makePadPictures(pack);
    makeEditField(pack);
    for (int s = 0; s < 4; ++s) {
        std::string sfx = kStateSuffix[s];
        pack.sprite("data/menu/opt_" + sfx + ".tga", glassPill(200, 34, State(s), 14));
        pack.sprite("data/menu/arrow_l" + sfx + ".tga", shellArrow(32, -1, State(s)));
        pack.sprite("data/menu/arrow_r" + sfx + ".tga", shellArrow(32, 1, State(s)));
        pack.sprite("data/menu/scroll_up_" + sfx + ".tga", [&] {
            // The scroll arrows are the same shells turned to point up and down.
            Image side = shellArrow(24, 1, State(s));
            Image up(24, 24);
            for (int y = 0; y < 24; ++y)
                for (int x = 0; x < 24; ++x) up.at(x, y) = side.at(23 - y, x);
            return up;
        }());
        pack.sprite("data/menu/scroll_down_" + sfx + ".tga", [&] {
            Image side = shellArrow(24, 1, State(s));
            Image down(24, 24);
            for (int y = 0; y < 24; ++y)
                for (int x = 0; x < 24; ++x) down.at(x, y) = side.at(y, 23 - x);
            return down;
        }());
        pack.sprite("data/menu/scroll_thumb_" + sfx + ".tga", scrollThumb(20, 34, State(s)));
        pack.sprite("data/menu/round_" + sfx + ".tga", roundButton(48, State(s)));
    }
    pack.sprite("data/menu/scroll_track.tga", scrollTrack(14, 160));
    pack.sprite("data/menu/slider_empty.tga", sliderTrack(200, 16, false));
    pack.sprite("data/menu/slider_fill.tga", sliderTrack(200, 16, true));
    pack.sprite("data/menu/slider_knob.tga", knob(24, false));
    pack.sprite("data/menu/slider_knob_a.tga", knob(24, true));
    pack.sprite("data/menu/check_on.tga", clam(32, true));
    pack.sprite("data/menu/check_off.tga", clam(32, false));
    pack.sprite("data/menu/check_ring.tga", focusRing(32));
    pack.sprite("data/menu/focus_round.tga", roundGlow(80));
    pack.markAdditive();
    makeGauge(pack);
    makeFrame(pack);
}
