// The fourth guardian: a great squid of the deep trench, brick red with rings that glow cyan in the dark.
// Swimming, its mantle pulses, its fins beat and its arms trail together; attacking, it throws its arms
// wide, its rings blaze, and it snaps them shut.
#include <algorithm>
#include <cmath>
#include <vector>

#include "boss_art.h"
#include "palette.h"

namespace {

constexpr int kFrame = 128;
constexpr double kPi = 3.14159265358979;
constexpr unsigned kSkin = 0xc8433c, kSkinLight = 0xff9a7a, kSkinShade = 0x6e1a26, kRing = 0x7fe3f0,
                   kRingCore = 0xe9fdff, kFinSkin = 0xe0614e;

// A glowing ring: a soft halo, the ring and its bright core; glow 0..1.5.
void glowRing(cairo_t* cr, double x, double y, double r, double glow) {
    for (int k = 3; k >= 1; --k) {
        cairo_new_path(cr);
        cairo_arc(cr, x, y, r * (1 + 0.45 * k * glow), 0, 2 * kPi);
        setColour(cr, kRing, 0.12 * glow);
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    setColour(cr, kRing, std::min(1.0, 0.6 + 0.4 * glow));
    cairo_set_line_width(cr, std::max(1.0, r * 0.45));
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r * 0.4, 0, 2 * kPi);
    setColour(cr, kRingCore, std::min(1.0, 0.4 + 0.5 * glow));
    cairo_fill(cr);
}

// One arm from the head, curving as it trails; `length` pixels along `angle` (0 straight down the
// sprite), a club at the end for the two long tentacles.
std::vector<Disc> arm(double x, double y, double angle, double length, double curl, double root, bool club) {
    std::vector<Disc> out;
    const int n = 26;
    double a = angle;
    for (int i = 0; i <= n; ++i) {
        const double t = double(i) / n;
        double r = root * (1 - 0.75 * t);
        if (club && t > 0.78) r = root * (0.45 + 0.5 * std::sin((t - 0.78) / 0.22 * kPi));
        out.push_back({x, y, r});
        a += curl / n;
        x += std::sin(a) * length / n;
        y += std::cos(a) * length / n;
    }
    return out;
}

// The mantle's outline, tip up the sprite, `swell` wider or narrower.
void mantlePath(cairo_t* cr, double cx, double top, double bottom, double swell) {
    const double w = 18 * swell;
    cairo_new_path(cr);
    cairo_move_to(cr, cx, top);
    cairo_curve_to(cr, cx + w * 0.7, top + 4, cx + w * 1.05, bottom - 30, cx + w, bottom - 6);
    cairo_curve_to(cr, cx + w * 0.95, bottom, cx - w * 0.95, bottom, cx - w, bottom - 6);
    cairo_curve_to(cr, cx - w * 1.05, bottom - 30, cx - w * 0.7, top + 4, cx, top);
    cairo_close_path(cr);
}

// pulse -1..1 squeezes the mantle; fin -1..1 beats the fins; spread 0..1 throws the arms open; glow
// brightens the rings.
Image squid(double pulse, double fin, double spread, double glow, double eyes, double sway) {
    Canvas c(kFrame, kFrame);
    cairo_t* cr = c.cr();
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    const double cx = kFrame / 2.0, top = 6, collar = 64, headY = 74;
    // Fins: a broad diamond round the mantle's tip.
    const double fw = 30 + 5 * fin;
    cairo_new_path(cr);
    cairo_move_to(cr, cx, top - 2);
    cairo_curve_to(cr, cx + fw * 0.5, top + 2, cx + fw, top + 14, cx + fw * 0.95, top + 20);
    cairo_curve_to(cr, cx + fw * 0.6, top + 26, cx + 8, top + 34, cx, top + 36);
    cairo_curve_to(cr, cx - 8, top + 34, cx - fw * 0.6, top + 26, cx - fw * 0.95, top + 20);
    cairo_curve_to(cr, cx - fw, top + 14, cx - fw * 0.5, top + 2, cx, top - 2);
    cairo_close_path(cr);
    bossFill(cr, cx, top + 14, 30, kSkinLight, kFinSkin, kSkinShade, 1.8);
    for (int side : {-1, 1}) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx + side * 6, top + 10);
        cairo_line_to(cr, cx + side * fw * 0.8, top + 18);
        setColour(cr, kSkinShade, 0.4);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
    // Arms and tentacles under the head: eight in a fan, the two long ones outside them.
    const double fan = 0.46 + 0.62 * spread - 0.08 * pulse;
    std::vector<std::vector<Disc>> arms;
    for (int k = 0; k < 8; ++k) {
        const double u = (k - 3.5) / 3.5;
        const double len = 34 - 6 * std::fabs(u) + 4 * spread;
        const double curl = -u * (0.75 - 1.1 * spread) + sway * 0.6 * (1 - spread);
        arms.push_back(arm(cx + u * 10, headY + 5, u * fan + sway * 0.15, len, curl, 4.2, false));
    }
    for (int side : {-1, 1}) {
        const double a = side * (fan * 0.55 + 0.05) + sway * 0.2;
        arms.push_back(
            arm(cx + side * 4, headY + 6, a, 46 + 4 * spread, -side * 0.25 + sway * 0.5, 3.0, true));
    }
    // All the outlines first, then all the arms: held together they merge into one bundle.
    for (const auto& a : arms) {
        std::vector<Disc> wider = a;
        for (Disc& d : wider) d.r += 1.6;
        discTube(cr, wider, pal::outline, 0);
    }
    for (const auto& a : arms) discTube(cr, a, kSkin, 0);
    for (const auto& a : arms) {
        cairo_new_path(cr);
        for (size_t i = 2; i < a.size(); ++i) cairo_line_to(cr, a[i].x - a[i].r * 0.3, a[i].y);
        setColour(cr, kSkinLight, 0.45);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
    // The suckers and small rings down each arm.
    // Small rings down the arms: on the outer ones and the tentacles only while the bundle is closed.
    for (size_t k = 0; k < arms.size(); ++k) {
        if (spread < 0.25 && k != 0 && k != 7 && k < 8) continue;
        for (size_t i = 6; i < arms[k].size(); i += 7)
            glowRing(cr, arms[k][i].x, arms[k][i].y, std::max(1.0, arms[k][i].r * 0.55), glow * 0.7);
    }
    // The mantle, lit from the top left, with two rows of glowing rings.
    const double swell = 1 - 0.07 * pulse;
    mantlePath(cr, cx, top + 4, collar + 4, swell);
    cairo_pattern_t* g = cairo_pattern_create_linear(cx - 18, 0, cx + 18, 0);
    addStop(g, 0, kSkinShade);
    addStop(g, 0.3, kSkinLight);
    addStop(g, 0.6, kSkin);
    addStop(g, 1, kSkinShade);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColour(cr, pal::outline);
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
    for (int k = 0; k < 4; ++k)
        for (int side : {-1, 1}) {
            const double y = top + 22 + k * 10, x = cx + side * (5 + k * 1.6) * swell;
            glowRing(cr, x, y, 2.3 + 0.3 * k, glow);
        }
    glowRing(cr, cx, top + 14, 2.2, glow);
    // The head: broad, with the big eyes on its sides.
    ellipsePath(cr, cx, headY, 17, 12.2);
    bossFill(cr, cx, headY - 2, 18, kSkinLight, kSkin, kSkinShade, 2.0);
    for (int side : {-1, 1}) grumpyEye(cr, cx + side * 9.5, headY + 1, 6.6, side, eyes, kSkinShade);
    return c.image();
}

}  // namespace

BossStrips squidStrips() {
    BossStrips out;
    for (int f = 0; f < 10; ++f) {
        const double a = f * 2 * kPi / 10;
        out.move.push_back(squid(std::sin(a), std::sin(a + 1.2), 0, 0.55 + 0.25 * std::sin(a), 0.7,
                                 std::sin(a + 2.2) * 0.4));
    }
    for (int f = 0; f < 12; ++f) {
        const double t = f / 11.0;
        // Throw the arms open as the rings brighten, hold, and snap shut as the ring of shots leaves.
        const double spread =
            t < 0.8 ? std::sin(std::min(1.0, t / 0.55) * kPi / 2) : std::max(0.0, 1 - (t - 0.8) / 0.15);
        const double glow = 0.55 + 0.95 * std::sin(std::min(1.0, t / 0.8) * kPi / 2) * (t < 0.9 ? 1 : 0.5);
        out.attack.push_back(squid(-spread, std::sin(f * 2 * kPi / 6), spread, glow, 0.7 + 0.55 * spread, 0));
    }
    return out;
}
