// The gun: a sea-snail turret seen from above, its head and the mouth that spits pearls pointing down the
// sprite (the game turns it towards the aim). The next pearl sits in the socket 8 pixels ahead of the
// centre, the current one 50 pixels ahead, just beyond the mouth.
#include <cmath>
#include <vector>

#include "assets.h"
#include "palette.h"
#include "shading.h"

namespace {

constexpr int kGunSize = 96;
constexpr double kPi = 3.14159265358979;
constexpr double kCx = 48, kCy = 48;

struct Pose {
    double breathe = 0;  // -1..1 swelling of the shell
    double recoil = 0;   // pixels the body is pushed back
    double puff = 0;     // 0..1 mouth flare after a shot
    double spin = 0;     // radians the whole snail has turned
    double stalk = 1;    // eye stalk length factor
    double droop = 0;    // 0..1 stalks bend outwards and down
    double blink = 0;    // 0 open .. 1 closed
    bool happy = false;  // eyes as smiling arcs
    double sad = 0;      // 0..1 colour drained
};

Rgba shellTone(double sad, unsigned rgb) {
    Rgba c = hexColour(rgb);
    float grey = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    return mix(c, {grey * 0.9f, grey * 0.95f, grey, 1}, float(sad) * 0.6f);
}

void eye(cairo_t* cr, double bx, double by, double tx, double ty, const Pose& p) {
    // Stalk.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 5.5);
    setColour(cr, pal::outline);
    cairo_move_to(cr, bx, by);
    cairo_line_to(cr, tx, ty);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 3.5);
    setColour(cr, shellTone(p.sad, 0x6fd3b0));
    cairo_move_to(cr, bx, by);
    cairo_line_to(cr, tx, ty);
    cairo_stroke(cr);
    // Eyeball.
    cairo_arc(cr, tx, ty, 4.6, 0, 2 * kPi);
    setColour(cr, pal::outline);
    cairo_fill(cr);
    cairo_arc(cr, tx, ty, 3.6, 0, 2 * kPi);
    setColour(cr, 0xffffff);
    cairo_fill(cr);
    if (p.happy) {
        cairo_set_line_width(cr, 1.4);
        setColour(cr, pal::outline);
        cairo_arc(cr, tx, ty + 1.2, 2.2, 1.15 * kPi, 1.85 * kPi);
        cairo_stroke(cr);
    } else if (p.blink > 0.5) {
        cairo_set_line_width(cr, 1.4);
        setColour(cr, pal::outline);
        cairo_move_to(cr, tx - 2.6, ty);
        cairo_line_to(cr, tx + 2.6, ty);
        cairo_stroke(cr);
    } else {
        cairo_arc(cr, tx, ty + 1.0, 1.9, 0, 2 * kPi);
        setColour(cr, pal::outline);
        cairo_fill(cr);
        cairo_arc(cr, tx - 0.7, ty + 0.2, 0.7, 0, 2 * kPi);
        setColour(cr, 0xffffff);
        cairo_fill(cr);
    }
}

Image gunFrame(const Pose& p) {
    Canvas canvas(kGunSize, kGunSize);
    cairo_t* cr = canvas.cr();
    cairo_translate(cr, kCx, kCy);
    cairo_rotate(cr, p.spin);
    cairo_translate(cr, 0, -p.recoil);

    // Foot and head: a soft teal body reaching forward (down) from under the shell.
    double headY = 30;
    cairo_move_to(cr, -15, 4);
    cairo_curve_to(cr, -19, 20, -13, headY + 8, 0, headY + 10);
    cairo_curve_to(cr, 13, headY + 8, 19, 20, 15, 4);
    cairo_close_path(cr);
    cairo_pattern_t* body = cairo_pattern_create_linear(-16, 0, 16, 0);
    Rgba b0 = shellTone(p.sad, 0x3fae90), b1 = shellTone(p.sad, 0x8fe8c8);
    cairo_pattern_add_color_stop_rgb(body, 0, b0.r, b0.g, b0.b);
    cairo_pattern_add_color_stop_rgb(body, 0.4, b1.r, b1.g, b1.b);
    cairo_pattern_add_color_stop_rgb(body, 1, b0.r, b0.g, b0.b);
    cairo_set_source(cr, body);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(body);
    setColour(cr, pal::outline);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Spots on the foot.
    {
        Rgba spot = shellTone(p.sad, 0x2b8a74);
        spot.a = 0.6f;
        setColour(cr, spot);
    }
    for (auto s : {std::pair<double, double>{-8, 18}, {7, 22}, {-3, 27}, {9, 13}}) {
        cairo_arc(cr, s.first, s.second, 1.6, 0, 2 * kPi);
        cairo_fill(cr);
    }
    // Mouth: a lip ring the pearls leave through.
    double lip = 5.5 + 2.0 * p.puff;
    cairo_arc(cr, 0, headY + 8, lip, 0, 2 * kPi);
    setColour(cr, pal::outline);
    cairo_fill(cr);
    cairo_arc(cr, 0, headY + 8, lip - 1.6, 0, 2 * kPi);
    setColour(cr, shellTone(p.sad, 0xff8f7a));
    cairo_fill(cr);
    cairo_arc(cr, 0, headY + 8, lip - 3.6, 0, 2 * kPi);
    setColour(cr, 0x3a1420);
    cairo_fill(cr);

    // Eye stalks.
    double len = 13 * p.stalk;
    double spread = 0.45 + 0.5 * p.droop;
    for (int side : {-1, 1}) {
        double bx = side * 8.0, by = headY - 2;
        double a = kPi / 2 - side * spread;
        double tx = bx + std::cos(a) * len, ty = by + std::sin(a) * len * (1.0 - 0.45 * p.droop);
        eye(cr, bx, by, tx, ty, p);
    }

    // The spiral shell around the socket.
    double r = 31 + 1.2 * p.breathe;
    cairo_arc(cr, 0, -6, r, 0, 2 * kPi);
    cairo_pattern_t* sh = cairo_pattern_create_radial(-10, -16, 4, 0, -6, r);
    Rgba s0 = shellTone(p.sad, 0xffe0b8), s1 = shellTone(p.sad, pal::coralOrange),
         s2 = shellTone(p.sad, 0xc0442f);
    cairo_pattern_add_color_stop_rgb(sh, 0, s0.r, s0.g, s0.b);
    cairo_pattern_add_color_stop_rgb(sh, 0.55, s1.r, s1.g, s1.b);
    cairo_pattern_add_color_stop_rgb(sh, 1, s2.r, s2.g, s2.b);
    cairo_set_source(cr, sh);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(sh);
    setColour(cr, pal::outline);
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
    // Spiral whorl lines winding in towards the socket.
    cairo_set_line_width(cr, 2.0);
    Rgba whorl = shellTone(p.sad, 0x9a3322);
    cairo_set_source_rgba(cr, whorl.r, whorl.g, whorl.b, 0.75);
    for (int i = 0; i <= 120; ++i) {
        double t = i / 120.0;
        double a = -kPi / 2 + t * 2.6 * kPi;
        double rr = r - 3 - t * 9;
        double x = std::cos(a) * rr, y = -6 + std::sin(a) * rr;
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_stroke(cr);
    // Ridges across the whorl.
    cairo_set_line_width(cr, 1.1);
    cairo_set_source_rgba(cr, 1, 0.95, 0.85, 0.45);
    for (int i = 0; i < 18; ++i) {
        double a = i * 2 * kPi / 18 + 0.1;
        cairo_move_to(cr, std::cos(a) * (r - 2), -6 + std::sin(a) * (r - 2));
        cairo_line_to(cr, std::cos(a) * (r - 8), -6 + std::sin(a) * (r - 8));
    }
    cairo_stroke(cr);
    // The socket where the next pearl waits (centre + 8 towards the mouth).
    cairo_arc(cr, 0, 8, 18, 0, 2 * kPi);
    setColour(cr, pal::outline);
    cairo_fill(cr);
    cairo_arc(cr, 0, 8, 16.5, 0, 2 * kPi);
    cairo_pattern_t* sock = cairo_pattern_create_radial(2, 11, 2, 0, 8, 16.5);
    addStop(sock, 0, 0xf9c9b8);
    addStop(sock, 0.7, 0xd77f72);
    addStop(sock, 1, 0x6b2730);
    cairo_set_source(cr, sock);
    cairo_fill(cr);
    cairo_pattern_destroy(sock);
    // Glossy highlight on the shell rim.
    cairo_set_line_width(cr, 2.5);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
    cairo_arc(cr, 0, -6, r - 3.5, 1.05 * kPi, 1.45 * kPi);
    cairo_stroke(cr);
    return canvas.image();
}

}  // namespace

void makeGun(Pack& pack) {
    std::vector<Image> frames;
    // Idle: the shell swells and settles, the stalks bob, one blink.
    for (int f = 0; f < 15; ++f) {
        Pose p;
        double t = f / 15.0;
        p.breathe = std::sin(t * 2 * kPi);
        p.stalk = 1.0 + 0.07 * std::sin(t * 2 * kPi + 0.8);
        p.blink = f == 11 ? 1 : 0;
        frames.push_back(gunFrame(p));
    }
    pack.sprite("data/gun/stop.tga", stackFrames(frames), 15);

    // Shot: a quick kick back with the mouth flaring, then a spring back to rest.
    frames.clear();
    for (int f = 0; f < 19; ++f) {
        Pose p;
        double t = f / 18.0;
        double kick = t < 0.15 ? t / 0.15 : std::exp(-(t - 0.15) * 5.0) * std::cos((t - 0.15) * 9.0);
        p.recoil = 6 * kick;
        p.puff = std::max(0.0, 1.0 - t * 2.0);
        p.stalk = 1.0 - 0.25 * std::max(0.0, kick);
        p.blink = t < 0.2 ? 1 : 0;
        frames.push_back(gunFrame(p));
    }
    pack.sprite("data/gun/shot.tga", stackFrames(frames), 19);

    // Win: a happy full turn with smiling eyes and a little bounce.
    frames.clear();
    for (int f = 0; f < 30; ++f) {
        Pose p;
        double t = f / 30.0;
        p.spin = 2 * kPi * (t - std::sin(2 * kPi * t) / (2 * kPi));  // eases in and out
        p.breathe = std::sin(t * 6 * kPi);
        p.stalk = 1.1 + 0.1 * std::sin(t * 4 * kPi);
        p.happy = true;
        frames.push_back(gunFrame(p));
    }
    pack.sprite("data/gun/win.tga", stackFrames(frames), 30);

    // Lose: stalks sag, eyes close, colours drain.
    frames.clear();
    for (int f = 0; f < 17; ++f) {
        Pose p;
        double t = f / 16.0;
        double e = t * t * (3 - 2 * t);
        p.droop = e;
        p.stalk = 1.0 - 0.35 * e;
        p.blink = t > 0.45 ? 1 : 0;
        p.sad = e;
        p.breathe = -e;
        frames.push_back(gunFrame(p));
    }
    pack.sprite("data/gun/lose.tga", stackFrames(frames), 17);
}
