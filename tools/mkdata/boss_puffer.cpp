// The first guardian: a grumpy round pufferfish. Swimming it paddles its side fins; attacking it puffs up,
// spines out, and spits.
#include <cmath>

#include "boss_art.h"
#include "palette.h"

namespace {

constexpr int kFrame = 96;
constexpr double kPi = 3.14159265358979;
constexpr unsigned kBody = 0xf2c14e, kBelly = 0xfbe7a1, kSpots = 0x9a6b1f, kFin = 0xf59e5b;

// puff 0..1 swells the body and raises the spines; fin -1..1 paddles; mouth 0..1 opens.
Image puffer(double puff, double fin, double mouth) {
    Canvas c(kFrame, kFrame);
    cairo_t* cr = c.cr();
    double cx = kFrame / 2.0, cy = kFrame / 2.0 + 2;
    // The radius runs from 27 to 36. Fully puffed, the spines reach 9 further, to 45 from the
    // centre, so the lowest possible tip is at 50 + 45 = 95, just inside the 96-pixel frame.
    double r = 27 + 9 * puff;
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Tail fan behind (up the sprite).
    cairo_move_to(cr, cx, cy - r + 4);
    // The two curves meet at a notch 10 above the body's edge while their control points pull
    // further up, which gives the fan two lobes. Its root lies 4 inside the edge, where the body
    // painted later hides it.
    cairo_curve_to(cr, cx - 12, cy - r - 14, cx - 4, cy - r - 16, cx, cy - r - 10);
    cairo_curve_to(cr, cx + 4, cy - r - 16, cx + 12, cy - r - 14, cx, cy - r + 4);
    setColour(cr, kFin);
    cairo_fill_preserve(cr);
    setColour(cr, pal::outline);
    // This width also serves the side fins below, which set none of their own.
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    // Side fins, paddling.
    for (int side : {-1, 1}) {
        double fx = cx + side * (r - 2), fy = cy + 2;
        // Multiplying by side mirrors the turn, so both fin tips swing down the sprite when fin is
        // 1 and up when it is -1, by half a radian at most.
        double sweep = fin * 0.5 * side;
        cairo_save(cr);
        cairo_translate(cr, fx, fy);
        cairo_rotate(cr, sweep);
        cairo_move_to(cr, 0, -6);
        cairo_curve_to(cr, side * 14, -12, side * 16, 6, 0, 7);
        cairo_close_path(cr);
        setColour(cr, kFin);
        cairo_fill_preserve(cr);
        setColour(cr, pal::outline);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    // Spines round the body, longer when puffed.
    int spines = 22;
    for (int i = 0; i < spines; ++i) {
        double a = i * 2 * kPi / spines + 0.07;
        double len = 3 + 6 * puff;
        double bx = cx + std::cos(a) * (r - 1), by = cy + std::sin(a) * (r - 1);
        double ex = cx + std::cos(a) * (r + len), ey = cy + std::sin(a) * (r + len);
        // A step of 2.2 at right angles to the spine's direction, taken both ways, makes a base
        // 4.4 wide. The base sits 1 inside the body's edge so that the body covers it.
        double px = -std::sin(a) * 2.2, py = std::cos(a) * 2.2;
        cairo_move_to(cr, bx + px, by + py);
        cairo_line_to(cr, ex, ey);
        cairo_line_to(cr, bx - px, by - py);
        cairo_close_path(cr);
        setColour(cr, 0xfff3cf);
        cairo_fill_preserve(cr);
        setColour(cr, pal::outline, 0.8);
        cairo_set_line_width(cr, 1.0);
        cairo_stroke(cr);
    }
    // Body: lit from the top left, pale belly towards the nose.
    cairo_pattern_t* g = cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.4, r * 0.15, cx, cy, r);
    addStop(g, 0, 0xfff1b8);
    addStop(g, 0.55, kBody);
    addStop(g, 1, 0xc98f2a);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColour(cr, pal::outline);
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
    // The belly's lower edge is at 0.35 r + 0.55 r = 0.9 r, so it stays inside the outline at any
    // puff.
    cairo_arc(cr, cx, cy + r * 0.35, r * 0.55, 0, 2 * kPi);
    setColour(cr, kBelly, 0.55);
    cairo_fill(cr);
    // Spots on the back.
    const double spots[][3] = {{-0.4, -0.45, 0.09}, {0.1, -0.6, 0.08},  {0.45, -0.3, 0.1},
                               {-0.1, -0.2, 0.07},  {-0.55, 0.0, 0.07}, {0.55, 0.1, 0.06}};
    // Positions and sizes are fractions of r, so the spots spread and grow with the body: the
    // first has a radius of about 2.4 at rest and 3.2 when puffed.
    for (const auto& s : spots) {
        cairo_arc(cr, cx + s[0] * r, cy + s[1] * r, s[2] * r, 0, 2 * kPi);
        setColour(cr, kSpots, 0.7);
        cairo_fill(cr);
    }
    // Eyes near the nose, with heavy grumpy brows.
    for (int side : {-1, 1}) {
        // The eyes move apart as r grows but keep their size: about 10 from the middle at rest,
        // nearly 14 when puffed.
        double ex = cx + side * r * 0.38, ey = cy + r * 0.42;
        cairo_arc(cr, ex, ey, 7, 0, 2 * kPi);
        setColour(cr, 0xffffff);
        cairo_fill_preserve(cr);
        setColour(cr, pal::outline);
        cairo_set_line_width(cr, 1.4);
        cairo_stroke(cr);
        cairo_arc(cr, ex - side * 1.0, ey + 2.0, 3.4, 0, 2 * kPi);
        setColour(cr, 0x1b1b24);
        cairo_fill(cr);
        cairo_arc(cr, ex - side * 2.0, ey + 0.8, 1.1, 0, 2 * kPi);
        setColour(cr, 0xffffff);
        cairo_fill(cr);
        // Brow slanting down towards the middle.
        cairo_move_to(cr, ex + side * 8, ey - 9);
        cairo_line_to(cr, ex - side * 7, ey - 5);
        cairo_set_line_width(cr, 3.2);
        // The round cap is not reset, so the closed mouth's line gets round ends as well.
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        setColour(cr, 0x5a3a10);
        cairo_stroke(cr);
    }
    // Pouting mouth at the nose, opening to spit.
    double my = cy + r - 4;
    if (mouth > 0.05) {
        cairo_save(cr);
        cairo_translate(cr, cx, my);
        cairo_scale(cr, 1.0, 0.5 + mouth * 0.7);
        cairo_arc(cr, 0, 0, 4 + 3 * mouth, 0, 2 * kPi);
        // The squash applies while the path is built; restoring before the stroke keeps the
        // outline equally thick all round.
        cairo_restore(cr);
        setColour(cr, 0x7a2330);
        cairo_fill_preserve(cr);
        setColour(cr, pal::outline);
        cairo_set_line_width(cr, 1.4);
        cairo_stroke(cr);
    } else {
        cairo_move_to(cr, cx - 5, my + 1);
        cairo_curve_to(cr, cx - 2, my - 2, cx + 2, my - 2, cx + 5, my + 1);
        setColour(cr, pal::outline);
        cairo_set_line_width(cr, 1.8);
        cairo_stroke(cr);
    }
    return c.image();
}

}  // namespace

BossStrips pufferStrips() {
    BossStrips out;
    // Eight steps make one full sine, and a ninth frame would equal the first, so the strip loops
    // without a doubled frame.
    for (int f = 0; f < 8; ++f) out.move.push_back(puffer(0, std::sin(f * 2 * kPi / 8), 0));
    for (int f = 0; f < 12; ++f) {
        double t = f / 11.0;
        // Swell over the first half, hold, spit, and sag back.
        double puff = t < 0.5 ? std::sin(t / 0.5 * kPi / 2) : std::cos((t - 0.5) / 0.5 * kPi / 2);
        // With t in elevenths, the mouth is open in frames 7, 8 and 9 and widest in 8, while the
        // body is already sagging.
        double mouth = t > 0.55 && t < 0.85 ? std::sin((t - 0.55) / 0.3 * kPi) : 0;
        // Two fin beats of six frames fill the strip, at 60% of the swimming stroke.
        out.attack.push_back(puffer(puff, std::sin(f * 2 * kPi / 6) * 0.6, mouth));
    }
    return out;
}
