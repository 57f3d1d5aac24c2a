// The menus' own pictures: the "Spindrel!" title in rounded gold letters with a pearl for the dot of the i,
// the four mode buttons as soap bubbles carrying the mode's emblem, wobbling reef ornaments, the shell
// plate under the best score, the player list's row markers, and the dimmed reef behind dialogs and help.
#include <algorithm>
#include <cmath>
#include <vector>

#include "assets.h"
#include "palette.h"
#include "reef_pieces.h"
#include "shading.h"
#include "text_render.h"

namespace {

constexpr double kPi = 3.14159265358979;

// A white pearl with a pink sheen, lit like the game's pearls.
Image pearl(int size) {
    const float r = size * 0.5f - 0.5f;
    return renderSphere(size, size, size * 0.5f, size * 0.5f, r, [](Vec3 n, float, float) {
        Rgba base = mix(hexColour(0xf7f3ee), hexColour(pal::shellPink), clamp01(0.35f - n.y * 0.4f));
        return shadeSphere(base, n, 0.85f, 0.9f, 0.35f);
    });
}

// The letters' mask with the dot of the i removed; dotX/dotY/dotSize say where the dot was.
Image titleMask(float px, float& dotX, float& dotY, float& dotSize) {
    Image mask = textMask("Spindrel!", px);
    const int from = textMask("Sp", px).w + 1, to = std::min(mask.w, textMask("Spi", px).w + 1);
    // Down the i's columns: ink (the dot), then a gap, then the stem. Everything above the gap goes.
    int y = 0;
    auto rowInk = [&](int row) {
        for (int x = from; x < to; ++x)
            if (mask.at(x, row).a > 0.05f) return true;
        return false;
    };
    while (y < mask.h && !rowInk(y)) ++y;
    const int dotTop = y;
    while (y < mask.h && rowInk(y)) ++y;
    const int dotBottom = y;
    dotX = 0;
    int inkCols = 0;
    for (int x = from; x < to; ++x)
        for (int row = dotTop; row < dotBottom; ++row)
            if (mask.at(x, row).a > 0.5f) {
                dotX += x;
                ++inkCols;
                break;
            }
    dotX = inkCols ? dotX / inkCols : (from + to) * 0.5f;
    dotY = (dotTop + dotBottom) * 0.5f;
    dotSize = float(dotBottom - dotTop);
    for (int row = 0; row < dotBottom + 1 && row < mask.h; ++row)
        for (int x = from; x < to; ++x) mask.at(x, row).a = 0;
    return mask;
}

// Gold letters: a deep outline, then a fill running from pale gold at the top to amber, with a soft
// highlight band across the upper half so the strokes look rounded.
Image logo(float px) {
    float dotX, dotY, dotSize;
    Image mask = titleMask(px, dotX, dotY, dotSize);
    const int pad = 10;
    Image out = outlinedMark(mask, hexColour(pal::gold), hexColour(0x5a3303, 0.95f), 4.0f, pad);
    Image inner = blurred(mask, 2);
    for (int y = 0; y < mask.h; ++y)
        for (int x = 0; x < mask.w; ++x) {
            const float a = mask.at(x, y).a;
            if (a <= 0) continue;
            const float t = float(y) / mask.h;
            Rgba c = t < 0.5f ? mix(hexColour(0xfff1b8), hexColour(pal::gold), t / 0.5f)
                              : mix(hexColour(pal::gold), hexColour(0xd9860f), (t - 0.5f) / 0.5f);
            // Rounded strokes: darker where the blurred mask thins out towards the letter edges.
            c = scaled(c, 0.72f + 0.28f * inner.at(x, y).a);
            const float shine = std::exp(-std::pow((t - 0.28f) / 0.09f, 2.0f)) * 0.45f;
            c = mix(c, hexColour(0xffffff), shine);
            Rgba& o = out.at(x + pad, y + pad);
            o = mix(o, withAlpha(c, o.a), a);
        }
    const int ps = std::max(16, int(dotSize * 2.1f));
    compositeOver(out, pearl(ps), int(dotX + pad - ps * 0.5f), int(dotY + pad - ps * 0.6f));
    bleedColour(out);
    return out;
}

Image scaledImage(const Image& src, float k) {
    Image out(int(src.w * k + 0.5f), int(src.h * k + 0.5f));
    compositeTransformed(out, src, out.w * 0.5f, out.h * 0.5f, k, k, 0);
    bleedColour(out);
    return out;
}

enum BubbleState { Normal, Active, Press };

// The mode emblems, white with a dark outline, drawn centred at (cx, cy) in a box of `size`.
void emblem(cairo_t* cr, int mode, double cx, double cy, double size) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_new_path(cr);
    switch (mode) {
        case 0: {  // adventure: a compass star
            for (int i = 0; i < 8; ++i) {
                const double a = i * kPi / 4 - kPi / 2, r = i % 2 ? size * 0.22 : size * 0.5;
                const double a1 = a + kPi / 8;
                if (i == 0)
                    cairo_move_to(cr, r * std::cos(a), r * std::sin(a));
                else
                    cairo_line_to(cr, r * std::cos(a), r * std::sin(a));
                cairo_line_to(cr, size * 0.12 * std::cos(a1), size * 0.12 * std::sin(a1));
            }
            cairo_close_path(cr);
            break;
        }
        case 1:  // puzzle: three pearls in a triangle
            for (int i = 0; i < 3; ++i) {
                const double a = -kPi / 2 + i * 2 * kPi / 3;
                cairo_new_sub_path(cr);
                cairo_arc(cr, size * 0.27 * std::cos(a), size * 0.27 * std::sin(a), size * 0.2, 0, 2 * kPi);
            }
            break;
        case 2:  // strategy: an hourglass
            cairo_move_to(cr, -size * 0.32, -size * 0.45);
            cairo_line_to(cr, size * 0.32, -size * 0.45);
            cairo_line_to(cr, size * 0.06, 0);
            cairo_line_to(cr, size * 0.32, size * 0.45);
            cairo_line_to(cr, -size * 0.32, size * 0.45);
            cairo_line_to(cr, -size * 0.06, 0);
            cairo_close_path(cr);
            break;
        default:  // endless: a loop without end
            cairo_set_line_width(cr, size * 0.14);
            cairo_move_to(cr, 0, 0);
            cairo_curve_to(cr, size * 0.25, -size * 0.34, size * 0.55, -size * 0.2, size * 0.5, 0);
            cairo_curve_to(cr, size * 0.55, size * 0.2, size * 0.25, size * 0.34, 0, 0);
            cairo_curve_to(cr, -size * 0.25, -size * 0.34, -size * 0.55, -size * 0.2, -size * 0.5, 0);
            cairo_curve_to(cr, -size * 0.55, size * 0.2, -size * 0.25, size * 0.34, 0, 0);
            setColour(cr, pal::outline, 0.9);
            cairo_set_line_width(cr, size * 0.26);
            cairo_stroke_preserve(cr);
            setColour(cr, 0xffffff);
            cairo_set_line_width(cr, size * 0.13);
            cairo_stroke(cr);
            cairo_restore(cr);
            return;
    }
    setColour(cr, pal::outline, 0.9);
    cairo_set_line_width(cr, 3.5);
    cairo_stroke_preserve(cr);
    setColour(cr, 0xffffff);
    cairo_fill(cr);
    cairo_restore(cr);
}

// A soap bubble filling w x h with its film, rim and highlights; the focused one has a gold rim, the
// pressed one is darker and sits lower.
Image modeBubble(int mode, BubbleState s, int w, int h) {
    Image img(w, h);
    const float drop = s == Press ? 2.0f : 0.0f;
    const float rx = w * 0.5f - 3, ry = h * 0.5f - 3;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float dx = (x + 0.5f - w * 0.5f) / rx, dy = (y + 0.5f - h * 0.5f - drop) / ry;
            const float d = std::sqrt(dx * dx + dy * dy);
            if (d > 1.03f) continue;
            const float edge = std::pow(clamp01(d), 5.0f);
            const float hue = fbm3(dx * 2.2f, dy * 2.2f, 0.3f + mode * 0.7f, 41, 3) * 2.0f + d * 0.7f;
            Rgba film = {0.62f + 0.3f * float(std::cos(2 * kPi * hue)),
                         0.74f + 0.22f * float(std::cos(2 * kPi * (hue - 0.33f))),
                         0.82f + 0.16f * float(std::cos(2 * kPi * (hue - 0.67f))), 1};
            const float hl = std::exp(-(std::pow(dx + 0.42f, 2.0f) + std::pow(dy + 0.5f, 2.0f)) / 0.025f);
            const float hl2 =
                std::exp(-(std::pow(dx - 0.5f, 2.0f) + std::pow(dy - 0.52f, 2.0f)) / 0.012f) * 0.5f;
            // A teal body so white captions read on it.
            Rgba body = mix(hexColour(0x1a8aa0), hexColour(0x0a4a66), clamp01(dy * 0.5f + 0.5f));
            if (s == Press) body = scaled(body, 0.7f);
            if (s == Active) body = mix(body, hexColour(0x26b3c8), 0.4f);
            Rgba c = mix(body, film, clamp01(edge * 0.95f));
            c = mix(c, hexColour(0xffffff), clamp01(hl + hl2));
            float a = clamp01(0.62f + edge * 0.38f + hl) * (1 - smoothstep(0.99f, 1.03f, d));
            if (s == Active) {
                const float rim = std::exp(-std::pow((d - 0.97f) / 0.035f, 2.0f));
                c = mix(c, hexColour(pal::gold), rim);
                a = std::max(a, rim * (1 - smoothstep(1.0f, 1.03f, d)));
            }
            c.a = a;
            img.at(x, y) = c;
        }
    Canvas canvas(img);
    emblem(canvas.cr(), mode, w * 0.5, h * 0.27 + drop, h * 0.3);
    Image out = canvas.image();
    bleedColour(out);
    return out;
}

// The pulse laid additively over the focused bubble: a warm ring of light fading to black inside.
Image modeGlow(int w, int h) {
    Image img(w, h);
    const float rx = w * 0.5f - 3, ry = h * 0.5f - 3;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float dx = (x + 0.5f - w * 0.5f) / rx, dy = (y + 0.5f - h * 0.5f) / ry;
            const float d = std::sqrt(dx * dx + dy * dy);
            const float k = std::exp(-std::pow((d - 0.93f) / 0.09f, 2.0f)) * 0.8f + clamp01(1 - d) * 0.1f;
            img.at(x, y) = {k * 1.0f, k * 0.85f, k * 0.45f, k > 0.01f ? 1.0f : 0.0f};
        }
    return img;
}

Image ornament(int kind) {
    const int s = 56;
    Canvas canvas(s, s);
    cairo_t* cr = canvas.cr();
    const Rgba water = hexColour(pal::waterMid);
    Rng rng(300 + kind);
    switch (kind) {
        case 1:
            branchCoral(cr, rng, s * 0.5, s - 3, s * 0.42, toneOf(pal::coral, 0, water), 3, 0.9);
            break;
        case 2:
            seaFan(cr, rng, s * 0.5, s - 4, s * 0.8, toneOf(0xb04fc0, 0, water));
            break;
        case 3:
            starfish(cr, s * 0.5, s * 0.55, s * 0.46, 0.3, toneOf(pal::coralOrange, 0, water));
            break;
        default:
            scallop(cr, s * 0.5, s * 0.62, s * 0.44, 0, toneOf(pal::shellPink, 0, water));
            break;
    }
    Image out = canvas.image();
    bleedColour(out);
    return out;
}

// Mother-of-pearl plate with a gold rim, ridged like a scallop along its top edge.
Image scorePlate(int w, int h) {
    Canvas canvas(w, h);
    cairo_t* cr = canvas.cr();
    const double r = h * 0.42;
    auto plate = [&](double inset) {
        cairo_new_path(cr);
        cairo_arc(cr, w - r - inset, r + inset, r, -kPi / 2, 0);
        cairo_arc(cr, w - r - inset, h - r - inset, r, 0, kPi / 2);
        cairo_arc(cr, r + inset, h - r - inset, r, kPi / 2, kPi);
        cairo_arc(cr, r + inset, r + inset, r, kPi, 3 * kPi / 2);
        cairo_close_path(cr);
    };
    plate(2);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    addStop(g, 0, 0x2c6f86, 0.92);
    addStop(g, 0.5, 0x154a63, 0.92);
    addStop(g, 1, 0x0b2c40, 0.92);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColour(cr, pal::goldEdge);
    cairo_set_line_width(cr, 4);
    cairo_stroke_preserve(cr);
    setColour(cr, pal::gold);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Faint ridges fanning from the bottom middle, like a shell's.
    for (int i = -6; i <= 6; ++i) {
        cairo_move_to(cr, w * 0.5, h + 10);
        cairo_line_to(cr, w * 0.5 + i * w * 0.09, 6);
    }
    setColour(cr, 0xbff6ff, 0.08);
    cairo_set_line_width(cr, 3);
    plate(5);
    cairo_clip(cr);
    cairo_stroke(cr);
    Image out = canvas.image();
    bleedColour(out);
    return out;
}

// One marker in two weights: frame 0, the chosen player's row, a gold band with a gold rim; frame 1, the
// focused row, the same pill with a bright rim only, so the two read as one family wherever they meet.
Image selector(int w, int h) {
    std::vector<Image> frames;
    for (int f = 0; f < 2; ++f) {
        Canvas canvas(w, h);
        cairo_t* cr = canvas.cr();
        const double r = h * 0.45;
        cairo_new_path(cr);
        cairo_arc(cr, w - r - 1.5, h * 0.5, r, -kPi / 2, kPi / 2);
        cairo_arc(cr, r + 1.5, h * 0.5, r, kPi / 2, 3 * kPi / 2);
        cairo_close_path(cr);
        if (f == 0) {
            setColour(cr, pal::gold, 0.30);
            cairo_fill_preserve(cr);
            setColour(cr, pal::gold, 0.9);
        } else {
            setColour(cr, 0xfff8e8, 0.95);
        }
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        frames.push_back(canvas.image());
    }
    return stackFrames(frames);
}

// The reef, darker and bluer, for pictures with a panel over them.
Image dimmed(const Image& reef, float keep) {
    Image out = reef;
    const Rgba deep = hexColour(pal::waterDeep);
    for (Rgba& p : out.px) p = mix(deep, p, keep);
    return out;
}

}  // namespace

Image titleLogo(float px) {
    return logo(px);
}

void makeMenuArt(Pack& pack) {
    const Image title = logo(84);
    pack.sprite("data/menu/logo.tga", title, 1, true);
    pack.sprite("data/menu/logo_small.tga", scaledImage(title, 200.0f / title.w), 1, true);
    const char* const modes[4] = {"adventure", "puzzle", "strategy", "endless"};
    const char* const suffix[3] = {"n", "a", "p"};
    for (int m = 0; m < 4; ++m)
        for (int s = 0; s < 3; ++s)
            pack.sprite(std::string("data/menu/mode_") + modes[m] + "_" + suffix[s] + ".tga",
                        modeBubble(m, BubbleState(s), 150, 120), 1, true);
    Image glow = modeGlow(150, 120);
    pack.sprite("data/menu/mode_glow.tga", glow, 1, true);
    pack.markAdditive();
    for (int k = 1; k <= 4; ++k)
        pack.sprite("data/menu/ornament" + std::to_string(k) + ".tga", ornament(k), 1, true);
    pack.sprite("data/menu/plate.tga", scorePlate(220, 40), 1, true);
    pack.sprite("data/menu/selector.tga", selector(240, 22), 2, true);
    const Image reef = menuReef();
    pack.jpeg("data/menu/dim.jpg", dimmed(reef, 0.45f));
    pack.jpeg("data/menu/help.jpg", dimmed(reef, 0.3f));
}
