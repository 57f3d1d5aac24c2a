// The pictures of the screens between levels: the loading screen with its bar, the seven stage pictures
// of Spindle's story, the results' empty sockets, the shop's upgrade rows and the adventure's reef chart
// with its markers, creatures and greeting animation.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "assets.h"
#include "creatures_story.h"
#include "emblems.h"
#include "palette.h"
#include "reef_pieces.h"
#include "text_render.h"

namespace {

constexpr double kPi = 3.14159265358979;
constexpr int kW = 640, kH = 480;

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    cairo_new_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 1.5 * kPi);
    cairo_close_path(cr);
}

// --- Loading screen -------------------------------------------------------------------------------------

Image loadingBack() {
    Canvas c(menuReef());
    cairo_t* cr = c.cr();
    // A darker band where the bar and the prompt sit.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 330, 0, 480);
    addStop(p, 0, pal::waterDeep, 0);
    addStop(p, 0.4, pal::waterDeep, 0.6);
    addStop(p, 1, pal::waterDeep, 0.8);
    cairo_rectangle(cr, 0, 330, kW, 150);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    drawOctopus(cr, 320, 268, 110, 0, 0.2, true);
    Image out = c.image();
    const Image title = titleLogo(96);
    compositeOver(out, title, (kW - title.w) / 2, 40);
    return out;
}

Image barTrough(int w, int h, bool filled) {
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    roundedRect(c.cr(), 1, 2, w - 2, h - 4, (h - 4) / 2.0);
    if (filled) {
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 2, 0, h - 2);
        addStop(p, 0, 0xfff1b8);
        addStop(p, 0.5, pal::gold);
        addStop(p, 1, 0xc77d12);
        cairo_set_source(cr, p);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
    } else {
        setColour(cr, 0x031522, 0.85);
        cairo_fill_preserve(cr);
    }
    setColour(cr, filled ? 0x7a4a0c : 0x7fe3f0, filled ? 1.0 : 0.7);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    return c.image();
}

// --- Stage pictures -------------------------------------------------------------------------------------

struct Scene {
    unsigned top, bottom, sand;
};

void waterAndSand(cairo_t* cr, const Scene& s, Rng& rng, double sandY) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, kH);
    addStop(p, 0, s.top);
    addStop(p, 1, s.bottom);
    cairo_rectangle(cr, 0, 0, kW, kH);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // Light shafts from the surface.
    for (int k = 0; k < 5; ++k) {
        const double x = 60 + k * 130 + rng.range(-30, 30);
        cairo_new_path(cr);
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x + 50, 0);
        cairo_line_to(cr, x + 140, sandY);
        cairo_line_to(cr, x + 60, sandY);
        cairo_close_path(cr);
        setColour(cr, pal::light, 0.06);
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, 0, sandY);
    for (int x = 0; x <= kW; x += 40) cairo_line_to(cr, x, sandY + std::sin(x * 0.02) * 8);
    cairo_line_to(cr, kW, kH);
    cairo_line_to(cr, 0, kH);
    cairo_close_path(cr);
    setColour(cr, s.sand);
    cairo_fill(cr);
    for (int k = 0; k < 12; ++k)
        bubble(cr, rng.range(20, 620), rng.range(20, sandY - 20), rng.range(2, 6), 0.6);
}

// The lower part carries four lines of story text (the last ends at 428), the top the title: darker bands
// keep them readable.
void textBands(cairo_t* cr) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, 72);
    addStop(p, 0, pal::waterDeep, 0.75);
    addStop(p, 1, pal::waterDeep, 0);
    cairo_rectangle(cr, 0, 0, kW, 72);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    roundedRect(cr, 24, 314, 592, 120, 14);
    setColour(cr, pal::waterDeep, 0.72);
    cairo_fill_preserve(cr);
    setColour(cr, pal::gold, 0.55);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void coralsAlong(cairo_t* cr, Rng& rng, double y, const Rgba& water, float haze) {
    const unsigned colours[4] = {pal::coral, pal::coralOrange, 0xf47cc3, 0x8c52d9};
    for (int k = 0; k < 7; ++k) {
        const double x = 20 + k * 100 + rng.range(-20, 20);
        const Tone t = toneOf(colours[k % 4], haze, water);
        if (k % 3 == 0)
            seaFan(cr, rng, x, y, rng.range(50, 80), t);
        else if (k % 3 == 1)
            branchCoral(cr, rng, x, y, rng.range(50, 80), t, 3, 0.6);
        else
            brainCoral(cr, rng, x, y, 28, 18, t);
    }
}

// A pearl with the soft glow of the deep around it.
void glowingPearl(cairo_t* cr, double x, double y, double r, unsigned colour) {
    for (int k = 4; k >= 1; --k) {
        cairo_new_path(cr);
        cairo_arc(cr, x, y, r * (1 + 0.5 * k), 0, 2 * kPi);
        setColour(cr, colour, 0.1);
        cairo_fill(cr);
    }
    drawPearlDot(cr, x, y, r, colour);
}

// A gold star as the game's stars look, with a white glint.
void goldStar(cairo_t* cr, double x, double y, double r, double rotation) {
    starPath(cr, x, y, r, r * 0.45, rotation);
    cairo_pattern_t* p = cairo_pattern_create_radial(x - r * 0.3, y - r * 0.3, 1, x, y, r);
    addStop(p, 0, 0xfff1b8);
    addStop(p, 1, 0xf0a81c);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    setColour(cr, 0x7a4a0c);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

// Pearls bursting apart from a point: the chain breaking, with sparkles.
void burstingPearls(cairo_t* cr, double x, double y, double reach) {
    for (int k = 0; k < 7; ++k) {
        const double a = -kPi * 0.95 + k * kPi * 0.9 / 6, d = reach * (0.6 + 0.12 * (k % 3));
        const double px = x + std::cos(a) * d, py = y + std::sin(a) * d;
        cairo_new_path(cr);
        cairo_move_to(cr, x + std::cos(a) * d * 0.35, y + std::sin(a) * d * 0.35);
        cairo_line_to(cr, x + std::cos(a) * d * 0.75, y + std::sin(a) * d * 0.75);
        setColour(cr, 0xffffff, 0.5);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        drawPearlDot(cr, px, py, 8, pal::pearl[size_t(k)]);
    }
    for (int k = 0; k < 3; ++k) {
        starPath(cr, x + (k - 1) * 14, y - 6 - (k % 2) * 10, 6, 2, 0.3 * k);
        setColour(cr, 0xffffff, 0.9);
        cairo_fill(cr);
    }
}

// The sunken ship: a broken hull with planks, portholes, a hole in its side and a snapped mast.
void wreck(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 290, 306);
    cairo_curve_to(cr, 300, 250, 320, 226, 350, 216);
    cairo_line_to(cr, 590, 196);
    cairo_curve_to(cr, 612, 230, 620, 270, 626, 306);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 200, 0, 306);
    addStop(p, 0, 0x6a4a2e);
    addStop(p, 1, 0x3a2818);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    setColour(cr, 0x1e140b);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Planks along the hull, and a hole stove in near the bow.
    for (int k = 1; k < 5; ++k) {
        cairo_new_path(cr);
        cairo_move_to(cr, 300 + k * 6, 306 - k * 20);
        cairo_curve_to(cr, 400, 290 - k * 20, 520, 285 - k * 21, 612, 300 - k * 21);
        setColour(cr, 0x2a1c10, 0.8);
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, 540, 258);
    cairo_line_to(cr, 556, 244);
    cairo_line_to(cr, 572, 262);
    cairo_line_to(cr, 562, 282);
    cairo_line_to(cr, 544, 276);
    cairo_close_path(cr);
    setColour(cr, 0x0b1a24);
    cairo_fill(cr);
    for (int k = 0; k < 3; ++k) {
        cairo_new_path(cr);
        cairo_arc(cr, 390 + k * 52, 252 - k * 2, 10, 0, 2 * kPi);
        setColour(cr, 0x0b1a24);
        cairo_fill_preserve(cr);
        setColour(cr, 0xb98a3a);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    // The mast, snapped, with a rag of sail still on its yard.
    strokeLine(cr, 470, 206, 492, 70, 0x3a2a1a, 8);
    strokeLine(cr, 486, 110, 446, 100, 0x3a2a1a, 5);
    cairo_new_path(cr);
    cairo_move_to(cr, 448, 102);
    cairo_curve_to(cr, 456, 130, 470, 150, 480, 150);
    cairo_line_to(cr, 484, 112);
    cairo_close_path(cr);
    setColour(cr, 0xcdbf9a, 0.75);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 492, 70);
    cairo_line_to(cr, 484, 62);
    cairo_line_to(cr, 498, 58);
    setColour(cr, 0x3a2a1a);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
}

// Something far off in the water: drawn by `draw`, then laid over the scene faint, as the haze shows it.
template <class Draw>
void faraway(cairo_t* cr, double opacity, Draw&& draw) {
    cairo_push_group(cr);
    draw();
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, opacity);
}

// The walls of the deep trench, with corals that glow in the dark.
void trenchWalls(cairo_t* cr, Rng& rng) {
    for (int side = 0; side < 2; ++side) {
        cairo_new_path(cr);
        const double edge = side == 0 ? 0 : kW;
        cairo_move_to(cr, edge, 0);
        for (int y = 0; y <= 310; y += 20) {
            const double x = 70 + 30 * std::sin(y * 0.05 + side * 2) + rng.range(-8, 8) + y * 0.12;
            cairo_line_to(cr, side == 0 ? x : kW - x, y);
        }
        cairo_line_to(cr, edge, 310);
        cairo_close_path(cr);
        setColour(cr, 0x0a1a2c);
        cairo_fill_preserve(cr);
        setColour(cr, 0x1e3a55);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        for (int k = 0; k < 7; ++k) {
            const double y = 40 + k * 38 + rng.range(-8, 8), x = rng.range(18, 60) + y * 0.1;
            glowingPearl(cr, side == 0 ? x : kW - x, y, rng.range(2.5, 4.5), k % 2 ? 0x7fe3f0 : 0xf47cc3);
        }
    }
}

Image stagePicture(int n) {
    static const Scene kScenes[7] = {{0x2a8cb0, 0x0b4f6c, pal::sand}, {0x35a6b8, 0x0e5e70, 0xefd9a6},
                                     {0x2d8a6c, 0x0c3f3a, 0xcdb98a},  {0x1f5f86, 0x07283f, 0xb9a27a},
                                     {0x123e6b, 0x030d1f, 0x8a7a62},  {0x1c3f6e, 0x08162c, 0xcab78e},
                                     {0x4aa9c9, 0x0f5a78, pal::sand}};
    Canvas c(kW, kH);
    cairo_t* cr = c.cr();
    Rng rng(0x5a6e0u + unsigned(n) * 977u);
    const Scene& s = kScenes[n];
    const double sandY = 300;
    waterAndSand(cr, s, rng, sandY);
    const Rgba water = hexColour(s.bottom);
    switch (n) {
        case 0:  // setting out: the empty shell behind, pearls drifting away on the current
            coralsAlong(cr, rng, sandY + 4, water, 0.45f);
            drawGiantShell(cr, 130, 215, 160, 0);
            for (int k = 0; k < 8; ++k)
                drawPearlDot(cr, 330 + k * 36 + rng.range(-6, 6), 110 - k * 6 + rng.range(-14, 14), 8,
                             pal::pearl[size_t(k)]);
            drawOctopus(cr, 380, 222, 120, 0, 0.0, true, 0);
            break;
        case 1:  // the coral gardens: the first pearls in the satchel, stars earned, the crab in his new
                 // shell
            // Far off, the kelp forest he has heard of, something shining in it.
            faraway(cr, 0.35, [&] {
                for (int k = 0; k < 6; ++k)
                    kelp(cr, rng, 470 + k * 26, sandY - 6, rng.range(90, 140), rng.range(-0.2, 0.2),
                         kelpTone(0.6f), 0.8);
                for (int k = 0; k < 4; ++k) {
                    starPath(cr, 490 + k * 34, 215 + (k % 2) * 24, 6, 1.6, 0.2 * k);
                    setColour(cr, 0xffffff);
                    cairo_fill(cr);
                }
            });
            coralsAlong(cr, rng, sandY + 4, water, 0.1f);
            drawCrab(cr, 470, 262, 110, 0.25);
            drawOctopus(cr, 250, 210, 120, 0, 0.3, true, 4);
            goldStar(cr, 150, 100, 16, 0.1);
            goldStar(cr, 190, 72, 12, -0.2);
            goldStar(cr, 330, 86, 14, 0.3);
            break;
        case 2: {  // the kelp forest, the broken chains' pearls, a shoal of silver fish, a heavy satchel
            // Down the current, far away, the sunken wreck they speak of.
            faraway(cr, 0.4, [&] {
                cairo_save(cr);
                cairo_translate(cr, 330, 150);
                cairo_scale(cr, 0.42, 0.42);
                wreck(cr);
                cairo_restore(cr);
            });
            for (int k = 0; k < 4; ++k) {
                cairo_new_path(cr);
                cairo_move_to(cr, 260 + k * 20, 70 + k * 40);
                cairo_curve_to(cr, 360, 50 + k * 44, 440, 110 + k * 30, 560, 240 + k * 6);
                setColour(cr, pal::light, 0.12);
                cairo_set_line_width(cr, 3);
                cairo_stroke(cr);
            }
            for (int k = 0; k < 9; ++k)
                kelp(cr, rng, 30 + k * 72 + rng.range(-15, 15), sandY + 10, rng.range(180, 280),
                     rng.range(-0.2, 0.2), kelpTone(0.2f), 1.5);
            for (int k = 0; k < 5; ++k)
                drawPearlDot(cr, 60 + k * 23 + (k % 2) * 6, 290 - (k % 3) * 5, 7, pal::pearl[size_t(k + 1)]);
            for (int k = 0; k < 7; ++k)
                drawStoryFish(cr, 400 + (k % 4) * 45 + (k / 4) * 20, 110 + (k % 3) * 38 + (k / 4) * 18, 44,
                              k * 0.13, 0xaebdca, -1);
            drawOctopus(cr, 220, 210, 120, 0, 0.6, true, 8);
            break;
        }
        case 3:  // the old wreck as the last chain bursts, and the seahorse bowing towards the deep
            // Where she points, the deep blue, and the shark of the trench far off in it.
            {
                cairo_pattern_t* deep = cairo_pattern_create_linear(400, 0, kW, 0);
                addStop(deep, 0, 0x030d1f, 0);
                addStop(deep, 1, 0x030d1f, 0.45);
                cairo_rectangle(cr, 400, 0, kW - 400, sandY);
                cairo_set_source(cr, deep);
                cairo_fill(cr);
                cairo_pattern_destroy(deep);
            }
            faraway(cr, 0.25, [&] { drawShark(cr, 590, 62, 90, 0.3, -1, true); });
            wreck(cr);
            burstingPearls(cr, 392, 188, 60);
            cairo_save(cr);
            cairo_translate(cr, 560, 130);
            cairo_rotate(cr, 0.4);
            drawSeahorse(cr, 0, 0, 120, 0.2);
            cairo_restore(cr);
            drawOctopus(cr, 180, 210, 120, 0, 0.1, true, 8);
            break;
        case 4:  // the deep trench glowing with the last pearls; the grumpy old shark swims off
            for (int k = 0; k < 30; ++k) {
                cairo_new_path(cr);
                cairo_arc(cr, rng.range(0, kW), rng.range(80, 300), rng.range(1, 3), 0, 2 * kPi);
                setColour(cr, pal::lightCyan, rng.range(0.3, 0.8));
                cairo_fill(cr);
            }
            trenchWalls(cr, rng);
            // The crack in the floor where the pearls lie.
            ellipsePath(cr, 430, 304, 110, 19.8);
            setColour(cr, 0x030d1f);
            cairo_fill(cr);
            drawShark(cr, 480, 100, 200, 0.1, 1, true);
            for (int k = 0; k < 5; ++k)
                glowingPearl(cr, 350 + k * 34, 296 - (k % 2) * 5, 8, pal::pearl[size_t(k + 2)]);
            // Gathered up one by one: one rides in a curled tentacle.
            glowingPearl(cr, 304, 266, 7, pal::pearl[1]);
            drawOctopus(cr, 240, 210, 120, 0, 0.8, true, 8);
            break;
        case 5:  // resting in the sand: a gentle game over
            for (int k = 0; k < 40; ++k) {
                cairo_new_path(cr);
                cairo_arc(cr, rng.range(0, kW), rng.range(0, 200), rng.range(0.8, 2), 0, 2 * kPi);
                setColour(cr, 0xffffff, rng.range(0.2, 0.6));
                cairo_fill(cr);
            }
            coralsAlong(cr, rng, sandY + 4, water, 0.5f);
            // The chain that reached the shell, still waiting there.
            drawGiantShell(cr, 540, 266, 90, 0);
            for (int k = 0; k < 7; ++k)
                drawPearlDot(cr, 400 + k * 17, 290 - k * 3, 8, pal::pearl[size_t((k * 5) % 6)]);
            drawOctopus(cr, 290, 250, 120, 1, 0.0, false);
            for (int k = 0; k < 3; ++k) bubble(cr, 380 + k * 18, 180 - k * 34, 6 + k * 3, 0.8);
            break;
        default:  // home at last: the shell full of pearls and every friend met on the way
            coralsAlong(cr, rng, sandY + 4, water, 0.2f);
            // Bubbles bursting like fireworks over the shell.
            for (int k = 0; k < 3; ++k) {
                const double fx = 200 + k * 120, fy = 70 + (k % 2) * 30;
                for (int j = 0; j < 10; ++j) {
                    const double a = j * 2 * kPi / 10 + k;
                    bubble(cr, fx + std::cos(a) * 34, fy + std::sin(a) * 30, 4 + (j % 3), 0.8);
                }
            }
            drawGiantShell(cr, 320, 232, 200, 12);
            drawOctopus(cr, 320, 110, 100, 0, 0.5, false);
            drawCrab(cr, 110, 262, 84, 0.25);
            drawStoryFish(cr, 130, 140, 50, 0.3, 0xaebdca, 1);
            drawStoryFish(cr, 170, 175, 40, 0.7, 0xf5d03b, 1);
            drawSeahorse(cr, 540, 220, 100, 0.5);
            drawShark(cr, 520, 80, 150, 0.3, -1);
            break;
    }
    textBands(cr);
    Image out = c.image();
    for (Rgba& p : out.px) p.a = 1;
    return out;
}

// --- Level results -------------------------------------------------------------------------------------

Image socket(int size) {
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    cairo_arc(cr, size / 2.0, size / 2.0, size / 2.0 - 3, 0, 2 * kPi);
    setColour(cr, 0x021b2b, 0.6);
    cairo_fill_preserve(cr);
    setColour(cr, pal::lightCyan, 0.5);
    cairo_set_line_width(cr, 2);
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_stroke(cr);
    return c.image();
}

// --- Shop ----------------------------------------------------------------------------------------------

// A bonus kind's emblem on a round shell plate; greyed when the row is not offered yet.
Image upgradeIcon(Emblem kind, bool grey) {
    const int size = 48;
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    cairo_arc(cr, 24, 24, 21, 0, 2 * kPi);
    cairo_pattern_t* p = cairo_pattern_create_radial(17, 15, 2, 24, 24, 24);
    addStop(p, 0, grey ? 0x8a97a3 : 0x7fe3f0);
    addStop(p, 1, grey ? 0x3b4652 : 0x0b4f6c);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    setColour(cr, grey ? 0x59636e : pal::gold);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    Image out = c.image();
    Image mark = emblemImage(kind, 0);
    if (grey)
        for (Rgba& q : mark.px) q = withAlpha(mix(q, hexColour(0x9aa4ad), 0.5f), q.a * 0.7f);
    compositeOver(out, mark, 8, 8);
    return out;
}

enum class StarLook { Grey, Waiting, Bought, Next };

Image starPicture(int size, StarLook look) {
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    starPath(cr, size / 2.0, size / 2.0 + 1, size * 0.48, size * 0.22, 0);
    unsigned fill = 0x2a4a5e, light = 0x5f8aa3, edge = 0x0b2232;
    if (look == StarLook::Grey) fill = 0x3b4248, light = 0x5c656c, edge = 0x1f2428;
    if (look == StarLook::Bought) fill = 0xf0a81c, light = 0xfff1b8, edge = 0x7a4a0c;
    if (look == StarLook::Next) fill = 0x3f7390, light = 0xffe08a, edge = pal::gold;
    cairo_pattern_t* p =
        cairo_pattern_create_radial(size * 0.4, size * 0.35, 1, size / 2.0, size / 2.0, size * 0.5);
    addStop(p, 0, light);
    addStop(p, 1, fill);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    setColour(cr, edge);
    cairo_set_line_width(cr, look == StarLook::Next ? 2.5 : 2);
    cairo_stroke(cr);
    return c.image();
}

// Round shell buttons: a plus to buy, a curled arrow to take back.
Image roundButton(int w, int h, int look, bool undo) {
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    const double r = h / 2.0 - 2;
    roundedRect(cr, 2, 2, w - 4, h - 4, r);
    const unsigned top[4] = {0x59636e, 0x2e9fbf, 0x56d2ea, 0x1d7f99};
    const unsigned bottom[4] = {0x2c3239, 0x0b4f6c, 0x1a8fb0, 0x083c52};
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    addStop(p, 0, top[look]);
    addStop(p, 1, bottom[look]);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    setColour(cr, look == 0 ? 0x6b747c : look == 2 ? 0xfff1b8 : pal::gold);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    const double cx = w / 2.0, cy = h / 2.0 + (look == 3 ? 1 : 0);
    setColour(cr, look == 0 ? 0x9aa4ad : 0xffffff);
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_new_path(cr);
    if (undo) {
        cairo_arc(cr, cx, cy, h * 0.24, kPi * 0.1, kPi * 1.6);
        cairo_stroke(cr);
        cairo_new_path(cr);
        const double ax = cx + std::cos(kPi * 1.6) * h * 0.24, ay = cy + std::sin(kPi * 1.6) * h * 0.24;
        cairo_move_to(cr, ax + 7, ay - 2);
        cairo_line_to(cr, ax, ay);
        cairo_line_to(cr, ax + 2, ay + 7);
        cairo_stroke(cr);
    } else {
        cairo_move_to(cr, cx - h * 0.25, cy);
        cairo_line_to(cr, cx + h * 0.25, cy);
        cairo_move_to(cr, cx, cy - h * 0.25);
        cairo_line_to(cr, cx, cy + h * 0.25);
        cairo_stroke(cr);
    }
    return c.image();
}

// Seven frames of a soft golden halo swelling and fading, for additive drawing.
Image starGlow(int size) {
    std::vector<Image> frames;
    for (int f = 0; f < 7; ++f) {
        const float k = 0.5f + 0.5f * std::sin(f / 7.0f * 2 * float(kPi));
        Image img(size, size);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const float dx = (x + 0.5f) / size * 2 - 1, dy = (y + 0.5f) / size * 2 - 1;
                const float d = std::sqrt(dx * dx + dy * dy);
                const float a = clamp01(1 - d) * (0.45f + 0.45f * k);
                img.at(x, y) = a > 0.01f ? Rgba{1.0f, 0.82f, 0.4f, a} : Rgba{};
            }
        frames.push_back(img);
    }
    Image out = stackFrames(frames);
    premultiplyForAdd(out);
    return out;
}

// A star bought during this visit: bright gold with a little sparkle.
Image newStarPicture(int size) {
    Image star = starPicture(size, StarLook::Bought);
    Canvas c(star);
    cairo_t* cr = c.cr();
    starPath(cr, size * 0.78, size * 0.2, size * 0.16, size * 0.04, 0);
    setColour(cr, 0xffffff);
    cairo_fill(cr);
    return c.image();
}

Image shopBack() {
    Image reef = menuReef();
    Canvas c(reef);
    cairo_t* cr = c.cr();
    cairo_rectangle(cr, 0, 0, kW, kH);
    setColour(cr, pal::waterDeep, 0.5);
    cairo_fill(cr);
    Rng rng(0x5409u);
    for (int k = 0; k < 16; ++k)
        drawPearlDot(cr, rng.range(10, 630), rng.range(440, 475), rng.range(4, 8), pal::pearl[size_t(k % 8)]);
    Image out = c.image();
    for (Rgba& p : out.px) p.a = 1;
    return out;
}

Image starPlate(int w, int h) {
    Canvas c(w, h);
    roundedRect(c.cr(), 2, 2, w - 4, h - 4, h / 2.0 - 2);
    setColour(c.cr(), pal::waterDeep, 0.85);
    cairo_fill_preserve(c.cr());
    setColour(c.cr(), pal::gold);
    cairo_set_line_width(c.cr(), 2);
    cairo_stroke(c.cr());
    return c.image();
}

// --- Adventure map -------------------------------------------------------------------------------------

std::vector<std::pair<double, double>> readSpots() {
    std::vector<std::pair<double, double>> spots;
    std::ifstream in(std::string(MKDATA_SOURCE_DATA) + "/maps/maps.p");
    int count = 0;
    if (!(in >> count)) return spots;
    for (int i = 0; i < count && i < 40; ++i) {
        double x, y;
        if (!(in >> x >> y)) break;
        spots.push_back({x, 480 - y});
    }
    return spots;
}

// A reef chart seen from above: four regions in their own colours, the dotted pearl path through the level
// spots, and the giant shell at its end.
Image mapPicture(const std::vector<std::pair<double, double>>& spots) {
    Canvas c(kW, kH);
    cairo_t* cr = c.cr();
    Rng rng(0x3a9u);
    cairo_rectangle(cr, 0, 0, kW, kH);
    setColour(cr, 0x1a6f8e);
    cairo_fill(cr);
    // Four regions: coral gardens, kelp forest, the wreck's shallows, the deep trench.
    struct Region {
        double x, y, r;
        unsigned colour;
    };
    const Region regions[4] = {{150, 340, 190, 0xe8c9a0},
                               {170, 110, 170, 0x7fae7a},
                               {480, 100, 175, 0xd9c79a},
                               {490, 300, 170, 0x22506e}};
    for (const Region& g : regions)
        for (int k = 0; k < 14; ++k) {
            const double a = rng.range(0, 2 * kPi), d = rng.range(0, g.r * 0.6);
            cairo_new_path(cr);
            cairo_arc(cr, g.x + std::cos(a) * d, g.y + std::sin(a) * d * 0.8, g.r * rng.range(0.35, 0.55), 0,
                      2 * kPi);
            setColour(cr, g.colour, 0.35);
            cairo_fill(cr);
        }
    // Region details seen from above.
    for (int k = 0; k < 26; ++k) {
        cairo_new_path(cr);
        cairo_arc(cr, rng.range(20, 300), rng.range(250, 460), rng.range(4, 10), 0, 2 * kPi);
        setColour(cr, k % 2 ? pal::coral : 0xf47cc3, 0.55);
        cairo_fill(cr);
    }
    for (int k = 0; k < 30; ++k) {
        const double x = rng.range(30, 300), y = rng.range(30, 200);
        cairo_new_path(cr);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + 6, y - 8, x - 4, y - 16, x + 3, y - 24);
        setColour(cr, 0x2f7a3a, 0.6);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, 520, 150);
    cairo_line_to(cr, 600, 175);
    cairo_line_to(cr, 590, 200);
    cairo_line_to(cr, 510, 176);
    cairo_close_path(cr);
    setColour(cr, 0x5a4028, 0.8);
    cairo_fill(cr);
    cairo_pattern_t* trench = cairo_pattern_create_radial(500, 300, 10, 500, 300, 140);
    addStop(trench, 0, 0x020d18, 0.8);
    addStop(trench, 1, 0x020d18, 0);
    cairo_arc(cr, 500, 300, 140, 0, 2 * kPi);
    cairo_set_source(cr, trench);
    cairo_fill(cr);
    cairo_pattern_destroy(trench);
    // The dotted path of small pearls between the spots.
    for (size_t i = 1; i < spots.size(); ++i) {
        const double x0 = spots[i - 1].first, y0 = spots[i - 1].second, x1 = spots[i].first,
                     y1 = spots[i].second;
        const double len = std::hypot(x1 - x0, y1 - y0);
        const int dots = std::max(1, int(len / 11));
        for (int d = 1; d < dots; ++d) {
            const double t = double(d) / dots;
            drawPearlDot(cr, x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, 2.6, 0xeef2f5);
        }
    }
    for (const auto& s : spots) {
        cairo_new_path(cr);
        cairo_arc(cr, s.first, s.second, 9, 0, 2 * kPi);
        setColour(cr, pal::waterDeep, 0.55);
        cairo_fill_preserve(cr);
        setColour(cr, 0xfff8e8, 0.8);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    if (!spots.empty()) drawGiantShell(cr, spots.back().first - 70, spots.back().second + 50, 70, 0);
    // A chart's border.
    cairo_rectangle(cr, 4, 4, kW - 8, kH - 8);
    setColour(cr, 0x5a4028);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    cairo_rectangle(cr, 10, 10, kW - 20, kH - 20);
    setColour(cr, pal::gold, 0.7);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // The regions' names are captions of the map's layout, so they speak the player's language.
    Image out = c.image();
    for (Rgba& p : out.px) p.a = 1;
    return out;
}

Image marker(int size, bool next) {
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    if (next) {
        cairo_arc(cr, size / 2.0, size / 2.0, size / 2.0 - 2, 0, 2 * kPi);
        setColour(cr, pal::gold);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    drawPearlDot(cr, size / 2.0, size / 2.0, next ? size * 0.3 : size * 0.42, next ? pal::gold : 0xeef2f5);
    return c.image();
}

template <typename Draw>
Image strip(int w, int h, int frames, Draw draw) {
    std::vector<Image> out;
    for (int f = 0; f < frames; ++f) {
        Canvas c(w, h);
        draw(c.cr(), double(f) / frames);
        out.push_back(c.image());
    }
    Image img = stackFrames(out);
    bleedColour(img);
    return img;
}

}  // namespace

void makeStageArt(Pack& pack) {
    pack.jpeg("data/menu/loading.jpg", loadingBack());
    pack.sprite("data/menu/load_empty.tga", barTrough(340, 24, false), 1, true);
    pack.sprite("data/menu/load_fill.tga", barTrough(340, 24, true), 1, true);
    Image knob(24, 24);
    {
        Canvas c(24, 24);
        drawPearlDot(c.cr(), 12, 12, 10, 0xeef2f5);
        knob = c.image();
    }
    pack.sprite("data/menu/load_knob.tga", knob, 1, true);
    for (int n = 0; n < 7; ++n) pack.jpeg("data/stage/stage" + std::to_string(n) + ".jpg", stagePicture(n));

    pack.sprite("data/results/socket.tga", socket(32), 1, true);

    pack.jpeg("data/menuupgrade/shopback.jpg", shopBack());
    const std::pair<const char*, Emblem> icons[5] = {{"rocket", Emblem::Rocket},
                                                     {"quake", Emblem::Quake},
                                                     {"stop", Emblem::Pause},
                                                     {"bomb", Emblem::Bomb},
                                                     {"back", Emblem::Back}};
    for (const auto& [name, kind] : icons) {
        pack.sprite(std::string("data/menuupgrade/") + name + ".tga", upgradeIcon(kind, false), 1, true);
        pack.sprite(std::string("data/menuupgrade/") + name + "_i.tga", upgradeIcon(kind, true), 1, true);
    }
    pack.sprite("data/menuupgrade/star_i.tga", starPicture(36, StarLook::Grey), 1, true);
    pack.sprite("data/menuupgrade/star_n.tga", starPicture(36, StarLook::Waiting), 1, true);
    pack.sprite("data/menuupgrade/star_a.tga", starPicture(36, StarLook::Bought), 1, true);
    pack.sprite("data/menuupgrade/star_p.tga", starPicture(36, StarLook::Next), 1, true);
    const char* looks[4] = {"i", "n", "a", "p"};
    for (int l = 0; l < 4; ++l) {
        pack.sprite(std::string("data/menuupgrade/apply_") + looks[l] + ".tga", roundButton(56, 40, l, false),
                    1, true);
        if (l > 0)
            pack.sprite(std::string("data/menuupgrade/refresh_") + looks[l] + ".tga",
                        roundButton(40, 40, l, true), 1, true);
    }
    pack.sprite("data/menuupgrade/starglow.tga", starGlow(64), 7, true);
    pack.markAdditive();
    pack.sprite("data/menuupgrade/star1tr.tga", newStarPicture(36), 1, true);
    pack.sprite("data/menuupgrade/podl_star.tga", starPlate(180, 44), 1, true);
    pack.sprite("data/menuupgrade/small_star.tga", starPicture(30, StarLook::Bought), 1, true);

    const auto spots = readSpots();
    pack.jpeg("data/maps/map.jpg", mapPicture(spots));
    pack.sprite("data/maps/point.tga", marker(18, false), 1, true);
    pack.sprite("data/maps/point_a.tga", marker(28, true), 1, true);
    pack.sprite("data/maps/crab.tga",
                strip(56, 44, 8, [](cairo_t* cr, double t) { drawCrab(cr, 26, 27, 38, t); }), 8, true);
    pack.sprite("data/maps/fish.tga",
                strip(64, 40, 8,
                      [](cairo_t* cr, double t) {
                          drawStoryFish(cr, 22, 16, 26, t, 0xbfd8e6, 1);
                          drawStoryFish(cr, 44, 26, 22, t + 0.3, 0xf5d03b, 1);
                      }),
                8, true);
    pack.sprite("data/maps/seahorse.tga",
                strip(40, 56, 8, [](cairo_t* cr, double t) { drawSeahorse(cr, 18, 30, 46, t); }), 8, true);
    pack.sprite("data/maps/shark.tga",
                strip(88, 44, 8, [](cairo_t* cr, double t) { drawShark(cr, 44, 24, 76, t, -1); }), 8, true);
    // Spindle rises from the sand, waves and swims off up the chart: 30 frames played once. The last
    // frames are empty sand, so nothing stays to mark a place the player may have left long ago.
    pack.sprite("data/maps/formap.tga",
                strip(100, 100, 30,
                      [](cairo_t* cr, double t) {
                          const double rise = std::min(1.0, t / 0.3);
                          const double leave = t > 0.6 ? std::min(1.0, (t - 0.6) / 0.3) : 0.0;
                          if (leave >= 1.0) return;
                          const double y = 110 - rise * 62 - leave * 100;
                          cairo_push_group(cr);
                          drawOctopus(cr, 50, y, 60, 0, t * 3, t > 0.3);
                          if (t > 0.1 && t < 0.6) bubble(cr, 70, y - 34 - t * 20, 4, 0.7);
                          cairo_pop_group_to_source(cr);
                          cairo_paint_with_alpha(cr, 1.0 - leave);
                      }),
                30, true);
}
