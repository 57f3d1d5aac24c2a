// The second guardian: a hermit crab grown too big for manners, in a borrowed whelk shell that the kelp
// forest has made its own (weed, streamers, a pink anemone). Walking, it picks its legs up in turn;
// attacking, it rears both claws open and snaps them shut.
#include <cmath>
#include <vector>

#include "boss_art.h"
#include "palette.h"

namespace {

constexpr int kFrame = 104;
constexpr double kPi = 3.14159265358979;
constexpr unsigned kShellLight = 0xf7ecc8, kShell = 0xd9b878, kShellShade = 0x8f6a36, kBand = 0x9a5a2e;
constexpr unsigned kWeed = 0x3f9a3a, kWeedLight = 0x8fd16a, kCrab = 0xe2553a, kCrabLight = 0xffb08a,
                   kCrabShade = 0x9c2a1c;

void thickLine(cairo_t* cr, double width, unsigned colour) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColour(cr, pal::outline);
    cairo_set_line_width(cr, width + 2.4);
    cairo_stroke_preserve(cr);
    setColour(cr, colour);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// One walking leg from under the shell rim: two joints and a pointed tip; lift moves the tip forward.
void leg(cairo_t* cr, double bx, double by, double kx, double ky, double tx, double ty) {
    cairo_new_path(cr);
    cairo_move_to(cr, bx, by);
    cairo_line_to(cr, kx, ky);
    cairo_line_to(cr, tx, ty);
    thickLine(cr, 3.6, kCrab);
    // Light bands at the joints.
    cairo_new_path(cr);
    cairo_arc(cr, kx, ky, 1.6, 0, 2 * kPi);
    setColour(cr, kCrabLight);
    cairo_fill(cr);
}

// A claw on its arm: the palm and two fingers that open by `open` (0 shut .. 1 wide).
void claw(cairo_t* cr, double ax, double ay, double px, double py, double size, double open, int side) {
    cairo_new_path(cr);
    cairo_move_to(cr, ax, ay);
    cairo_line_to(cr, px, py - size * 0.4);
    thickLine(cr, size * 0.5, kCrab);
    const double spread = 0.1 + 0.7 * open;
    // Fingers: a fixed one on the outside and the moving one inside, both pointing down the sprite.
    for (int k = 0; k < 2; ++k) {
        const double a = kPi / 2 + (k == 0 ? -side * spread : side * spread * 0.8);
        const double len = size * (k == 0 ? 1.45 : 1.3);
        const double fx = px + std::cos(a) * len, fy = py + std::sin(a) * len;
        const double nx = -std::sin(a) * size * 0.34, ny = std::cos(a) * size * 0.34;
        cairo_new_path(cr);
        cairo_move_to(cr, px + nx, py + ny);
        cairo_curve_to(cr, px + nx + std::cos(a) * len * 0.6, py + ny + std::sin(a) * len * 0.6,
                       fx + nx * 0.3, fy + ny * 0.3, fx, fy);
        cairo_curve_to(cr, fx - nx * 0.3, fy - ny * 0.3, px - nx + std::cos(a) * len * 0.5,
                       py - ny + std::sin(a) * len * 0.5, px - nx, py - ny);
        cairo_close_path(cr);
        bossFill(cr, px, py, size, kCrabLight, kCrab, kCrabShade, 1.4);
    }
    ellipsePath(cr, px, py, size * 0.65, size * 0.72);
    bossFill(cr, px, py, size * 0.72, kCrabLight, kCrab, kCrabShade, 1.6);
    // Knobbly dots on the palm.
    for (int k = 0; k < 3; ++k) {
        cairo_new_path(cr);
        cairo_arc(cr, px - side * size * 0.15 + k * side * size * 0.12, py - size * 0.18 + k * size * 0.1,
                  size * 0.06, 0, 2 * kPi);
        setColour(cr, 0xffd6c2, 0.8);
        cairo_fill(cr);
    }
}

// The outline of the borrowed whelk, apex up the sprite.
void whelkPath(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 0, -34);
    cairo_curve_to(cr, 8, -32, 29, -10, 28, 6);
    cairo_curve_to(cr, 27, 18, 18, 25, 0, 26);
    cairo_curve_to(cr, -18, 25, -27, 18, -28, 6);
    cairo_curve_to(cr, -29, -10, -8, -32, 0, -34);
    cairo_close_path(cr);
}

// The whelk: whorls stacked up to the spire, each a lit band with knobs on its shoulder, weed over its
// back and a pink anemone settled on it.
void shell(cairo_t* cr, double cx, double cy, double sway) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, sway);
    whelkPath(cr);
    bossFill(cr, -6, -8, 34, kShellLight, kShell, kShellShade, 2.0);
    cairo_save(cr);
    whelkPath(cr);
    cairo_clip(cr);
    // From the body whorl up to the spire: each suture a curve, the band above it in shadow at its foot.
    const double whorls[4][2] = {{10, 1.0}, {-6, 0.78}, {-19, 0.55}, {-28, 0.32}};
    for (const auto& w : whorls) {
        const double y = w[0], half = 30 * w[1];
        cairo_new_path(cr);
        cairo_move_to(cr, -half - 4, y + 7);
        cairo_curve_to(cr, -half * 0.5, y - 2, half * 0.5, y - 4, half + 4, y + 2);
        cairo_line_to(cr, half + 4, y + 6);
        cairo_curve_to(cr, half * 0.5, y, -half * 0.5, y + 2, -half - 4, y + 11);
        cairo_close_path(cr);
        setColour(cr, kShellShade, 0.35);
        cairo_fill(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, -half - 4, y + 7);
        cairo_curve_to(cr, -half * 0.5, y - 2, half * 0.5, y - 4, half + 4, y + 2);
        setColour(cr, kBand, 0.9);
        cairo_set_line_width(cr, 1.8);
        cairo_stroke(cr);
        for (int k = -2; k <= 2; ++k) {
            const double t = (k + 2) / 4.0;
            const double kx = -half * 0.8 + t * half * 1.6,
                         ky = y + 3.5 - t * 5 - (1 - std::fabs(2 * t - 1)) * 3;
            cairo_new_path(cr);
            cairo_arc(cr, kx, ky - 3, 1.4 + 1.4 * w[1], 0, 2 * kPi);
            setColour(cr, kShellLight, 0.9);
            cairo_fill(cr);
        }
    }
    // Weed grown over the back of the shell.
    const double weed[][3] = {{-14, -12, 6}, {-5, -22, 4.5}, {12, 6, 5}, {-17, 10, 4}, {3, -6, 3.5}};
    for (const auto& w : weed) {
        cairo_new_path(cr);
        for (int k = 0; k < 5; ++k) {
            const double a = k * 2 * kPi / 5 + w[0];
            cairo_arc(cr, w[0] + std::cos(a) * w[2] * 0.6, w[1] + std::sin(a) * w[2] * 0.5, w[2] * 0.55, 0,
                      2 * kPi);
            cairo_close_path(cr);
        }
        setColour(cr, kWeed, 0.95);
        cairo_fill(cr);
        cairo_new_path(cr);
        cairo_arc(cr, w[0] - w[2] * 0.25, w[1] - w[2] * 0.3, w[2] * 0.35, 0, 2 * kPi);
        setColour(cr, kWeedLight, 0.85);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    // The mouth of the shell the crab comes out of.
    ellipsePath(cr, 0, 20, 17, 7.1);
    setColour(cr, 0x3a2416);
    cairo_fill_preserve(cr);
    setColour(cr, pal::outline);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    // A pink anemone has settled on the shoulder.
    for (int k = 0; k < 9; ++k) {
        const double a = k * 2 * kPi / 9;
        cairo_new_path(cr);
        cairo_move_to(cr, 16, -13);
        cairo_line_to(cr, 16 + std::cos(a) * 7, -13 + std::sin(a) * 7);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        setColour(cr, pal::outline, 0.6);
        cairo_set_line_width(cr, 3.6);
        cairo_stroke_preserve(cr);
        setColour(cr, 0xf47cc3);
        cairo_set_line_width(cr, 2.2);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    cairo_arc(cr, 16, -13, 3, 0, 2 * kPi);
    setColour(cr, 0xffd1ea);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Two kelp blades caught on the apex, waving behind: broad in the middle, pointed at the end, with a
// light midrib.
void streamers(cairo_t* cr, double cx, double cy, double wave) {
    for (int side : {-1, 1}) {
        const double bx = cx + side * 5, by = cy - 26, w = wave * side;
        std::vector<Disc> blade;
        for (int i = 0; i <= 24; ++i) {
            const double t = i / 24.0;
            blade.push_back({bx + side * 27 * t, by - 5 * t + std::sin(t * 5 + w * 1.5) * 3 * t,
                             0.8 + 3.2 * std::sin(t * kPi * 0.9 + 0.15)});
        }
        discTube(cr, blade, kWeed, 1.3);
        cairo_new_path(cr);
        for (size_t i = 1; i + 3 < blade.size(); ++i) cairo_line_to(cr, blade[i].x, blade[i].y);
        setColour(cr, kWeedLight, 0.8);
        cairo_set_line_width(cr, 1.1);
        cairo_stroke(cr);
    }
}

// walk 0..1 is one stepping cycle; rear 0..1 lifts and opens the claws; open 0..1.3 how wide the eyes are.
Image hermit(double walk, double rear, double clawOpen, double eyes) {
    Canvas c(kFrame, kFrame);
    cairo_t* cr = c.cr();
    // Rearing up brings it nearer: a little bigger.
    const double grow = 1 + 0.06 * rear;
    cairo_translate(cr, kFrame / 2.0, kFrame / 2.0);
    cairo_scale(cr, grow, grow);
    cairo_translate(cr, -kFrame / 2.0, -kFrame / 2.0);
    const double cx = kFrame / 2.0, cy = 43;
    const double sway = std::sin(walk * 2 * kPi) * 0.04;
    streamers(cr, cx, cy, std::sin(walk * 2 * kPi + 1.0));
    // Two walking legs a side; the legs of a side step in turn, the sides against each other.
    for (int side : {-1, 1})
        for (int k = 0; k < 2; ++k) {
            const double phase = walk * 2 * kPi + k * kPi + (side > 0 ? kPi / 2 : 0);
            const double step = std::sin(phase) * 4, lift = std::max(0.0, std::cos(phase)) * 2.5;
            const double by = cy + 17 + k * 7;
            leg(cr, cx + side * 14, by, cx + side * (31 + lift), by - 4 + k * 4 + step * 0.5,
                cx + side * (39 - k * 3), by + 9 + k * 5 + step);
        }
    shell(cr, cx, cy, sway);
    // The crab's front: claws on their arms (the big one on the right), the carapace over their roots,
    // and eyes on stalks.
    const double fy = cy + 29, lift = rear * 3;
    claw(cr, cx + 8, fy, cx + 22 + rear * 8, fy + 11 - lift, 12 + rear * 2, clawOpen, 1);
    claw(cr, cx - 8, fy, cx - 20 - rear * 8, fy + 10 - lift, 8.5 + rear * 1.5, clawOpen, -1);
    ellipsePath(cr, cx, fy, 15, 9.3);
    bossFill(cr, cx, fy, 15, kCrabLight, kCrab, kCrabShade, 1.6);
    for (int side : {-1, 1}) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx + side * 5, fy + 7);
        cairo_line_to(cr, cx + side * 6.5, fy + 11 - rear * 2);
        thickLine(cr, 2.4, kCrab);
        grumpyEye(cr, cx + side * 7.5, fy + 14.5 - rear * 2, 6.6, side, eyes, kCrabShade);
    }
    return c.image();
}

}  // namespace

BossStrips hermitStrips() {
    BossStrips out;
    for (int f = 0; f < 8; ++f) out.move.push_back(hermit(f / 8.0, 0, 0.15, 0.72));
    for (int f = 0; f < 12; ++f) {
        const double t = f / 11.0;
        // Rear up and open wide, hold it, then snap shut as the ring leaves.
        const double rear = t < 0.85 ? std::sin(std::min(1.0, t / 0.6) * kPi / 2) : (1 - t) / 0.15;
        const double open = t < 0.7 ? t / 0.7 : t < 0.85 ? 1.0 : 0.0;
        out.attack.push_back(hermit(f / 6.0, rear, open, 0.72 + 0.5 * rear));
    }
    return out;
}
