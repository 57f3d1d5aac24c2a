// The third guardian: a moray eel of the twilight reef, violet with gold spots and a magenta fin frill.
// Swimming, a wave runs down its S-bent body; attacking, it draws itself into a tight coil and lunges with
// its jaws open.
#include <algorithm>
#include <cmath>
#include <vector>

#include "boss_art.h"
#include "palette.h"

namespace {

constexpr int kFrame = 112;
constexpr double kPi = 3.14159265358979;
constexpr unsigned kBody = 0x7047b8, kBodyLight = 0xb18ae6, kBodyShade = 0x3c2370, kSpot = 0xf5d03b,
                   kFin = 0xe062b8, kMouth = 0x5a1f3a;

struct Spine {
    std::vector<double> x, y, nx, ny, w;  // points head to tail, the normal to the left, half-width
};

// The body's centre line: head at the bottom of the sprite, tail at the top, a wave of `bend` travelling
// from head to tail with `phase`; `reach` moves the head down the sprite, `coil` shortens the body.
Spine spine(double phase, double bend, double reach, double coil) {
    Spine s;
    const int n = 90;
    const double cx = kFrame / 2.0, headY = 86 + reach, length = 73 * (1 - 0.2 * coil);
    for (int i = 0; i <= n; ++i) {
        const double t = double(i) / n;
        const double amp = (7 + 13 * t) * bend;
        // The head keeps to the middle while the wave passes down the body.
        const double wave = std::sin(2 * kPi * (t - phase)) - std::sin(-2 * kPi * phase) * (1 - t) * (1 - t);
        s.x.push_back(cx + amp * wave);
        s.y.push_back(headY - length * t);
        // Thickest behind the head, thinning to the tail.
        s.w.push_back(10.5 * (1 - std::pow(t, 2.2)) + 1.2);
    }
    for (int i = 0; i <= n; ++i) {
        const int a = std::max(0, i - 1), b = std::min(n, i + 1);
        const double dx = s.x[b] - s.x[a], dy = s.y[b] - s.y[a], len = std::hypot(dx, dy);
        s.nx.push_back(-dy / len);
        s.ny.push_back(dx / len);
    }
    return s;
}

// The body from `from` to the tail, widened by `extra`.
std::vector<Disc> body(const Spine& s, size_t from, double extra) {
    std::vector<Disc> out;
    for (size_t i = from; i < s.x.size(); ++i) out.push_back({s.x[i], s.y[i], s.w[i] + extra});
    return out;
}

// phase 0..1 runs the swimming wave once; coil 0..1 draws it up; gape 0..1 opens the jaws; lunge moves
// the head forward.
Image moray(double phase, double coil, double gape, double lunge, double eyes) {
    Canvas c(kFrame, kFrame);
    cairo_t* cr = c.cr();
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    const Spine s = spine(phase, 1 + 0.35 * coil, lunge * 7 - coil * 9, coil);
    const double hx = s.x[0], hy = s.y[0];
    // The open mouth shows past the snout, a dark gape with a few blunt teeth.
    if (gape > 0.05) {
        ellipsePath(cr, hx, hy + 12 + 5 * gape, 9.5, 9.5 * (0.45 + 0.55 * gape));
        setColour(cr, kMouth);
        cairo_fill_preserve(cr);
        setColour(cr, pal::outline);
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
        for (int k = -2; k <= 2; ++k) {
            if (k == 0) continue;
            const double tx = hx + k * 3.6,
                         ty = hy + 12 + 5 * gape + (std::abs(k) == 1 ? 4.5 : 3) * (0.5 + gape);
            cairo_new_path(cr);
            cairo_move_to(cr, tx - 1.3, ty);
            cairo_line_to(cr, tx, ty - 2.6 * gape - 0.6);
            cairo_line_to(cr, tx + 1.3, ty);
            cairo_close_path(cr);
            setColour(cr, 0xfff6e8);
            cairo_fill(cr);
        }
    }
    // The fin frill runs along the back from behind the head and round the tail.
    discTube(cr, body(s, 10, 4.2), kFin, 1.6);
    discTube(cr, body(s, 0, 0), kBody, 2.0);
    // Light along the upper flank, shade along the lower, then the gold spots.
    for (size_t i = s.x.size(); i-- > 0;) {
        cairo_new_path(cr);
        cairo_arc(cr, s.x[i] - 0.3 * s.w[i], s.y[i] - 0.3 * s.w[i], s.w[i] * 0.55, 0, 2 * kPi);
        setColour(cr, kBodyLight, 0.12);
        cairo_fill(cr);
    }
    for (size_t i = 12; i + 3 < s.x.size(); i += 5)
        for (int side : {-1, 1}) {
            const double off = side * s.w[i] * (0.45 + 0.2 * ((i / 5) % 2));
            cairo_new_path(cr);
            cairo_arc(cr, s.x[i] + s.nx[i] * off, s.y[i] + s.ny[i] * off, 0.9 + s.w[i] * 0.17, 0, 2 * kPi);
            setColour(cr, kSpot);
            cairo_fill(cr);
        }
    // The head: a broad snout with the jaw line down each side and small grumpy eyes.
    cairo_save(cr);
    cairo_translate(cr, hx, hy);
    cairo_scale(cr, 1.15, 1.15);
    cairo_translate(cr, -hx, -hy);
    cairo_new_path(cr);
    cairo_move_to(cr, hx - 11.5, hy - 8);
    cairo_curve_to(cr, hx - 12.5, hy + 3, hx - 8, hy + 13, hx, hy + 14);
    cairo_curve_to(cr, hx + 8, hy + 13, hx + 12.5, hy + 3, hx + 11.5, hy - 8);
    cairo_curve_to(cr, hx + 8, hy - 15, hx - 8, hy - 15, hx - 11.5, hy - 8);
    cairo_close_path(cr);
    bossFill(cr, hx, hy - 4, 14, kBodyLight, kBody, kBodyShade, 1.8);
    for (int side : {-1, 1}) {
        cairo_new_path(cr);
        cairo_move_to(cr, hx + side * 2.5, hy + 13.5);
        cairo_curve_to(cr, hx + side * 7, hy + 11.5, hx + side * 10, hy + 6, hx + side * 10.5, hy - 1);
        setColour(cr, pal::outline, 0.8);
        cairo_set_line_width(cr, 1.3);
        cairo_stroke(cr);
        grumpyEye(cr, hx + side * 5.6, hy + 1, 5.0, side, eyes, kBodyShade);
    }
    cairo_restore(cr);
    return c.image();
}

}  // namespace

BossStrips morayStrips() {
    BossStrips out;
    // It swims gulping water, as morays do: the jaws never quite close.
    for (int f = 0; f < 8; ++f)
        out.move.push_back(moray(f / 8.0, 0, 0.25 + 0.15 * std::sin(f * 2 * kPi / 8), 0, 0.7));
    for (int f = 0; f < 12; ++f) {
        const double t = f / 11.0;
        // Draw up into a coil, hold it, then lunge with the jaws wide as the ring leaves.
        const double coil = t < 0.6 ? std::sin(t / 0.6 * kPi / 2) : std::max(0.0, 1 - (t - 0.6) / 0.3);
        const double gape = t < 0.5 ? 0.25 * t / 0.5 : std::min(1.0, 0.25 + (t - 0.5) / 0.3);
        const double lunge = t < 0.6 ? 0 : std::sin(std::min(1.0, (t - 0.6) / 0.3) * kPi / 2);
        out.attack.push_back(moray(f / 12.0, coil, gape, lunge, 0.7 + 0.5 * gape));
    }
    return out;
}
