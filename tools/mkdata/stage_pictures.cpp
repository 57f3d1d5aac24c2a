// The seven stage pictures of Spindle's story: the opening, the end of each of the four reefs, a lost
// game and the homecoming, each a scene of the water, the sand and the creatures the words name.
#include "stage_pictures.h"

#include <cmath>

#include "assets.h"
#include "creatures_story.h"
#include "emblems.h"
#include "palette.h"
#include "reef_pieces.h"

namespace {

constexpr double kPi = 3.14159265358979;
constexpr int kW = 640, kH = 480;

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

}  // namespace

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
