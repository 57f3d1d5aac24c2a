// The menu hero: a small round octopus drawn from a rig (a pose per frame: bob, squash, eyes, mouth, the
// tentacles as sine curves, one free arm and a prop), one strip per animation, and its speech cloud.
// Every animation starts and ends in the resting pose, because the game shows frame 0 once it is over.
#include <cmath>
#include <string>
#include <vector>

#include "assets.h"
#include "hero_art.h"
#include "palette.h"
#include "shading.h"

namespace {

constexpr double kPi = 3.14159265358979;
// The rig's own drawing area, scaled by kRigScale into a frame (hero_art.h).
constexpr double kRigW = 105, kRigH = 120, kRigScale = 0.76;

constexpr unsigned kSkin = 0xf2708f, kSkinLight = 0xffa9bd, kSkinDark = 0xc24a6e, kSpot = 0xd9557a;
constexpr unsigned kSucker = 0xffd9e2, kCheek = 0xff4f7a;

enum Mouth { Smile, SmallO, OpenAh, WideEe, BigLaugh, Yawn, Oo };
enum Prop { NoProp, Bubble, Juggle, Book, Trophy, Dial, Slate, Swap };

struct Pose {
    double bob = 0;               // pixels, down is positive
    double squash = 0;            // body taller (+) or wider (-)
    double tilt = 0;              // radians
    double lookX = 0, lookY = 0;  // pupils, -1..1
    double blink = 0;             // 0 open .. 1 shut
    bool happyEyes = false;       // closed arcs, as when laughing
    Mouth mouth = Smile;
    double mouthOpen = 0;  // 0..1
    double wavePhase = 0;  // the tentacles' ripple
    double waveAmp = 1;
    double armLift = 0;  // the free arm: 0 resting, 1 raised high
    double armWave = 0;  // added swing, radians
    double armCurl = 0;  // extra curl of the arm's tip
    double cheeks = 0.35;
    Prop prop = NoProp;
    double propT = 0;  // 0..1 along the prop's own motion
};

double ease(double x) {
    x = std::fmin(1.0, std::fmax(0.0, x));
    return x * x * (3 - 2 * x);
}
// 0 at the ends of the animation and 1 in the middle, with ramps of `ramp` at each end.
double hold(double u, double ramp) {
    return ease(u / ramp) * ease((1 - u) / ramp);
}

void stroked(cairo_t* cr, unsigned fill, double width) {
    setColour(cr, fill);
    cairo_fill_preserve(cr);
    setColour(cr, pal::outline);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// A tapering tentacle along points, drawn as outlined discs so it stays round at every bend.
void tentacle(cairo_t* cr, const std::vector<std::pair<double, double>>& pts, double w0, double w1,
              bool suckers) {
    size_t n = pts.size();
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < n; ++i) {
            double k = double(i) / (n - 1);
            double r = w0 + (w1 - w0) * k;
            cairo_arc(cr, pts[i].first, pts[i].second, pass == 0 ? r + 1.3 : r, 0, 2 * kPi);
            setColour(cr, pass == 0 ? pal::outline : kSkin);
            cairo_fill(cr);
        }
    }
    // A lighter underside along one edge and a few suckers.
    for (size_t i = 1; i < n; ++i) {
        double k = double(i) / (n - 1);
        double r = (w0 + (w1 - w0) * k) * 0.45;
        cairo_arc(cr, pts[i].first + r * 0.5, pts[i].second + r * 0.4, r, 0, 2 * kPi);
        setColour(cr, kSkinLight, 0.55);
        cairo_fill(cr);
        if (suckers && i % 3 == 1 && k < 0.85) {
            cairo_arc(cr, pts[i].first + r * 0.7, pts[i].second + r * 0.6, std::fmax(0.9, r * 0.55), 0,
                      2 * kPi);
            setColour(cr, kSucker);
            cairo_fill(cr);
        }
    }
}

void pearl(cairo_t* cr, double x, double y, double r, unsigned colour) {
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    cairo_pattern_t* g = cairo_pattern_create_radial(x - r * 0.35, y - r * 0.4, r * 0.1, x, y, r);
    addStop(g, 0, 0xffffff);
    addStop(g, 0.35, colour);
    addStop(g, 1, colour, 1);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColour(cr, pal::outline);
    cairo_set_line_width(cr, 1.1);
    cairo_stroke(cr);
}

void sparkle(cairo_t* cr, double x, double y, double s) {
    if (s <= 0.05) return;
    cairo_move_to(cr, x - s * 4, y);
    cairo_line_to(cr, x + s * 4, y);
    cairo_move_to(cr, x, y - s * 4);
    cairo_line_to(cr, x, y + s * 4);
    setColour(cr, 0xffffff, 0.9);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

// The arm's points: from the body's right side, hanging down at rest and raised up and out when lifted.
std::vector<std::pair<double, double>> armPoints(const Pose& p, double bx, double by) {
    std::vector<std::pair<double, double>> pts;
    double a0 = 1.25 - p.armLift * 2.35 + p.armWave;  // angle from +x, down is positive
    double x = bx, y = by;
    const int n = 16;
    for (int i = 0; i < n; ++i) {
        double k = double(i) / (n - 1);
        pts.push_back({x, y});
        double a = a0 - k * k * (0.9 + p.armCurl * 2.2) + std::sin(p.wavePhase + k * 4) * 0.12 * p.waveAmp;
        x += std::cos(a) * 2.2;
        y += std::sin(a) * 2.2;
    }
    return pts;
}

void drawProp(cairo_t* cr, const Pose& p, double tipX, double tipY, double cx, double cy) {
    double t = p.propT;
    tipX = std::fmin(tipX, kRigW - 16.0);  // whatever it holds stays inside the frame
    tipY = std::fmax(tipY, 22.0);
    switch (p.prop) {
        case NoProp:
            break;
        case Bubble: {
            // Grows at the mouth, drifts up and pops near the end.
            double grow = ease(t / 0.5), rise = ease((t - 0.45) / 0.45);
            if (t > 0.92) {
                double s = (t - 0.92) / 0.08;
                for (int i = 0; i < 6; ++i) {
                    double a = i * kPi / 3;
                    sparkle(cr, cx + 42 + std::cos(a) * 9 * (1 + s), cy - 28 + std::sin(a) * 9 * (1 + s),
                            0.6 * (1 - s));
                }
                break;
            }
            double r = 2 + 7 * grow, bx = cx + 8 + 8 * grow + 26 * rise, by = cy + 16 - 4 * grow - 44 * rise;
            cairo_arc(cr, bx, by, r, 0, 2 * kPi);
            setColour(cr, pal::light, 0.3);
            cairo_fill_preserve(cr);
            setColour(cr, 0xe8ffff, 0.9);
            cairo_set_line_width(cr, 1.2);
            cairo_stroke(cr);
            cairo_arc(cr, bx - r * 0.35, by - r * 0.35, r * 0.25, 0, 2 * kPi);
            setColour(cr, 0xffffff, 0.9);
            cairo_fill(cr);
            break;
        }
        case Juggle: {
            // Two pearls thrown from the arm's tip in overlapping arcs.
            for (int i = 0; i < 2; ++i) {
                double ph = std::fmod(t * 2 + i * 0.5, 1.0);
                double x = tipX - 14 + 18 * ph, y = tipY - 4 - 26 * std::sin(ph * kPi);
                pearl(cr, x, y, 4.2, i ? pal::pearl[1] : pal::pearl[3]);
            }
            break;
        }
        case Book: {
            // An open book of kelp held at the arm's tip; a page turns over the middle of the loop.
            double x = tipX - 12, y = tipY - 8;
            cairo_move_to(cr, x - 14, y);
            cairo_curve_to(cr, x - 8, y - 3, x - 3, y - 3, x, y);
            cairo_line_to(cr, x, y + 14);
            cairo_curve_to(cr, x - 3, y + 11, x - 8, y + 11, x - 14, y + 14);
            cairo_close_path(cr);
            stroked(cr, 0x8fd18a, 1.1);
            cairo_move_to(cr, x + 14, y);
            cairo_curve_to(cr, x + 8, y - 3, x + 3, y - 3, x, y);
            cairo_line_to(cr, x, y + 14);
            cairo_curve_to(cr, x + 3, y + 11, x + 8, y + 11, x + 14, y + 14);
            cairo_close_path(cr);
            stroked(cr, 0xa8e3a2, 1.1);
            for (int i = 0; i < 3; ++i) {
                cairo_move_to(cr, x - 11, y + 3 + i * 3.5);
                cairo_line_to(cr, x - 3, y + 3 + i * 3.5);
                cairo_move_to(cr, x + 3, y + 3 + i * 3.5);
                cairo_line_to(cr, x + 11, y + 3 + i * 3.5);
            }
            setColour(cr, 0x2f6b3a, 0.7);
            cairo_set_line_width(cr, 0.8);
            cairo_stroke(cr);
            double turn = std::sin(t * kPi);
            if (turn > 0.05) {
                double px = x + 14 * std::cos(turn * kPi);
                cairo_move_to(cr, x, y);
                cairo_line_to(cr, px, y - 4 * turn);
                cairo_line_to(cr, px, y + 14 - 4 * turn);
                cairo_line_to(cr, x, y + 14);
                cairo_close_path(cr);
                stroked(cr, 0xc6f0c0, 1.0);
            }
            break;
        }
        case Trophy: {
            // A big golden pearl held high, glinting.
            double x = tipX, y = tipY - 9;
            pearl(cr, x, y, 8.5, pal::gold);
            sparkle(cr, x + 9, y - 8, std::sin(t * 2 * kPi * 2) * 0.5 + 0.5);
            sparkle(cr, x - 10, y - 3, std::sin(t * 2 * kPi * 2 + 2) * 0.5 + 0.5);
            break;
        }
        case Dial: {
            // A round shell dial whose pointer swings to and fro.
            double x = tipX - 2, y = tipY - 8;
            cairo_arc(cr, x, y, 9, 0, 2 * kPi);
            stroked(cr, pal::shellPink, 1.2);
            for (int i = 0; i < 8; ++i) {
                double a = i * kPi / 4;
                cairo_move_to(cr, x + std::cos(a) * 6.5, y + std::sin(a) * 6.5);
                cairo_line_to(cr, x + std::cos(a) * 8.5, y + std::sin(a) * 8.5);
            }
            setColour(cr, pal::sandDark);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
            double a = -kPi / 2 + std::sin(t * 2 * kPi) * 1.2;
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + std::cos(a) * 7, y + std::sin(a) * 7);
            setColour(cr, pal::coral);
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
            cairo_arc(cr, x, y, 2, 0, 2 * kPi);
            setColour(cr, pal::outline);
            cairo_fill(cr);
            break;
        }
        case Slate: {
            // A little slate at the body's front; the arm writes a squiggle that grows with t.
            double x = cx - 22, y = cy + 8;
            cairo_rectangle(cr, x, y, 28, 20);
            stroked(cr, 0x8b5a2b, 1.2);
            cairo_rectangle(cr, x + 2.5, y + 2.5, 23, 15);
            setColour(cr, 0x2c3e46);
            cairo_fill(cr);
            int n = int(t * 22);
            for (int i = 0; i < n; ++i) {
                double k = i / 22.0;
                double sx = x + 5 + k * 18, sy = y + 10 + std::sin(k * 18) * 3.5;
                if (i == 0)
                    cairo_move_to(cr, sx, sy);
                else
                    cairo_line_to(cr, sx, sy);
            }
            setColour(cr, 0xf4f4f4);
            cairo_set_line_width(cr, 1.1);
            cairo_stroke(cr);
            break;
        }
        case Swap: {
            // Two pearls changing places in a circle above the arm.
            double x = tipX - 8, y = tipY - 14;
            double a = ease(t) * kPi;
            pearl(cr, x + std::cos(a) * 9, y + std::sin(a) * 5, 4.5, pal::pearl[0]);
            pearl(cr, x - std::cos(a) * 9, y - std::sin(a) * 5, 4.5, pal::pearl[2]);
            break;
        }
    }
}

void drawMouth(cairo_t* cr, const Pose& p, double x, double y) {
    double o = p.mouthOpen;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    auto openShape = [&](double w, double h, double lift) {
        cairo_move_to(cr, x - w, y - lift);
        cairo_curve_to(cr, x - w * 0.6, y + h, x + w * 0.6, y + h, x + w, y - lift);
        cairo_curve_to(cr, x + w * 0.4, y - lift - h * 0.15, x - w * 0.4, y - lift - h * 0.15, x - w,
                       y - lift);
        cairo_close_path(cr);
        stroked(cr, 0x7a1f3d, 1.2);
        // The tongue.
        cairo_save(cr);
        cairo_move_to(cr, x - w, y - lift);
        cairo_curve_to(cr, x - w * 0.6, y + h, x + w * 0.6, y + h, x + w, y - lift);
        cairo_close_path(cr);
        cairo_clip(cr);
        cairo_arc(cr, x, y + h * 0.85, w * 0.55, 0, 2 * kPi);
        setColour(cr, 0xff7d9a);
        cairo_fill(cr);
        cairo_restore(cr);
    };
    switch (p.mouth) {
        case Smile:
            cairo_arc(cr, x, y - 3, 5.5, 0.2 * kPi, 0.8 * kPi);
            setColour(cr, pal::outline);
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
            break;
        case SmallO:
        case Oo:
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_scale(cr, 2.2 + o * (p.mouth == Oo ? 1.2 : 1.8), 2.0 + o * 3);
            cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
            cairo_restore(cr);
            stroked(cr, 0x7a1f3d, 1.2);
            break;
        case OpenAh:
            openShape(4.5 + o * 1.5, 3 + o * 6, 1);
            break;
        case WideEe:
            openShape(6 + o * 1.5, 1.5 + o * 3, 0.5);
            break;
        case BigLaugh:
            openShape(7.5, 5 + o * 5, 1.5);
            break;
        case Yawn:
            cairo_save(cr);
            cairo_translate(cr, x, y + o * 2);
            cairo_scale(cr, 3 + o * 3.5, 2 + o * 7);
            cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
            cairo_restore(cr);
            stroked(cr, 0x7a1f3d, 1.2);
            break;
    }
}

void drawEye(cairo_t* cr, const Pose& p, double x, double y, double side) {
    double rx = 8.5, ry = 10;
    if (p.happyEyes) {
        cairo_move_to(cr, x - 6, y + 2);
        cairo_curve_to(cr, x - 3, y - 5, x + 3, y - 5, x + 6, y + 2);
        setColour(cr, pal::outline);
        cairo_set_line_width(cr, 2.2);
        cairo_stroke(cr);
        return;
    }
    double open = 1 - p.blink;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, rx, ry * std::fmax(0.08, open));
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    setColour(cr, 0xffffff);
    cairo_fill_preserve(cr);
    setColour(cr, pal::outline);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    if (open > 0.25) {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, 1, open);
        double px = p.lookX * 3.2 + side * 0.6, py = p.lookY * 3.8 + 1;
        cairo_arc(cr, px, py, 5.2, 0, 2 * kPi);
        setColour(cr, 0x1b2a4a);
        cairo_fill(cr);
        cairo_arc(cr, px, py, 3.2, 0, 2 * kPi);
        setColour(cr, 0x05101f);
        cairo_fill(cr);
        cairo_arc(cr, px - 1.8, py - 2.2, 1.7, 0, 2 * kPi);
        setColour(cr, 0xffffff);
        cairo_fill(cr);
        cairo_arc(cr, px + 1.9, py + 1.6, 0.8, 0, 2 * kPi);
        cairo_fill(cr);
        cairo_restore(cr);
    } else {
        cairo_move_to(cr, x - rx, y);
        cairo_curve_to(cr, x - rx * 0.5, y + 2.5, x + rx * 0.5, y + 2.5, x + rx, y);
        setColour(cr, pal::outline);
        cairo_set_line_width(cr, 1.8);
        cairo_stroke(cr);
    }
}

Image heroFrame(const Pose& p) {
    Canvas canvas(kHeroFrameW, kHeroFrameH);
    cairo_t* cr = canvas.cr();
    // The rig is drawn in its own units and shrunk into the frame.
    cairo_translate(cr, 1.5, 3);
    cairo_scale(cr, kRigScale, kRigScale);
    cairo_translate(cr, 0, -3);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    const double cx = 48, cy = 54 + p.bob;  // centre of the head, leaving the right for the arm
    const double hw = 27 * (1 - p.squash * 0.5), hh = 25 * (1 + p.squash);

    // A soft shadow on the sand.
    cairo_save(cr);
    cairo_translate(cr, cx + 4, kRigH - 14);
    cairo_scale(cr, 40, 5);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    setColour(cr, 0x02131f, 0.3);
    cairo_fill(cr);

    // Five tentacles in front spread over the sand (the other three hide behind), each curling at its tip.
    const double baseY = cy + hh * 0.55;
    for (int i = 0; i < 5; ++i) {
        double s = (i - 2) / 2.0;  // -1..1
        std::vector<std::pair<double, double>> pts;
        double x = cx + s * hw * 0.6, y = baseY;
        const int n = 16;
        double heading = kPi / 2 - s * 0.9;
        for (int k = 0; k < n; ++k) {
            double u = double(k) / (n - 1);
            pts.push_back({x, y});
            double curl = u * u * 2.4 * (s < 0 ? -1 : 1) * (i == 2 ? 0.4 : 1);
            double a = heading - curl + std::sin(p.wavePhase + u * 5 + i * 1.3) * 0.28 * p.waveAmp * u;
            double stepLen = 2.4;
            x += std::cos(a) * stepLen;
            y += std::sin(a) * stepLen;
            if (y > kRigH - 8) y = kRigH - 8;
        }
        tentacle(cr, pts, 6.2, 1.6, true);
    }

    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, p.tilt);
    cairo_translate(cr, -cx, -cy);

    // The head: a round mantle, a touch pointed at the top, with a light belly and spots.
    auto head = [&]() {
        cairo_move_to(cr, cx, cy - hh * 1.1);
        cairo_curve_to(cr, cx + hw * 0.9, cy - hh * 1.1, cx + hw * 1.08, cy - hh * 0.2, cx + hw,
                       cy + hh * 0.35);
        cairo_curve_to(cr, cx + hw * 0.9, cy + hh * 0.85, cx + hw * 0.4, cy + hh * 0.9, cx, cy + hh * 0.9);
        cairo_curve_to(cr, cx - hw * 0.4, cy + hh * 0.9, cx - hw * 0.9, cy + hh * 0.85, cx - hw,
                       cy + hh * 0.35);
        cairo_curve_to(cr, cx - hw * 1.08, cy - hh * 0.2, cx - hw * 0.9, cy - hh * 1.1, cx, cy - hh * 1.1);
        cairo_close_path(cr);
    };
    head();
    cairo_pattern_t* g = cairo_pattern_create_radial(cx - hw * 0.35, cy - hh * 0.6, 2, cx, cy, hw * 1.3);
    addStop(g, 0, kSkinLight);
    addStop(g, 0.45, kSkin);
    addStop(g, 1, kSkinDark);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_save(cr);
    head();
    cairo_clip(cr);
    const double spots[][3] = {
        {-0.55, -0.75, 3.2}, {-0.2, -0.95, 2.2}, {0.45, -0.8, 3.6}, {0.75, -0.35, 2.4}, {-0.8, -0.3, 2.6}};
    for (const auto& sp : spots) {
        cairo_arc(cr, cx + sp[0] * hw, cy + sp[1] * hh, sp[2], 0, 2 * kPi);
        setColour(cr, kSpot, 0.8);
        cairo_fill(cr);
    }
    // Sheen on the crown.
    cairo_arc(cr, cx - hw * 0.38, cy - hh * 0.72, 5, 0, 2 * kPi);
    setColour(cr, 0xffffff, 0.45);
    cairo_fill(cr);
    cairo_restore(cr);
    head();
    setColour(cr, pal::outline);
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);

    // Face: big eyes, rosy cheeks, the mouth.
    double ey = cy - hh * 0.05;
    drawEye(cr, p, cx - 11, ey, -1);
    drawEye(cr, p, cx + 11, ey, 1);
    for (int s : {-1, 1}) {
        cairo_save(cr);
        cairo_translate(cr, cx + s * 19, ey + 12);
        cairo_scale(cr, 4.5, 2.6);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        cairo_restore(cr);
        setColour(cr, kCheek, p.cheeks);
        cairo_fill(cr);
    }
    drawMouth(cr, p, cx, ey + 16);
    cairo_restore(cr);

    // The free arm, in front of everything, and what it holds.
    auto arm = armPoints(p, cx + hw * 0.85, cy + hh * 0.45);
    tentacle(cr, arm, 5.2, 1.8, true);
    drawProp(cr, p, arm.back().first, arm.back().second, cx, cy);
    return canvas.image();
}

struct HeroAnim {
    const char* section;
    int frames;
    int ms;
    const char* sound;  // "" for none
    Pose (*pose)(double u);
};

Pose rest(double u) {
    Pose p;
    p.wavePhase = u * 2 * kPi;
    return p;
}

Pose breathe(double u) {
    Pose p = rest(u);
    p.bob = std::sin(u * 2 * kPi) * 1.6;
    p.squash = std::sin(u * 2 * kPi) * -0.03;
    return p;
}

Pose blink(double u) {
    Pose p = rest(u);
    // Shut for a moment a quarter of the way in, then open for the rest.
    p.blink = ease(1 - std::fabs(u - 0.25) / 0.2);
    return p;
}

Pose lookAround(double u) {
    Pose p = breathe(u);
    p.lookX = std::sin(u * 2 * kPi) * hold(u, 0.15);
    p.lookY = -0.3 * hold(u, 0.3);
    return p;
}

Pose curl(double u) {
    Pose p = breathe(u);
    p.armCurl = hold(u, 0.35);
    p.armLift = 0.25 * hold(u, 0.35);
    p.lookX = 0.7 * hold(u, 0.3);
    p.lookY = 0.5 * hold(u, 0.3);
    return p;
}

Pose blowBubble(double u) {
    Pose p = breathe(u);
    p.prop = Bubble;
    p.propT = u;
    p.mouth = u < 0.55 ? Oo : Smile;
    p.mouthOpen = u < 0.55 ? 0.4 : 0;
    p.lookY = -0.8 * hold(u, 0.3);
    p.squash = u < 0.5 ? -0.05 * ease(u / 0.5) : 0;
    return p;
}

Pose yawn(double u) {
    Pose p = rest(u);
    double h = hold(u, 0.3);
    p.mouth = h > 0.05 ? Yawn : Smile;
    p.mouthOpen = h;
    p.blink = 0.85 * h;
    p.squash = 0.08 * h;
    p.bob = -2 * h;
    p.armLift = 0.35 * h;
    return p;
}

Pose juggle(double u) {
    Pose p = breathe(u);
    double h = hold(u, 0.12);
    p.armLift = 0.7 * h;
    p.armWave = std::sin(u * 4 * kPi) * 0.15 * h;
    p.prop = h > 0.5 ? Juggle : NoProp;
    p.propT = u;
    p.lookY = -0.9 * h;
    p.lookX = 0.6 * h;
    return p;
}

// Speaking: a mouth shape per frame, from one of three little phrases.
Pose speakWith(double u, const Mouth* shapes, const double* opens, int n) {
    Pose p = breathe(u);
    int k = int(u * n);
    if (k >= n) k = n - 1;
    p.mouth = shapes[k];
    p.mouthOpen = opens[k];
    p.bob = std::sin(u * 4 * kPi) * 1.2;
    p.armWave = std::sin(u * 2 * kPi) * 0.15;
    return p;
}
Pose speak1(double u) {
    static const Mouth m[] = {Smile, OpenAh, SmallO, WideEe, OpenAh, Oo, OpenAh, SmallO};
    static const double o[] = {0, 0.8, 0.5, 0.6, 0.4, 0.7, 0.9, 0.3};
    return speakWith(u, m, o, 8);
}
Pose speak2(double u) {
    static const Mouth m[] = {Smile, WideEe, OpenAh, WideEe, SmallO, OpenAh, WideEe, Oo};
    static const double o[] = {0, 0.5, 0.9, 0.3, 0.6, 0.5, 0.8, 0.4};
    return speakWith(u, m, o, 8);
}
Pose speak3(double u) {
    static const Mouth m[] = {Smile, Oo, OpenAh, SmallO, OpenAh, WideEe, Oo, OpenAh};
    static const double o[] = {0, 0.8, 0.6, 0.4, 1.0, 0.5, 0.3, 0.6};
    Pose p = speakWith(u, m, o, 8);
    p.lookX = 0.4 * std::sin(u * 2 * kPi);
    return p;
}

Pose hello(double u) {
    Pose p = breathe(u);
    double h = hold(u, 0.15);
    p.armLift = 0.95 * h;
    p.armWave = std::sin(u * 5 * 2 * kPi) * 0.45 * h;
    p.mouth = h > 0.3 ? OpenAh : Smile;
    p.mouthOpen = 0.6 * h;
    p.cheeks = 0.35 + 0.35 * h;
    p.bob = std::sin(u * 4 * kPi) * 2 * h;
    return p;
}

// An "in" animation raises the arm to `lift`, an "out" animation lowers it again.
Pose raise(double u, double lift, Prop prop) {
    Pose p = breathe(u * 0.25);
    p.armLift = lift * ease(u * 1.15);
    p.prop = u > 0.5 ? prop : NoProp;
    p.lookY = -0.4 * ease(u);
    return p;
}
Pose lower(double u, double lift, Prop prop) {
    Pose p = breathe(u * 0.25);
    p.armLift = lift * (1 - ease(u * 1.15));
    p.prop = u < 0.5 ? prop : NoProp;
    p.lookY = -0.4 * (1 - ease(u));
    return p;
}

// The held poses of the loops: the arm stays up the whole time and only the frame 0 pose is resting,
// which the game shows for a single moment once the loop is over.
Pose start(double u) {
    Pose p = breathe(u);
    double h = hold(u, 0.1);
    p.armLift = 0.85 * h;
    p.armWave = std::sin(u * 3 * 2 * kPi) * 0.12 * h;
    p.mouth = h > 0.3 ? OpenAh : Smile;
    p.mouthOpen = 0.9 * h;
    p.bob = -std::fabs(std::sin(u * 3 * kPi)) * 4 * h;
    p.lookX = 0.8 * h;
    p.lookY = -0.8 * h;
    p.cheeks = 0.35 + 0.3 * h;
    return p;
}
Pose option(double u) {
    Pose p = breathe(u);
    double h = hold(u, 0.08);
    p.armLift = 0.72 * h;
    p.prop = h > 0.4 ? Dial : NoProp;
    p.propT = u;
    p.lookX = 0.8 * h;
    p.lookY = 0.2 * h;
    return p;
}
Pose help(double u) {
    Pose p = breathe(u);
    double h = hold(u, 0.08);
    p.armLift = 0.62 * h;
    p.prop = h > 0.4 ? Book : NoProp;
    p.propT = u;
    p.lookX = 0.7 * h;
    p.lookY = 0.4 * h;
    p.mouth = Oo;
    p.mouthOpen = 0.2 * h;
    return p;
}
Pose scores(double u) {
    Pose p = breathe(u);
    double h = hold(u, 0.08);
    p.armLift = 0.9 * h;
    p.prop = h > 0.4 ? Trophy : NoProp;
    p.propT = u;
    p.lookX = 0.8 * h;
    p.lookY = -0.9 * h;
    p.mouth = h > 0.3 ? WideEe : Smile;
    p.mouthOpen = 0.6 * h;
    return p;
}
Pose bye(double u) {
    Pose p = breathe(u);
    double h = hold(u, 0.08);
    p.armLift = 0.9 * h;
    p.armWave = std::sin(u * 3 * 2 * kPi) * 0.5 * h;
    p.lookY = -0.2 * h;
    p.mouth = h > 0.3 ? SmallO : Smile;
    p.mouthOpen = 0.3 * h;
    p.cheeks = 0.35 + 0.3 * h;
    return p;
}
Pose changeName(double u) {
    Pose p = breathe(u);
    double h = hold(u, 0.08);
    p.armLift = 0.05;
    p.armCurl = 0.6 * h;
    p.armWave = -0.5 * h + std::sin(u * 12 * kPi) * 0.1 * h;
    p.prop = h > 0.2 ? Slate : NoProp;
    p.propT = std::fmin(1.0, u * 1.2);
    p.lookX = -0.5 * h;
    p.lookY = 0.9 * h;
    return p;
}
Pose changeMode(double u) {
    Pose p = breathe(u);
    double h = hold(u, 0.08);
    p.armLift = 0.75 * h;
    p.prop = h > 0.3 ? Swap : NoProp;
    p.propT = std::fmod(u * 2, 1.0);
    p.lookX = 0.7 * h;
    p.lookY = -0.6 * h;
    p.mouth = h > 0.3 ? Oo : Smile;
    p.mouthOpen = 0.4 * h;
    return p;
}
Pose laugh(double u) {
    Pose p = rest(u);
    double h = hold(u, 0.1);
    p.happyEyes = h > 0.2;
    p.mouth = h > 0.2 ? BigLaugh : Smile;
    p.mouthOpen = 0.5 + 0.5 * std::fabs(std::sin(u * 6 * kPi));
    p.tilt = std::sin(u * 6 * 2 * kPi) * 0.08 * h;
    p.bob = -std::fabs(std::sin(u * 6 * kPi)) * 3 * h;
    p.cheeks = 0.35 + 0.5 * h;
    p.wavePhase = u * 6 * 2 * kPi;
    p.waveAmp = 1 + 1.5 * h;
    p.armLift = 0.3 * h;
    p.armWave = std::sin(u * 6 * 2 * kPi) * 0.3 * h;
    return p;
}

Pose startIn(double u) {
    return raise(u, 0.85, NoProp);
}
Pose startOut(double u) {
    return lower(u, 0.85, NoProp);
}
Pose optionIn(double u) {
    return raise(u, 0.72, Dial);
}
Pose optionOut(double u) {
    return lower(u, 0.72, Dial);
}
Pose helpIn(double u) {
    return raise(u, 0.62, Book);
}
Pose helpOut(double u) {
    return lower(u, 0.62, Book);
}
Pose scoresIn(double u) {
    return raise(u, 0.9, Trophy);
}
Pose scoresOut(double u) {
    return lower(u, 0.9, Trophy);
}
Pose exitIn(double u) {
    return raise(u, 0.9, NoProp);
}
Pose exitOut(double u) {
    return lower(u, 0.9, NoProp);
}

// The hero stays loaded all run, so its frames are few (5 to 8 a second) and small: 80 pixels wide, three
// strips side by side fill a texture page, and all of them together take about 8 MB of pages.
const HeroAnim kHeroAnims[] = {
    {"hello", 10, 3200, "hero_hello", hello},
    {"stop0", 6, 2400, "", breathe},
    {"stop1", 3, 600, "", blink},
    {"stop2", 5, 1600, "", lookAround},
    {"stop3", 5, 1600, "", curl},
    {"stop6", 6, 2000, "hero_pop", blowBubble},
    {"stop8", 5, 2000, "hero_yawn", yawn},
    {"stop10", 6, 2400, "hero_juggle", juggle},
    {"speak1", 5, 1000, "hero_talk1", speak1},
    {"speak2", 5, 1000, "hero_talk2", speak2},
    {"speak3", 5, 1000, "hero_talk3", speak3},
    {"start_in", 2, 600, "hero_up", startIn},
    {"start", 6, 2400, "hero_start", start},
    {"start_out", 2, 600, "", startOut},
    {"option_in", 2, 600, "hero_up", optionIn},
    {"option", 6, 2000, "hero_dial", option},
    {"option_out", 2, 600, "", optionOut},
    {"help_in", 2, 600, "hero_up", helpIn},
    {"help", 6, 2000, "hero_page", help},
    {"help_out", 2, 600, "", helpOut},
    {"scores_in", 2, 600, "hero_up", scoresIn},
    {"scores", 6, 2000, "hero_sparkle", scores},
    {"scores_out", 2, 600, "", scoresOut},
    {"exit_in", 2, 600, "hero_up", exitIn},
    {"exit", 6, 2000, "hero_bye", bye},
    {"exit_out", 2, 600, "", exitOut},
    {"change_name", 7, 3000, "hero_chalk", changeName},
    {"change_mode", 7, 3000, "hero_swap", changeMode},
    {"laugh", 7, 1600, "hero_laugh", laugh},
};

// The speech cloud, added to the screen: a soft glowing bubble with a brighter rim, puffy edges and a
// tail in the bottom fifth pointing down to the hero.
Image speechCloud() {
    const int w = kCloudW, h = kCloudH;
    Canvas canvas(w, h);
    cairo_t* cr = canvas.cr();
    const double bodyH = h * 0.8;
    auto shape = [&]() {
        const int puffs = 14;
        double cx = w / 2.0, cy = bodyH / 2.0 + 2, rx = w / 2.0 - 12, ry = bodyH / 2.0 - 12;
        for (int i = 0; i < puffs; ++i) {
            double a = i * 2 * kPi / puffs;
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx + std::cos(a) * rx * 0.93, cy + std::sin(a) * ry * 0.9, 11 + 2 * (i % 2), 0,
                      2 * kPi);
        }
        cairo_new_sub_path(cr);
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, rx, ry);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        cairo_restore(cr);
        // The tail, curving down to the hero's head below the cloud's middle.
        cairo_new_sub_path(cr);
        cairo_move_to(cr, cx - 8, cy + ry * 0.8);
        cairo_curve_to(cr, cx - 4, bodyH + 6, cx - 6, bodyH + 20, cx - 10, h - 3);
        cairo_curve_to(cr, cx + 8, bodyH + 16, cx + 18, bodyH + 4, cx + 22, cy + ry * 0.8);
        cairo_close_path(cr);
    };
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    shape();
    setColour(cr, 0xffffff);
    cairo_fill(cr);
    Image mask = canvas.image();
    // Inside: a deep blue glow, brighter toward the top; edge: a light rim from the blurred mask.
    Image soft = blurred(mask, 4);
    Image out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float m = mask.at(x, y).a, s = soft.at(x, y).a;
            float rim = clamp01((m - s) * 2.2f + (m > 0.02f ? 0 : 0)) + clamp01(s * (1 - m)) * 0.6f;
            float inner = m * (0.30f - 0.10f * float(y) / h);
            float r = inner * 0.45f + rim * 0.55f, g = inner * 0.75f + rim * 0.85f,
                  b = inner * 1.0f + rim * 0.95f;
            float v = std::fmax(r, std::fmax(g, b));
            out.at(x, y) = {r, g, b, v > 0.004f ? 1.0f : 0.0f};
        }
    return out;
}

}  // namespace

void makeHero(Pack& pack) {
    for (const HeroAnim& a : kHeroAnims) {
        std::vector<Image> frames;
        for (int f = 0; f < a.frames; ++f) frames.push_back(heroFrame(a.pose(double(f) / a.frames)));
        pack.sprite(std::string("data/hero/") + a.section + ".tga", stackFrames(frames), a.frames, true);
    }
    pack.sprite("data/cloud.tga", speechCloud());
    pack.markAdditive();
    makeHeroSounds(pack);
}
