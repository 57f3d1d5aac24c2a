// Creatures in the flat-shaded, outlined house style: the track marker fish, the life creature with its
// bubble and the manta that brings it, the tiny effect fish and the menu school's fish kinds.
#include <cmath>
#include <string>
#include <vector>

#include "assets.h"
#include "palette.h"
#include "shading.h"

namespace {

constexpr double kPi = 3.14159265358979;

// Colours are 0xRRGGBB. The looks are filled in by position, so reordering these fields silently
// changes the fish defined below.
struct FishLook {
    unsigned body, belly, fin, stripe;
    int stripes;
    bool eyeBand;
};

// A friendly side-view fish facing +x in a box of length len and height ht centred at the origin.
// tail -1..1 swings the tail fin.
void sideFish(cairo_t* cr, const FishLook& look, double len, double ht, double tail) {
    // Nearly every coordinate below is a fraction of these half extents, so one drawing serves
    // several sizes. Most line widths are fixed and do not grow with the fish.
    double hx = len * 0.5, hy = ht * 0.5;
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Tail fin.
    double tx = -hx * 0.62, sway = tail * hy * 0.25;
    // The root stays put while the other points shift by sway, so the fin bends from its joint.
    // With ht 19.84 and tail 1 the shift is 2.48. The tail is drawn before the body, which covers
    // its root.
    cairo_move_to(cr, tx + hx * 0.12, 0);
    cairo_curve_to(cr, tx - hx * 0.2, -hy * 0.2 + sway, tx - hx * 0.42, -hy * 0.95 + sway, tx - hx * 0.36,
                   -hy * 0.8 + sway);
    cairo_curve_to(cr, tx - hx * 0.28, -hy * 0.2 + sway, tx - hx * 0.28, hy * 0.2 + sway, tx - hx * 0.36,
                   hy * 0.8 + sway);
    cairo_curve_to(cr, tx - hx * 0.42, hy * 0.95 + sway, tx - hx * 0.2, hy * 0.2 + sway, tx + hx * 0.12, 0);
    cairo_close_path(cr);
    setColour(cr, look.fin);
    cairo_fill_preserve(cr);
    setColour(cr, pal::outline);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    // Dorsal fin.
    cairo_move_to(cr, -hx * 0.35, -hy * 0.62);
    cairo_curve_to(cr, -hx * 0.2, -hy * 1.05, hx * 0.2, -hy * 1.0, hx * 0.25, -hy * 0.7);
    cairo_close_path(cr);
    setColour(cr, look.fin);
    cairo_fill_preserve(cr);
    setColour(cr, pal::outline);
    cairo_stroke(cr);
    // Body.
    auto bodyPath = [&]() {
        // The outline is built three times, for the fill, the clip and the final stroke, because
        // cairo_fill and cairo_clip both consume the path. Its lower half mirrors the upper one.
        cairo_move_to(cr, hx * 0.95, hy * 0.05);
        cairo_curve_to(cr, hx * 0.85, -hy * 0.75, -hx * 0.2, -hy * 0.85, -hx * 0.62, -hy * 0.2);
        cairo_curve_to(cr, -hx * 0.7, 0, -hx * 0.7, 0, -hx * 0.62, hy * 0.2);
        cairo_curve_to(cr, -hx * 0.2, hy * 0.85, hx * 0.85, hy * 0.75, hx * 0.95, hy * 0.05);
        cairo_close_path(cr);
    };
    bodyPath();
    cairo_pattern_t* g = cairo_pattern_create_linear(0, -hy, 0, hy);
    addStop(g, 0, look.body);
    // The body colour stays flat down to y = 0.2 * hy and only then blends into the belly.
    addStop(g, 0.6, look.body);
    addStop(g, 1, look.belly);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Stripes, eye band and sheen may run past the body because this clip cuts them off. It is
    // lifted before the outline is stroked, otherwise the outer half of that line would be lost.
    cairo_save(cr);
    bodyPath();
    cairo_clip(cr);
    for (int i = 0; i < look.stripes; ++i) {
        // Stripes step from the head towards the tail: three of them start from 0.45, -0.05 and
        // -0.55 of hx.
        double sx = hx * (0.45 - i * 0.5);
        cairo_move_to(cr, sx - hx * 0.08, -hy);
        cairo_curve_to(cr, sx + hx * 0.1, -hy * 0.3, sx + hx * 0.1, hy * 0.3, sx - hx * 0.08, hy);
        cairo_line_to(cr, sx + hx * 0.08, hy);
        cairo_curve_to(cr, sx + hx * 0.26, hy * 0.3, sx + hx * 0.26, -hy * 0.3, sx + hx * 0.08, -hy);
        cairo_close_path(cr);
        setColour(cr, look.stripe);
        cairo_fill_preserve(cr);
        setColour(cr, pal::outline, 0.8);
        cairo_set_line_width(cr, 1.0);
        cairo_stroke(cr);
    }
    if (look.eyeBand) {
        // The band spans 0.42 to 0.60 of hx, behind the eye centred at 0.58, so it has to be
        // painted before the eye.
        cairo_rectangle(cr, hx * 0.42, -hy, hx * 0.18, ht);
        setColour(cr, 0x1d2030, 0.85);
        cairo_fill(cr);
    }
    // Sheen along the back.
    cairo_move_to(cr, hx * 0.6, -hy * 0.45);
    cairo_curve_to(cr, hx * 0.2, -hy * 0.7, -hx * 0.2, -hy * 0.6, -hx * 0.4, -hy * 0.3);
    cairo_set_line_width(cr, hy * 0.18);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_stroke(cr);
    cairo_restore(cr);
    bodyPath();
    setColour(cr, pal::outline);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    // Pectoral fin.
    cairo_move_to(cr, hx * 0.2, hy * 0.15);
    cairo_curve_to(cr, hx * 0.0, hy * 0.35, -hx * 0.1, hy * 0.45, -hx * 0.05, hy * 0.15);
    cairo_close_path(cr);
    setColour(cr, look.fin, 0.9);
    cairo_fill_preserve(cr);
    setColour(cr, pal::outline);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    // Big friendly eye.
    double ex = hx * 0.58, ey = -hy * 0.12, er = std::max(2.2, ht * 0.13);
    // The radius has a floor of 2.2 so small fish keep a readable eye: a height of 11 would give
    // only 1.43, while 19.84 gives about 2.58.
    cairo_arc(cr, ex, ey, er, 0, 2 * kPi);
    setColour(cr, 0xffffff);
    cairo_fill_preserve(cr);
    setColour(cr, pal::outline);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    // The pupil sits forward of centre, towards the nose. Its front edge reaches 0.8 of the
    // radius, so it stays inside the white.
    cairo_arc(cr, ex + er * 0.25, ey, er * 0.55, 0, 2 * kPi);
    setColour(cr, pal::outline);
    cairo_fill(cr);
    cairo_arc(cr, ex + er * 0.05, ey - er * 0.25, er * 0.22, 0, 2 * kPi);
    setColour(cr, 0xffffff);
    cairo_fill(cr);
    // Smile.
    cairo_arc(cr, hx * 0.8, hy * 0.18, hy * 0.14, 0.2 * kPi, 0.8 * kPi);
    setColour(cr, pal::outline);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
}

// The marker fish seen from above, nose down the sprite (the game turns it along the track).
Image markerFish() {
    Canvas canvas(32, 32);
    cairo_t* cr = canvas.cr();
    // With the origin at the centre and y growing downwards, the nose at y = 14 points down the
    // sprite.
    cairo_translate(cr, 16, 16);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Tail at the top.
    cairo_move_to(cr, 0, -8);
    cairo_curve_to(cr, -3, -11, -8, -15, -7, -15.5);
    cairo_curve_to(cr, -3, -13.5, 3, -13.5, 7, -15.5);
    cairo_curve_to(cr, 8, -15, 3, -11, 0, -8);
    setColour(cr, pal::coralOrange);
    cairo_fill_preserve(cr);
    setColour(cr, pal::outline);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    // Side fins.
    for (int s : {-1, 1}) {
        cairo_move_to(cr, s * 5, 2);
        cairo_curve_to(cr, s * 11, 0, s * 12, 6, s * 6, 7);
        cairo_close_path(cr);
        setColour(cr, pal::coralOrange);
        cairo_fill_preserve(cr);
        setColour(cr, pal::outline);
        cairo_stroke(cr);
    }
    // Body.
    cairo_move_to(cr, 0, 14);
    cairo_curve_to(cr, 8, 12, 7, -6, 0, -10);
    cairo_curve_to(cr, -7, -6, -8, 12, 0, 14);
    cairo_close_path(cr);
    // The gradient runs across the fish, darker at both flanks and gold near the middle, which
    // makes the back look round.
    cairo_pattern_t* g = cairo_pattern_create_linear(-7, 0, 7, 0);
    addStop(g, 0, 0xe89a1c);
    addStop(g, 0.45, pal::gold);
    addStop(g, 1, 0xe89a1c);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColour(cr, pal::outline);
    cairo_stroke(cr);
    // A white band and the eyes.
    cairo_move_to(cr, -6.2, 3);
    cairo_curve_to(cr, -2, 5, 2, 5, 6.2, 3);
    cairo_set_line_width(cr, 2.2);
    setColour(cr, 0xffffff);
    cairo_stroke(cr);
    for (int s : {-1, 1}) {
        cairo_arc(cr, s * 3.6, 8.5, 2.1, 0, 2 * kPi);
        setColour(cr, 0xffffff);
        cairo_fill_preserve(cr);
        setColour(cr, pal::outline);
        cairo_set_line_width(cr, 0.9);
        cairo_stroke(cr);
        // The pupil takes the outline colour still set from the stroke above, so a colour change
        // in between would alter it.
        cairo_arc(cr, s * 3.9, 9.2, 1.0, 0, 2 * kPi);
        cairo_fill(cr);
    }
    return canvas.image();
}

// The life creature: a little pink jelly with big eyes whose bell pulses as it swims.
Image aquatikFrame(int f, int count) {
    // t stops short of 1, so the last frame leads into frame 0 without a repeated pose.
    double t = double(f) / count;
    double pulse = std::sin(t * 2 * kPi);
    Canvas canvas(40, 40);
    cairo_t* cr = canvas.cr();
    cairo_translate(cr, 20, 18);
    // Tentacles.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 5; ++i) {
        double x0 = -8 + i * 4;
        cairo_move_to(cr, x0, 4);
        for (int k = 1; k <= 10; ++k) {
            double y = 4 + k * 1.4;
            // The spread grows towards the tip: at k = 10 the outermost tentacle's x0 of -8
            // becomes -12 at full pulse and -4 at the opposite phase. The sine adds a ripple,
            // offset by i so the tentacles don't move in step.
            double x = x0 * (1 + 0.05 * k * pulse) + std::sin(k * 0.7 + t * 2 * kPi + i) * 1.4;
            cairo_line_to(cr, x, y);
        }
        // The same path is stroked twice, dark at 2.6 and pink at 1.4, leaving a 0.6 rim on each
        // side. The first stroke has to preserve the path.
        setColour(cr, pal::outline);
        cairo_set_line_width(cr, 2.6);
        cairo_stroke_preserve(cr);
        setColour(cr, 0xffb3d9);
        cairo_set_line_width(cr, 1.4);
        cairo_stroke(cr);
    }
    // Bell.
    double w = 12 + 1.5 * pulse, h = 11 - 1.2 * pulse;
    // The bell is drawn in unit coordinates under a scale, and widens to 13.5 as its height falls
    // to 9.8. Restoring before the stroke keeps the path but not the scale, so the outline has an
    // even width.
    cairo_save(cr);
    cairo_scale(cr, w, h);
    // With y pointing down, angles from pi to 2 pi trace the upper dome. The two curves after it
    // form the hem and end at the arc's start point, (-1, 0.3).
    cairo_arc(cr, 0, 0.3, 1, kPi, 2 * kPi);
    cairo_curve_to(cr, 1, 0.7, 0.5, 0.55, 0, 0.7);
    cairo_curve_to(cr, -0.5, 0.55, -1, 0.7, -1, 0.3);
    cairo_restore(cr);
    cairo_pattern_t* g = cairo_pattern_create_radial(-4, -6, 1, 0, 0, 14);
    addStop(g, 0, 0xffe6f3);
    addStop(g, 0.6, pal::pearl[4]);
    addStop(g, 1, 0xc94f9a);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColour(cr, pal::outline);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    // Eyes and cheeks.
    for (int s : {-1, 1}) {
        cairo_arc(cr, s * 4.2, -1.5, 2.8, 0, 2 * kPi);
        setColour(cr, 0xffffff);
        cairo_fill(cr);
        cairo_arc(cr, s * 4.2 + 0.5, -1.0, 1.7, 0, 2 * kPi);
        setColour(cr, pal::outline);
        cairo_fill(cr);
        cairo_arc(cr, s * 4.2 - 0.2, -2.0, 0.7, 0, 2 * kPi);
        setColour(cr, 0xffffff);
        cairo_fill(cr);
        cairo_arc(cr, s * 7.5, 2.5, 1.5, 0, 2 * kPi);
        setColour(cr, pal::coral, 0.5);
        cairo_fill(cr);
    }
    // Angles between 0 and pi lie below the centre here, so this arc curves up at its ends as a
    // smile.
    cairo_arc(cr, 0, 2.5, 1.8, 0.15 * kPi, 0.85 * kPi);
    setColour(cr, pal::outline);
    cairo_set_line_width(cr, 1.1);
    cairo_stroke(cr);
    return canvas.image();
}

// Builds the bubble pixel by pixel from its distance d to the centre: a faint interior, a strong
// rim and a highlight at the upper left. With film set, coloured bands are replaced by brightness
// bands that shimmer turns; without it, shimmer has no effect.
Image creatureBubble(float shimmer, bool film) {
    const int s = 64;
    Image img(s, s);
    for (int y = 0; y < s; ++y)
        for (int x = 0; x < s; ++x) {
            // Sampling at pixel centres and dividing by 30.5 puts the rim at d = 1, which leaves
            // 1.5 pixels of margin in the 64-pixel image.
            float dx = (x + 0.5f - 32) / 30.5f, dy = (y + 0.5f - 32) / 30.5f;
            float d = std::sqrt(dx * dx + dy * dy);
            if (d > 1.02f) continue;
            // The fifth power keeps the middle clear: d = 0.5 gives about 0.03, d = 0.9 about
            // 0.59.
            float edge = std::pow(clamp01(d), 5.0f);
            float ang = std::atan2(dy, dx) + shimmer * 2 * float(kPi);
            // The angle is doubled, so the jump of atan2 at the left side leaves no seam. It also
            // means the bands look the same again after half a turn, at shimmer 0.5.
            float band = film ? 0.5f + 0.5f * std::sin(ang * 2 + d * 6) : 0.0f;
            float hl = std::exp(-(std::pow(dx + 0.38f, 2.0f) + std::pow(dy + 0.42f, 2.0f)) / 0.025f);
            Rgba c = mix(hexColour(pal::lightCyan), hexColour(0xffffff), clamp01(hl + band * 0.4f));
            // The plain rim reaches about 0.78 before the fade, and the full band would pass 1,
            // hence the clamp. The smoothstep factor fades the edge between 0.98 and 1.02 instead
            // of cutting it hard.
            c.a = clamp01(0.08f + edge * (0.7f + 0.25f * band) + hl) * (1 - smoothstep(0.98f, 1.02f, d));
            img.at(x, y) = c;
        }
    return img;
}

// The manta from above, nose down the sprite, its wings beating.
Image mantaFrame(int f, int count) {
    double t = double(f) / count;
    double beat = std::sin(t * 2 * kPi);
    Canvas canvas(96, 96);
    cairo_t* cr = canvas.cr();
    cairo_translate(cr, 48, 46);
    // The span follows a cosine while the tip height follows a sine, so the wingtips trace a loop
    // instead of retracing one line. At t = 0 the span is 44 with the tip at 4; at t = 0.25 they
    // are about 36 and 16.
    double span = 44 * (0.82 + 0.18 * std::cos(t * 2 * kPi));
    double tipY = 4 + 12 * beat;
    auto wings = [&]() {
        // The path serves both the fill with its outline and, later, the clip for the spots. It
        // uses only span and tipY, so both uses match within a frame.
        cairo_move_to(cr, 0, 26);
        cairo_curve_to(cr, 10, 22, span * 0.6, 8 + tipY * 0.5, span, tipY);
        cairo_curve_to(cr, span * 0.7, -10 + tipY * 0.3, 16, -20, 0, -20);
        cairo_curve_to(cr, -16, -20, -span * 0.7, -10 + tipY * 0.3, -span, tipY);
        cairo_curve_to(cr, -span * 0.6, 8 + tipY * 0.5, -10, 22, 0, 26);
        cairo_close_path(cr);
    };
    // Tail trailing up.
    cairo_move_to(cr, 0, -18);
    // The two control points lean opposite ways with the beat, giving an S-shaped tail. It is
    // painted before the wings, which cover its root at -18.
    cairo_curve_to(cr, 2 * beat, -30, -2 * beat, -38, 1.5 * beat, -46);
    setColour(cr, pal::outline);
    cairo_set_line_width(cr, 3);
    cairo_stroke_preserve(cr);
    setColour(cr, 0x3a5f85);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    wings();
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 4, 0, 0, span);
    addStop(g, 0, 0x5d86b0);
    addStop(g, 0.6, 0x35597e);
    addStop(g, 1, 0x1f3a58);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColour(cr, pal::outline);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Pale pattern and spots.
    cairo_save(cr);
    wings();
    cairo_clip(cr);
    setColour(cr, 0xbfe4ff, 0.5);
    for (auto s : {std::pair<double, double>{-14, -4}, {14, -4}, {-22, 4}, {22, 4}, {-8, 8}, {8, 8}}) {
        // Spots move inwards with the wings by span / 44: one at 22 comes in to about 14 at the
        // narrowest span. Their height does not follow the beat.
        cairo_arc(cr, s.first * span / 44, s.second, 2.2, 0, 2 * kPi);
        cairo_fill(cr);
    }
    // The clip must be gone before the lobes are drawn, since they reach y = 33, past the front
    // edge of the body at 26.
    cairo_restore(cr);
    // Head fins (cephalic lobes) and eyes.
    for (int s : {-1, 1}) {
        cairo_move_to(cr, s * 5, 22);
        cairo_curve_to(cr, s * 7, 28, s * 9, 31, s * 8, 33);
        cairo_curve_to(cr, s * 6, 31, s * 4, 27, s * 3, 24);
        setColour(cr, 0x35597e);
        cairo_fill_preserve(cr);
        setColour(cr, pal::outline);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        cairo_arc(cr, s * 8, 18, 2.4, 0, 2 * kPi);
        setColour(cr, 0xffffff);
        cairo_fill(cr);
        cairo_arc(cr, s * 8, 18.6, 1.3, 0, 2 * kPi);
        setColour(cr, pal::outline);
        cairo_fill(cr);
    }
    return canvas.image();
}

Image smallFishFrame(int f, int count) {
    Canvas canvas(24, 16);
    cairo_t* cr = canvas.cr();
    cairo_translate(cr, 12, 8);
    FishLook look{0x7fe3f0, 0xdff9ff, 0x2fa3c8, 0xffffff, 0, false};
    // A body box of 20 by 11 inside 24 by 16 leaves room for outlines, and one full sine over
    // count frames makes the tail loop.
    sideFish(cr, look, 20, 11, std::sin(2 * kPi * f / count));
    return canvas.image();
}

// One menu fish kind: frame 0 faces left, the last faces right, the frames between turn it round.
Image turningFish(const FishLook& look, int frames, int w, int h) {
    std::vector<Image> out;
    for (int f = 0; f < frames; ++f) {
        // Both ends are included, unlike in the looping animations, so frames must be at least 2
        // to avoid dividing by zero.
        double k = double(f) / (frames - 1);
        // A negative scale mirrors the fish, which sideFish draws facing right, so -1 at frame 0
        // faces left and 1 at the last frame faces right.
        double sx = -std::cos(k * kPi);
        // The width never falls below 0.18, as a scale of zero can't be inverted and puts the
        // cairo context into an error state. With ten frames, frames 4 and 5 come to about -0.174
        // and 0.174 and are widened to -0.18 and 0.18.
        if (std::fabs(sx) < 0.18) sx = sx < 0 ? -0.18 : 0.18;
        Canvas canvas(w, h);
        cairo_t* cr = canvas.cr();
        cairo_translate(cr, w / 2.0, h / 2.0);
        // The scale squeezes the pen as well as the shape. The tail value passed next starts and
        // ends at 1, swinging close to 3 and then to -1 in between, so both resting frames share
        // the same bend.
        cairo_scale(cr, sx, 1);
        // The tail flicks through the turn, and the fish at rest holds it a little bent, mid-stroke.
        sideFish(cr, look, w - 4, h * 0.62, 1.0 + std::sin(k * 2 * kPi) * 2.0);
        out.push_back(canvas.image());
    }
    return stackFrames(out);
}

// The glow the fish layer adds under a fish at half size. Its centre sits where the layer's placement
// puts the body's centre: at ((bw + gw) / 2, (bh + gh) / 2) of the glow image.
Image fishGlow(int bw, int bh, unsigned colour) {
    int gw = bw * 4, gh = bh * 4;
    Image img(gw, gh);
    // For a 48 by 32 body the glow image is 192 by 128 and this centre is (120, 80), right of and
    // below the image's own middle.
    float cx = (bw + gw) * 0.5f, cy = (bh + gh) * 0.5f;
    Rgba c = hexColour(colour);
    for (int y = 0; y < gh; ++y)
        for (int x = 0; x < gw; ++x) {
            // The falloff reaches zero 67.2 pixels sideways and 38.4 vertically for that size, so
            // it ends before every border of the image.
            float dx = (x + 0.5f - cx) / (bw * 1.4f), dy = (y + 0.5f - cy) / (bh * 1.2f);
            float v = std::pow(clamp01(1.0f - std::sqrt(dx * dx + dy * dy)), 2.0f) * 0.55f;
            // Brightness is carried by the colour, as suits additive drawing. Alpha is only an
            // on/off mark, cleared where v is at most 0.004, about one step of an 8-bit channel.
            img.at(x, y) = {c.r * v, c.g * v, c.b * v, v > 0.004f ? 1.0f : 0.0f};
        }
    return img;
}

}  // namespace

const FishLook kMenuFish[] = {
    {0xff8a2a, 0xffd2a0, 0xff6f2a, 0xffffff, 3, false},  // clownfish
    {0x2e6fe6, 0x8fc0ff, 0xf5d03b, 0x1d3f9a, 0, false},  // blue tang
    {0xf5d03b, 0xfff3b0, 0xffb020, 0xffffff, 0, true},   // butterflyfish
    {0x8c52d9, 0xf5d03b, 0xb07ae8, 0xf47cc3, 1, false},  // royal gramma
};
// Matched to kMenuFish by index, so both lists need the same order and length, and the loop in
// makeCreatures counts to four by hand.
const unsigned kMenuFishGlow[] = {0xff9f45, 0x7fbfff, 0xfff1a0, 0xd9a0ff};
constexpr int kMenuFishFrames = 10;

// Draws each creature and hands it to the pack. The frame count given to sprite has to equal the
// number of images stacked, because the strip itself is just one tall image.
void makeCreatures(Pack& pack) {
    pack.sprite("data/inter/fish.tga", markerFish(), 1, true);

    std::vector<Image> frames;
    for (int f = 0; f < 10; ++f) frames.push_back(aquatikFrame(f, 10));
    pack.sprite("data/gameinterf/aquatik.tga", stackFrames(frames), 10);
    pack.sprite("data/gameinterf/aquatik_bubble.tga", creatureBubble(0, false));
    // The vector is reused from one strip to the next; without clearing it, the earlier frames
    // would be stacked into the new one.
    frames.clear();
    // Eighth steps of shimmer stop at 7/8, so the strip wraps round without a doubled frame.
    for (int f = 0; f < 8; ++f) frames.push_back(creatureBubble(f / 8.0f, true));
    pack.sprite("data/gameinterf/aquatik_bubble1.tga", stackFrames(frames), 8);
    frames.clear();
    for (int f = 0; f < 20; ++f) frames.push_back(mantaFrame(f, 20));
    pack.sprite("data/gameinterf/manta.tga", stackFrames(frames), 20);

    frames.clear();
    for (int f = 0; f < 11; ++f) frames.push_back(smallFishFrame(f, 11));
    pack.sprite("data/beerka/smallfish.tga", stackFrames(frames), 11);

    for (int k = 0; k < 4; ++k) {
        std::string n = std::to_string(k);
        pack.sprite("data/beerka/fish" + n + ".tga", turningFish(kMenuFish[k], kMenuFishFrames, 48, 32),
                    kMenuFishFrames, true);
        pack.sprite("data/beerka/glow" + n + ".tga", fishGlow(48, 32, kMenuFishGlow[k]));
        // This call names no sprite, so it is kept directly after the glow it is meant for.
        pack.markAdditive();
    }
}
