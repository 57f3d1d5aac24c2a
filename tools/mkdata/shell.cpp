// The finish shell: a scallop seen from above and in front, its upper valve lifting about the hinge over
// 18 frames until its pink inside faces the player.
#include <cmath>
#include <vector>

#include "assets.h"
#include "palette.h"
#include "shading.h"

namespace {

constexpr int kShellSize = 80;
constexpr double kPi = 3.14159265358979;
constexpr double kHingeX = 40, kHingeY = 34, kRadius = 36;

// Scalloped fan around the hinge, opening downwards (ky > 0) or mirrored upwards (ky < 0).
void fanPath(cairo_t* cr, double ky, double inset) {
    const int ribs = 9;
    const double a0 = 0.16 * kPi, a1 = 0.84 * kPi;
    double r = kRadius - inset;
    cairo_move_to(cr, kHingeX + std::cos(a0) * 7, kHingeY + std::sin(a0) * 7 * ky);
    for (int i = 0; i <= ribs * 8; ++i) {
        double t = double(i) / (ribs * 8);
        double a = a0 + (a1 - a0) * t;
        double scallop = 1.6 * std::fabs(std::sin(t * ribs * kPi));
        double rr = r + scallop - 1.6;
        cairo_line_to(cr, kHingeX + std::cos(a) * rr, kHingeY + std::sin(a) * rr * ky);
    }
    cairo_line_to(cr, kHingeX + std::cos(a1) * 7, kHingeY + std::sin(a1) * 7 * ky);
    cairo_close_path(cr);
}

void ribs(cairo_t* cr, double ky, unsigned colour, double alpha) {
    const int ribs = 9;
    const double a0 = 0.16 * kPi, a1 = 0.84 * kPi;
    setColour(cr, colour, alpha);
    cairo_set_line_width(cr, 1.2);
    for (int i = 1; i < ribs; ++i) {
        double a = a0 + (a1 - a0) * i / ribs;
        cairo_move_to(cr, kHingeX + std::cos(a) * 8, kHingeY + std::sin(a) * 8 * ky);
        cairo_line_to(cr, kHingeX + std::cos(a) * (kRadius - 2), kHingeY + std::sin(a) * (kRadius - 2) * ky);
    }
    cairo_stroke(cr);
}

void outside(cairo_t* cr, double ky) {
    fanPath(cr, ky, 0);
    cairo_pattern_t* g = cairo_pattern_create_radial(kHingeX - 6, kHingeY, 4, kHingeX, kHingeY, kRadius);
    addStop(g, 0, 0xfff3e0);
    addStop(g, 0.55, pal::sand);
    addStop(g, 1, 0xe0a27a);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColour(cr, 0x7a4a2a);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    ribs(cr, ky, 0xb07850, 0.75);
    // Growth lines across the ribs.
    setColour(cr, 0xffffff, 0.25);
    cairo_set_line_width(cr, 1);
    for (double r : {14.0, 22.0, 29.0}) {
        cairo_save(cr);
        cairo_translate(cr, kHingeX, kHingeY);
        cairo_scale(cr, 1, ky);
        cairo_arc(cr, 0, 0, r, 0.18 * kPi, 0.82 * kPi);
        cairo_restore(cr);
        cairo_stroke(cr);
    }
}

void inside(cairo_t* cr, double ky, double glow) {
    fanPath(cr, ky, 2.5);
    cairo_pattern_t* g =
        cairo_pattern_create_radial(kHingeX, kHingeY + 10 * ky, 2, kHingeX, kHingeY, kRadius);
    addStop(g, 0, 0xffe9f0);
    addStop(g, 0.5, pal::shellPink);
    addStop(g, 1, 0xd98a86);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    ribs(cr, ky, 0xe7a39c, 0.45);
    // Nacre shimmer.
    cairo_save(cr);
    fanPath(cr, ky, 2.5);
    cairo_clip(cr);
    cairo_pattern_t* s =
        cairo_pattern_create_radial(kHingeX - 8, kHingeY + 14 * ky, 1, kHingeX - 8, kHingeY + 14 * ky, 14);
    cairo_pattern_add_color_stop_rgba(s, 0, 1, 1, 1, 0.55 * glow + 0.2);
    cairo_pattern_add_color_stop_rgba(s, 1, 1, 1, 1, 0);
    cairo_set_source(cr, s);
    cairo_paint(cr);
    cairo_pattern_destroy(s);
    cairo_restore(cr);
}

Image shellFrame(int frame) {
    double open = frame / 17.0;
    double angle = open * 0.68 * kPi;  // upper valve turns up to about 122 degrees
    double ky = std::cos(angle);
    Canvas canvas(kShellSize, kShellSize);
    cairo_t* cr = canvas.cr();
    // Shadow on the sand.
    cairo_save(cr);
    cairo_translate(cr, 3, 4);
    fanPath(cr, 1, -1);
    cairo_set_source_rgba(cr, 0, 0.08, 0.12, 0.35);
    cairo_fill(cr);
    cairo_restore(cr);
    // Lower valve: its rim, then its inside as far as the lid has uncovered it.
    outside(cr, 1);
    inside(cr, 1, open);
    // The dark mouth between the valves.
    if (open > 0.02) {
        cairo_save(cr);
        fanPath(cr, 1, 2.5);
        cairo_clip(cr);
        cairo_translate(cr, kHingeX, kHingeY);
        cairo_scale(cr, 1, 0.18 + 0.25 * open);
        cairo_arc(cr, 0, 0, kRadius * 0.7, 0, 2 * kPi);
        cairo_pattern_t* m = cairo_pattern_create_radial(0, 0, 2, 0, 0, kRadius * 0.7);
        addStop(m, 0, 0x5a1f2a, 0.9);
        addStop(m, 1, 0x5a1f2a, 0.0);
        cairo_set_source(cr, m);
        cairo_fill(cr);
        cairo_pattern_destroy(m);
        cairo_restore(cr);
    }
    // Upper valve: its outside while it still faces us, its inside once it has turned past upright.
    if (ky > 0.03) {
        outside(cr, ky);
    } else if (ky < -0.03) {
        inside(cr, ky, open);
        fanPath(cr, ky, 0);
        setColour(cr, 0x7a4a2a);
        cairo_set_line_width(cr, 1.4);
        cairo_stroke(cr);
    }
    // Hinge knuckle.
    cairo_arc(cr, kHingeX, kHingeY, 6, 0, 2 * kPi);
    cairo_pattern_t* k = cairo_pattern_create_radial(kHingeX - 2, kHingeY - 2, 1, kHingeX, kHingeY, 6);
    addStop(k, 0, 0xfff3e0);
    addStop(k, 1, pal::sandDark);
    cairo_set_source(cr, k);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(k);
    setColour(cr, 0x7a4a2a);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    return canvas.image();
}

}  // namespace

void makeShell(Pack& pack) {
    std::vector<Image> frames;
    for (int f = 0; f < 18; ++f) frames.push_back(shellFrame(f));
    pack.sprite("data/shell.tga", stackFrames(frames), 18);

    // The warning glow laid over an opening shell: warm red, strongest in the mouth.
    Image glow(kShellSize, kShellSize);
    for (int y = 0; y < kShellSize; ++y)
        for (int x = 0; x < kShellSize; ++x) {
            float dx = (x + 0.5f - 40) / 38.0f, dy = (y + 0.5f - 42) / 30.0f;
            float d = std::sqrt(dx * dx + dy * dy);
            float a = std::pow(clamp01(1.0f - d), 1.5f) * 0.9f;
            Rgba c = mix(hexColour(0xff3b2f), hexColour(0xffb070), clamp01(1.0f - d * 1.6f));
            c.a = a;
            glow.at(x, y) = c;
        }
    pack.sprite("data/fx/red_glow.tga", glow);
}
