// Pieces of the reef in the house style (flat colour, a lighter lit side, a darker outline), drawn with
// cairo wherever a picture needs them: coral, shells, kelp, far fish and bubbles.
#include "reef_pieces.h"

#include <cmath>
#include <vector>

#include "palette.h"

// Haze is mixed in last and equally for all three tones, so a distant piece loses contrast as well
// as colour: at 0 the tones are untouched, and at 1 fill, light and edge all become the water
// colour.
Tone toneOf(unsigned rgb, float haze, const Rgba& water) {
    Rgba base = hexColour(rgb);
    Tone t{base, mix(base, hexColour(0xfff8e8), 0.45f), mix(base, hexColour(pal::outline), 0.62f)};
    t.fill = mix(t.fill, water, haze);
    t.light = mix(t.light, water, haze);
    t.edge = mix(t.edge, water, haze);
    return t;
}

namespace {

constexpr double kPi = 3.14159265358979;

// One straight piece of a branch. Pieces are collected first and stroked later, because the
// outline, fill and light passes each have to run over the whole coral.
struct Segment {
    double x0, y0, x1, y1, width;
    bool tip;
};

// A branching coral grown upwards from (x, y); angle 0 is straight up.
void growCoral(std::vector<Segment>& out, Rng& rng, double x, double y, double angle, double length,
               double width, int depth, double spread, double upright = 0.82) {
    // Each branch is two straight halves, the second turned by up to 0.12 radians, which gives a
    // slight elbow instead of a ruler line.
    double bend = rng.range(-0.12f, 0.12f);
    double mx = x + std::sin(angle) * length * 0.5, my = y - std::cos(angle) * length * 0.5;
    double a2 = angle + bend;
    double ex = mx + std::sin(a2) * length * 0.5, ey = my - std::cos(a2) * length * 0.5;
    out.push_back({x, y, mx, my, width, false});
    // Only the outer half of a last-generation branch counts as a tip; branchCoral() puts its
    // polyps there.
    out.push_back({mx, my, ex, ey, width * 0.9, depth == 0});
    // The recursion stops at exactly 0, so depth has to start at zero or above. With two children
    // everywhere, depth 3 gives 15 branches and so 30 segments.
    if (depth == 0) return;
    // There must be at least two children, since the next step divides by kids - 1. Three children
    // sit at -0.5, 0 and 0.5 of the spread, two at the ends alone.
    int kids = rng.uniform() < 0.3f ? 3 : 2;
    for (int k = 0; k < kids; ++k) {
        double off = (k / double(kids - 1) - 0.5) * spread;
        // Branches turn back towards the light unless upright is 1.
        double a = (a2 + off + rng.range(-0.15f, 0.15f)) * upright;
        // Width shrinks by a fixed 0.74 per generation while length varies, so thickness tells the
        // generation: after three forks a branch has about 0.41 of its stem's width.
        growCoral(out, rng, ex, ey, a, length * rng.range(0.62f, 0.82f), width * 0.74, depth - 1, spread,
                  upright);
    }
}

// The caller sets colour and line cap. Each segment is stroked by itself because widths differ,
// and the round caps close the joints. As extra is added after scaling, an outline keeps the same
// thickness on thick and thin branches: 3.0 shows 1.5 on each side.
void strokeSegments(cairo_t* cr, const std::vector<Segment>& segs, double extra, double dx, double dy,
                    double scale) {
    for (const Segment& s : segs) {
        cairo_set_line_width(cr, s.width * scale + extra);
        cairo_move_to(cr, s.x0 + dx, s.y0 + dy);
        cairo_line_to(cr, s.x1 + dx, s.y1 + dy);
        cairo_stroke(cr);
    }
}

}  // namespace

void branchCoral(cairo_t* cr, Rng& rng, double x, double y, double size, const Tone& t, int depth,
                 double spread) {
    std::vector<Segment> segs;
    // A bush: several stems from one foot, the middle ones tallest.
    const int stems = 5;
    for (int i = 0; i < stems; ++i) {
        // k runs from -0.5 to 0.5 across the stems. For size 100, before the random factor, the
        // middle stem is 30 long and the outer ones 23, and they lean out by about 0.65 radians.
        double k = i / double(stems - 1) - 0.5;
        double a = k * 1.3 + rng.range(-0.12f, 0.12f);
        double len = size * (0.3 - std::fabs(k) * 0.14) * rng.range(0.9f, 1.1f);
        // Odd stems get one generation less, which makes the crown uneven. It also means depth has
        // to be at least 1 here, or those stems would start below the value that ends the
        // recursion.
        growCoral(segs, rng, x + k * size * 0.12, y, a, len, size * (0.1 - std::fabs(k) * 0.03),
                  depth - (i % 2), spread);
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Each pass covers the whole bush before the next begins. Outlining and filling branch by
    // branch would leave dark lines wherever one branch crosses another.
    setColour(cr, t.edge);
    strokeSegments(cr, segs, 3.0, 0, 0, 1.0);
    setColour(cr, t.fill);
    strokeSegments(cr, segs, 0.0, 0, 0, 1.0);
    setColour(cr, t.light);
    // The light is a line of 0.4 the width, moved left and slightly up, so it stays on the lit
    // side of each branch. For size 100 the shift is 1.2 left and 0.6 up.
    strokeSegments(cr, segs, 0.0, -size * 0.012, -size * 0.006, 0.4);
    // Polyps at the tips.
    for (const Segment& s : segs) {
        if (!s.tip) continue;
        // The radius of 0.42 widths is less than half the branch, so the polyp sits inside the
        // rounded end and leaves a rim of the fill around it.
        cairo_arc(cr, s.x1, s.y1, s.width * 0.42, 0, 2 * kPi);
        setColour(cr, mix(t.light, hexColour(0xffffff), 0.4f));
        cairo_fill(cr);
    }
}

// A sea fan: a dense lace of thin branches spread like a hand of cards.
void seaFan(cairo_t* cr, Rng& rng, double x, double y, double size, const Tone& t) {
    std::vector<Segment> segs;
    const int stems = 9;
    for (int i = 0; i < stems; ++i) {
        // Nine stems from -1.05 to 1.05 radians are about 0.26 apart; the jitter of 0.06 is too
        // small to make neighbours swap places.
        double a = -1.05 + 2.1 * i / (stems - 1) + rng.range(-0.06f, 0.06f);
        // Upright is 1.0 here so branches keep the direction of their stem; the default would pull
        // the outer ones towards the middle and close the fan.
        growCoral(segs, rng, x, y, a, size * 0.3, size * 0.04, 3, 0.3, 1.0);
    }
    // Adds points to the current path and leaves stroking or filling to the caller. The radius is
    // also part of the ripple's phase, so neighbouring mesh lines do not wave in step.
    auto fanArc = [&](double r) {
        for (int i = 0; i <= 30; ++i) {
            double a = -1.1 + 2.2 * i / 30.0;
            double rr = r * (1 + 0.05 * std::sin(i * 1.9 + r));
            double px = x + std::sin(a) * rr, py = y - std::cos(a) * rr * 0.92;
            cairo_line_to(cr, px, py);  // joins the webbing's foot; starts a mesh line on an empty path
        }
    };
    // The webbing between the branches, then the mesh across it.
    cairo_move_to(cr, x, y);
    fanArc(size * 0.82);
    cairo_close_path(cr);
    setColour(cr, withAlpha(t.fill, 0.32f));
    cairo_fill(cr);
    setColour(cr, withAlpha(t.fill, 0.7f));
    cairo_set_line_width(cr, 0.9);
    for (double r : {0.3, 0.45, 0.6, 0.74}) {
        // The path has to be empty here, otherwise the first cairo_line_to would draw a line from
        // an old point to the start of the arc.
        cairo_new_path(cr);
        fanArc(size * r);
        cairo_stroke(cr);
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColour(cr, t.edge);
    strokeSegments(cr, segs, 1.6, 0, 0, 1.0);
    setColour(cr, t.fill);
    strokeSegments(cr, segs, 0.0, 0, 0, 1.0);
    setColour(cr, t.light);
    strokeSegments(cr, segs, 0.0, -0.6, -0.4, 0.35);
}

// A round brain coral sitting on the sand, with winding grooves.
void brainCoral(cairo_t* cr, Rng& rng, double x, double y, double rx, double ry, const Tone& t) {
    // The arc runs from the left end over the top to the right end, since y grows downwards.
    // Restoring the matrix keeps the path but returns the pen to normal, so a later stroke is
    // evenly thick even if rx and ry differ. The underside sags by about 0.11 of ry: three
    // quarters of the 0.15 at its control points.
    auto dome = [&]() {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, rx, ry);
        cairo_arc(cr, 0, 0, 1, kPi, 2 * kPi);
        cairo_restore(cr);
        cairo_curve_to(cr, x + rx, y + ry * 0.15, x - rx, y + ry * 0.15, x - rx, y);
        cairo_close_path(cr);
    };
    dome();
    // The inner circle sits up and to the left, which puts the highlight on the side where the
    // other pieces are lit.
    cairo_pattern_t* g = cairo_pattern_create_radial(x - rx * 0.35, y - ry * 0.7, ry * 0.1, x, y, rx * 1.1);
    cairo_pattern_add_color_stop_rgb(g, 0, t.light.r, t.light.g, t.light.b);
    cairo_pattern_add_color_stop_rgb(g, 0.55, t.fill.r, t.fill.g, t.fill.b);
    Rgba dark = mix(t.fill, t.edge, 0.45f);
    cairo_pattern_add_color_stop_rgb(g, 1, dark.r, dark.g, dark.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColour(cr, t.edge);
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
    // The clip below can only be undone by restoring the saved state, so this save pairs with the
    // restore at the end of the function.
    cairo_save(cr);
    // The stroke used up the first outline, so it is built again for the clip.
    dome();
    cairo_clip(cr);
    // Winding ridges: each groove drawn dark, with a lit lip just above it for relief.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    const int rings = 6;
    for (int ring = 1; ring <= rings; ++ring) {
        // Puts the rings at about 0.12 to 0.95 of the dome's radius. With the wobble of 0.07 rx
        // the outermost can pass the edge, and the clip cuts it off there.
        double k = (ring - 0.3) / rings;
        // Phase and frequency are drawn once per ring, outside the pass loop, so the lit lip
        // follows exactly the same curve as its groove, 1.2 higher. Outer rings are longer and get
        // more waves.
        double wobble = rx * 0.07, phase = rng.range(0, 6.28f), freq = 6 + ring * 1.5;
        for (int pass = 0; pass < 2; ++pass) {
            double lift = pass == 0 ? 0.0 : -1.2;
            for (int i = 0; i <= 60; ++i) {
                double a = kPi + kPi * i / 60.0;
                double w = wobble * std::sin(a * freq + phase);
                double px = x + std::cos(a) * (rx * k + w),
                       py = y + std::sin(a) * (ry * k + w) + ry * 0.05 + lift;
                if (i == 0)
                    cairo_move_to(cr, px, py);
                else
                    cairo_line_to(cr, px, py);
            }
            if (pass == 0) {
                setColour(cr, withAlpha(mix(t.fill, t.edge, 0.6f), 0.85f));
                // The groove scales with the coral but stays visible on small ones: rx 40 gives a
                // width of 2.0, and below rx 24 the minimum of 1.2 applies.
                cairo_set_line_width(cr, std::fmax(1.2, rx * 0.05));
            } else {
                setColour(cr, withAlpha(t.light, 0.55f));
                cairo_set_line_width(cr, 0.9);
            }
            cairo_stroke(cr);
        }
    }
    cairo_restore(cr);
}

// A cluster of tube sponges, open at the top.
void tubeSponges(cairo_t* cr, Rng& rng, double x, double y, double size, const Tone& t) {
    const int tubes = 3;
    for (int i = 0; i < tubes; ++i) {
        // The middle tube reaches 0.55 to 1.0 of size and the side ones three quarters of that
        // range, so the cluster usually peaks in the middle.
        double h = size * (0.55 + 0.45 * rng.uniform()) * (i == 1 ? 1.0 : 0.75);
        double cx = x + (i - 1) * size * 0.2, w = size * 0.11, lean = (i - 1) * size * 0.08;
        double top = y - h;
        cairo_move_to(cr, cx - w * 0.8, y);
        // The wall widens from 0.8 w at the foot to 1.3 w at the rim. Lean shifts only the upper
        // points, so side tubes tilt outwards while their feet stay in place.
        cairo_curve_to(cr, cx - w, y - h * 0.5, cx - w * 1.25 + lean, top + h * 0.2, cx - w * 1.3 + lean,
                       top);
        cairo_line_to(cr, cx + w * 1.3 + lean, top);
        cairo_curve_to(cr, cx + w * 1.25 + lean, top + h * 0.2, cx + w, y - h * 0.5, cx + w * 0.8, y);
        cairo_close_path(cr);
        cairo_pattern_t* g = cairo_pattern_create_linear(cx - w * 1.3, 0, cx + w * 1.3, 0);
        cairo_pattern_add_color_stop_rgb(g, 0, t.light.r, t.light.g, t.light.b);
        cairo_pattern_add_color_stop_rgb(g, 0.45, t.fill.r, t.fill.g, t.fill.b);
        Rgba dark = mix(t.fill, t.edge, 0.35f);
        cairo_pattern_add_color_stop_rgb(g, 1, dark.r, dark.g, dark.b);
        cairo_set_source(cr, g);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
        setColour(cr, t.edge);
        cairo_set_line_width(cr, 1.8);
        cairo_stroke(cr);
        // The opening.
        cairo_save(cr);
        cairo_translate(cr, cx + lean, top);
        // The half width of 1.3 w matches the top of the wall, so the ellipse covers the straight
        // edge there. The matrix is restored before the stroke to keep the rim line even.
        cairo_scale(cr, w * 1.3, w * 0.45);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        cairo_restore(cr);
        setColour(cr, mix(t.edge, hexColour(pal::outline), 0.4f));
        cairo_fill_preserve(cr);
        setColour(cr, t.light);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
}

// Soft shade on the sand under a piece of reef, so it sits on the floor instead of floating.
void contactShadow(cairo_t* cr, double x, double y, double rx, double ry) {
    // A unit circle stretched to rx by ry makes the round gradient an ellipse. The source has to
    // be set while the scale is active, as cairo ties a pattern to the matrix of that moment.
    // Neither radius may be zero, which would give cairo a matrix it cannot invert.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    addStop(g, 0, pal::outline, 0.45);
    addStop(g, 0.6, pal::outline, 0.2);
    // Alpha ends at 0 on the rim, so the shade has no visible border on the sand.
    addStop(g, 1, pal::outline, 0);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

// A scallop shell lying on the sand.
void scallop(cairo_t* cr, double x, double y, double size, double angle, const Tone& t) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    // The hinge is the point (0, 0.35 size) in the rotated frame, and the fan opens upwards from
    // it at angle 0.
    cairo_move_to(cr, 0, size * 0.35);
    for (int i = 0; i <= 7; ++i) {
        // Eight ribs from -0.85 pi to -0.15 pi lie 0.1 pi apart. Each is preceded by a notch half
        // a step earlier at 0.92 of the radius, which gives the wavy rim.
        double a = -kPi * 0.85 + kPi * 0.7 * i / 7.0;
        double a0 = a - kPi * 0.05, r = size * 0.6;
        cairo_line_to(cr, std::cos(a0) * r * 0.92, size * 0.35 + std::sin(a0) * r * 0.92);
        cairo_line_to(cr, std::cos(a) * r, size * 0.35 + std::sin(a) * r);
    }
    cairo_close_path(cr);
    setColour(cr, t.fill);
    cairo_fill_preserve(cr);
    setColour(cr, t.edge);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    setColour(cr, t.light);
    cairo_set_line_width(cr, 1.0);
    for (int i = 1; i < 7; ++i) {
        // The same angles as the rim points, so the lines run to the bumps and not the notches;
        // the first and last are left out because the outline is already there. All six are
        // gathered into one stroke.
        double a = -kPi * 0.85 + kPi * 0.7 * i / 7.0;
        cairo_move_to(cr, 0, size * 0.3);
        cairo_line_to(cr, std::cos(a) * size * 0.5, size * 0.35 + std::sin(a) * size * 0.5);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
}

// A starfish, arms slightly curled.
void starfish(cairo_t* cr, double x, double y, double size, double angle, const Tone& t) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, 1.0, 0.55);  // lying on the floor, seen at a slant
    // Rotation comes after the scale in the code, so points are turned first and flattened
    // afterwards. Swapping the two would make the slant turn with the starfish.
    cairo_rotate(cr, angle);
    for (int i = 0; i < 5; ++i) {
        // a points along an arm and b at the notch 36 degrees further on. Each round draws tip to
        // notch to next tip, so the fifth ends back at the first tip.
        double a = i * 2 * kPi / 5, b = a + kPi / 5;
        double tip = size, in = size * 0.38;
        if (i == 0)
            cairo_move_to(cr, std::cos(a) * tip, std::sin(a) * tip);
        else
            cairo_line_to(cr, std::cos(a) * tip, std::sin(a) * tip);
        cairo_curve_to(cr, std::cos(a + 0.3) * tip * 0.6, std::sin(a + 0.3) * tip * 0.6,
                       std::cos(b - 0.2) * in, std::sin(b - 0.2) * in, std::cos(b) * in, std::sin(b) * in);
        cairo_curve_to(cr, std::cos(b + 0.2) * in, std::sin(b + 0.2) * in,
                       std::cos(a + 2 * kPi / 5 - 0.3) * tip * 0.6,
                       std::sin(a + 2 * kPi / 5 - 0.3) * tip * 0.6, std::cos(a + 2 * kPi / 5) * tip,
                       std::sin(a + 2 * kPi / 5) * tip);
    }
    cairo_close_path(cr);
    // Back to the plain matrix before stroking; under the 0.55 scale the outline would be thinner
    // on horizontal edges than on vertical ones.
    cairo_restore(cr);
    setColour(cr, t.fill);
    cairo_fill_preserve(cr);
    setColour(cr, t.edge);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    setColour(cr, t.light);
    for (int i = 0; i < 5; ++i) {
        // The dots are placed outside the transform to stay round, so angle and the 0.55
        // flattening are applied by hand. Both have to match the values used for the body.
        double a = i * 2 * kPi / 5 + angle;
        for (int k = 1; k <= 2; ++k) {
            cairo_arc(cr, x + std::cos(a) * size * 0.3 * k, y + std::sin(a) * size * 0.3 * k * 0.55, 1.1, 0,
                      2 * kPi);
            cairo_fill(cr);
        }
    }
}

// ---------------------------------------------------------------------------------------------------
// Kelp: a swaying stalk with long rippled blades along it and a float at the foot of each blade.

KelpTone kelpTone(float haze) {
    Rgba water = hexColour(0x0a4a62);
    auto h = [&](unsigned rgb) { return mix(hexColour(rgb), water, haze); };
    // The values are positional, so their order has to follow the members of KelpTone.
    return {h(0x3f7a4a), h(0x5aa458), h(0xb4e07c), h(0x17402f)};
}

namespace {

// One blade as a closed outline: a ribbon that leaves the stalk at an angle and bends back up towards
// the light, its edges rippled.
void bladePath(cairo_t* cr, double px, double py, double angle, double len, double wid, double bend,
               double ripplePhase) {
    // Walks along the blade in 18 steps, storing a left and a right edge point at each, then joins
    // one edge up and the other back down. It only builds the path; colour, fill and stroke belong
    // to the caller.
    const int n = 18;
    double left[n + 1][2], right[n + 1][2];
    double a = angle, x = px, y = py;
    for (int i = 0; i <= n; ++i) {
        double s = i / double(n);
        // The exponent 0.6 moves the widest place from the middle to about 0.31 of the length, and
        // the added 0.3 keeps both ends from closing to a point. kPi is slightly below pi, so the
        // sine at s = 1 is a tiny positive number; a negative one would make pow return NaN.
        double w = wid * std::pow(std::sin(kPi * std::pow(s, 0.6)), 0.8) *
                       (1 + 0.22 * std::sin(s * 17 + ripplePhase)) +
                   0.3;
        // The blade heads along (sin a, -cos a), so (cos a, sin a) is at right angles to it.
        double nx = std::cos(a), ny = std::sin(a);
        left[i][0] = x - nx * w;
        left[i][1] = y - ny * w;
        right[i][0] = x + nx * w * 0.8;
        right[i][1] = y + ny * w * 0.8;
        x += std::sin(a) * len / n;
        y -= std::cos(a) * len / n;
        // Each step removes a share of the remaining angle, so the blade nears the vertical
        // without swinging past it. With bend 0.4, an angle of 1.0 at the stalk is about 0.41 at
        // the tip.
        a -= bend * a / n * 2.2;  // the tip turns back up
    }
    cairo_move_to(cr, left[0][0], left[0][1]);
    for (int i = 1; i <= n; ++i) cairo_line_to(cr, left[i][0], left[i][1]);
    for (int i = n; i >= 0; --i) cairo_line_to(cr, right[i][0], right[i][1]);
    cairo_close_path(cr);
}

}  // namespace

void kelp(cairo_t* cr, Rng& rng, double x, double baseY, double height, double lean, const KelpTone& t,
          double outline) {
    double phase = rng.range(0, 6.28f), sway = rng.range(14, 26);
    // Gives the point at height s, 0 at the foot and 1 at the top. Every sideways term carries a
    // factor s, so the foot stays at x however the stalk sways. Blades use the same function and
    // therefore sit on the stalk.
    auto at = [&](double s, double& px, double& py) {
        py = baseY - s * height;
        px = x + lean * s * s + sway * std::sin(phase + s * 4.2) * s + 5 * std::sin(phase * 2 + s * 9.0) * s;
    };
    // The stalk.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The first pass is wider by outline on each side and the second covers its middle. With
    // outline 0 both have the same width and no edge is meant to show.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i <= 48; ++i) {
            double px, py;
            at(i / 48.0, px, py);
            if (i == 0)
                cairo_move_to(cr, px, py);
            else
                cairo_line_to(cr, px, py);
        }
        setColour(cr, pass == 0 ? t.edge : t.stalk);
        cairo_set_line_width(cr, pass == 0 ? 3.2 + outline * 2 : 3.2);
        cairo_stroke(cr);
    }
    // Blades, alternating sides, shorter towards the top.
    int side = rng.uniform() < 0.5f ? -1 : 1;
    // The random step gives ten to thirteen blades. Stopping below 0.99 keeps the second sample,
    // 0.01 further up, on the stalk.
    for (double s = 0.1; s < 0.99; s += rng.range(0.07f, 0.095f)) {
        double px, py, qx, qy;
        at(s, px, py);
        at(s + 0.01, qx, qy);
        double up = std::atan2(qx - px, py - qy);  // the stalk's direction, 0 = up
        double a = up + side * rng.range(0.6f, 1.0f);
        // Before the random factor a blade has 0.23 of the height at s = 0.1 and 0.15 at s = 0.9.
        double len = height * (0.24 - 0.1 * s) * rng.range(0.8f, 1.15f), wid = len * 0.16;
        // Kept in a variable because the lit streak uses the same phase, so its waves line up with
        // those of the blade.
        double ripple = rng.range(0, 6.28f);
        bladePath(cr, px, py, a, len, wid, rng.range(0.25f, 0.55f), ripple);
        cairo_pattern_t* g =
            cairo_pattern_create_linear(px, py, px + std::sin(a) * len, py - std::cos(a) * len);
        cairo_pattern_add_color_stop_rgb(g, 0, t.stalk.r, t.stalk.g, t.stalk.b);
        cairo_pattern_add_color_stop_rgb(g, 0.35, t.blade.r, t.blade.g, t.blade.b);
        Rgba tip = mix(t.blade, t.light, 0.55f);
        cairo_pattern_add_color_stop_rgb(g, 1, tip.r, tip.g, tip.b);
        cairo_set_source(cr, g);
        // The context holds its own reference to the pattern, so this one can be dropped before
        // the fill.
        cairo_pattern_destroy(g);
        // An outline of 0 selects the plain form: flat silhouettes without edge or streak.
        if (outline > 0) {
            cairo_fill_preserve(cr);
            setColour(cr, t.edge);
            cairo_set_line_width(cr, outline);
            cairo_stroke(cr);
            // A lit streak along the upper edge of the blade.
            bladePath(cr, px, py, a, len * 0.9, wid * 0.35, 0.4, ripple);
            setColour(cr, withAlpha(t.light, 0.45f));
            cairo_fill(cr);
        } else {
            cairo_fill(cr);
        }
        // The float.
        double fr = 2.0 + wid * 0.12;
        // The centre lies 0.8 of a radius out along the blade, so the float overlaps the stalk a
        // little and hides the joint.
        cairo_arc(cr, px + std::sin(a) * fr * 0.8, py - std::cos(a) * fr * 0.8, fr, 0, 2 * kPi);
        setColour(cr, mix(t.blade, t.light, 0.25f));
        cairo_fill_preserve(cr);
        if (outline > 0) {
            setColour(cr, t.edge);
            cairo_set_line_width(cr, outline * 0.8);
            cairo_stroke(cr);
        } else {
            // The preserved circle has to be dropped here, or it would be filled again with the
            // next blade's gradient.
            cairo_new_path(cr);
        }
        side = -side;
    }
}

// ---------------------------------------------------------------------------------------------------
// Fish far off in the blue and the bubbles in front of everything.

void fishSilhouette(cairo_t* cr, double x, double y, double len, int dir, const Rgba& c) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // The fish is drawn in units with the nose at 10 and the tail at -12, then scaled by len / 20:
    // len 40 puts them at 20 and -24. dir is 1 to face right and -1 to mirror it; 0 would flatten
    // the matrix.
    cairo_scale(cr, dir * len / 20.0, len / 20.0);
    cairo_move_to(cr, 10, 0);
    cairo_curve_to(cr, 8, -5, -2, -6, -7, -1);
    cairo_line_to(cr, -12, -5);
    cairo_curve_to(cr, -11, -2, -11, 2, -12, 5);
    cairo_line_to(cr, -7, 1);
    cairo_curve_to(cr, -2, 6, 8, 5, 10, 0);
    cairo_close_path(cr);
    cairo_restore(cr);
    setColour(cr, c);
    cairo_fill(cr);
}

void bubble(cairo_t* cr, double x, double y, double r, double alpha) {
    // The gradient starts below and to the right of the centre and grows more opaque towards the
    // rim, so the middle stays clear and the wall looks thick.
    cairo_pattern_t* g = cairo_pattern_create_radial(x + r * 0.25, y + r * 0.3, 0, x, y, r);
    addStop(g, 0, pal::light, 0.04 * alpha);
    addStop(g, 0.75, pal::lightCyan, 0.14 * alpha);
    addStop(g, 1, pal::light, 0.45 * alpha);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_arc(cr, x, y, r - 0.5, 0, 2 * kPi);
    setColour(cr, pal::light, 0.75 * alpha);
    // The width follows the radius but does not go under 0.8, which takes effect for r below 8.
    cairo_set_line_width(cr, std::fmax(0.8, r * 0.1));
    cairo_stroke(cr);
    // The window highlight and a faint reflection opposite.
    cairo_save(cr);
    cairo_translate(cr, x - r * 0.38, y - r * 0.4);
    cairo_rotate(cr, -0.7);
    cairo_scale(cr, r * 0.32, r * 0.19);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    // Restoring first is enough to keep the small tilted ellipse, because the path already holds
    // its transformed points.
    cairo_restore(cr);
    setColour(cr, pal::white, 0.95 * alpha);
    cairo_fill(cr);
    // Small bubbles skip the reflection, whose line would be under 0.4 wide. The arc covers 36 to
    // 99 degrees, which with y downwards is the lower right, across from the highlight.
    if (r > 4) {
        cairo_arc(cr, x, y, r * 0.72, 0.2 * kPi, 0.55 * kPi);
        setColour(cr, pal::white, 0.35 * alpha);
        cairo_set_line_width(cr, r * 0.09);
        cairo_stroke(cr);
    }
}
