// The launcher's pictures and the desktop icon. The launcher's window shows the menus' reef with the title
// over it and two glassy buttons at the lower right; the icon is one of the game's pearls.
// They lie beside the game folder, not in it: "../launcher/" and "../icons/" from the data folder.
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "assets.h"
#include "palette.h"
#include "shading.h"
#include "text_render.h"

namespace {

constexpr int kW = 522, kH = 389;
constexpr int kButtonW = 144, kButtonH = 22;
constexpr double kPi = 3.14159265358979;

// The 640x480 reef shrunk to the launcher's width, averaged over 3x3 samples per pixel.
Image shrunkReef() {
    Image reef = reefPicture();
    Image out(kW, kH);
    const float k = 640.0f / kW;
    const float top = (480.0f - kH * k) * 0.5f;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            Rgba sum;
            for (int sy = 0; sy < 3; ++sy)
                for (int sx = 0; sx < 3; ++sx) {
                    Rgba p =
                        reef.sample((x + (sx + 0.5f) / 3) * k - 0.5f, top + (y + (sy + 0.5f) / 3) * k - 0.5f);
                    sum = {sum.r + p.r, sum.g + p.g, sum.b + p.b, 1};
                }
            out.at(x, y) = {sum.r / 9, sum.g / 9, sum.b / 9, 1};
        }
    return out;
}

// "Spindrel!" in gold, the dot of the i a pearl. Returns the title with its outline and shadow.
Image title(float size) {
    int asc = 0, desc = 0;
    textMetrics(size, asc, desc);
    const unsigned letters[] = {'S', 'p', 0x131 /* dotless i */, 'n', 'd', 'r', 'e', 'l', '!'};
    std::vector<GlyphBitmap> glyphs;
    int width = 0;
    for (unsigned ch : letters) {
        glyphs.push_back(renderGlyph(ch, size));
        width += glyphs.back().advance;
    }
    const int pad = 10;
    Image mask(width + 2 * pad, asc + desc + 2 * pad);
    int pen = pad, dotX = 0, stemTop = 0;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const GlyphBitmap& g = glyphs[i];
        if (g.present) compositeOver(mask, g.mask, pen + g.left, pad + asc - g.top);
        if (letters[i] == 0x131) {
            dotX = pen + g.left + g.mask.w / 2;
            stemTop = pad + asc - g.top;
        }
        pen += g.advance;
    }
    Image out = outlinedMark(mask, hexColour(pal::gold), hexColour(pal::goldEdge), 2.6f, 4);
    // The pearl sits where the dot would, a little larger than the stem is wide.
    int pearlSize = int(std::lround(size * 0.30f));
    Image pearl = pearlPicture(6, 0, pearlSize, false);
    compositeOver(out, pearl, 4 + dotX - pearlSize / 2, 4 + stemTop - pearlSize - int(size * 0.03f));
    return out;
}

// A soft glow behind the title so it reads over the light shafts.
void titleGlow(Image& img, float cx, float cy, float rx, float ry) {
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            float dx = (x - cx) / rx, dy = (y - cy) / ry;
            float k = std::exp(-(dx * dx + dy * dy) * 1.6f) * 0.35f;
            Rgba& p = img.at(x, y);
            p = mix(p, hexColour(pal::waterDeep), k);
        }
}

// A short chain of pearls rolling over the sand at the lower left: the game in one glance.
void pearlChain(Image& img) {
    const int colours[] = {1, 1, 3, 0, 0, 0, 2, 5, 5, 4};
    const int size = 26;
    for (int i = 0; i < int(std::size(colours)); ++i) {
        double t = i / 9.0;
        double x = 24 + t * 262, y = 366 - std::sin(t * kPi) * 9 + t * 4;
        Canvas c(size + 8, size / 2);
        cairo_scale(c.cr(), 1, 0.5);
        cairo_arc(c.cr(), (size + 8) / 2.0, size / 2.0, size / 2.0, 0, 2 * kPi);
        setColour(c.cr(), pal::outline, 0.35);
        cairo_fill(c.cr());
        compositeOver(img, blurred(c.image(), 2), int(x) - (size + 8) / 2 + 3, int(y) + size / 2 - size / 4);
        Image pearl = pearlPicture(colours[i], 0, size, true);
        compositeOver(img, pearl, int(x) - size / 2, int(y) - size / 2);
    }
}

// The dark glass shelf the buttons sit on.
void buttonShelf(Image& img) {
    Canvas c(kW, kH);
    cairo_t* cr = c.cr();
    double x = 346, y = 287, w = 172, h = 86, r = 14;
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 1.5 * kPi);
    cairo_close_path(cr);
    setColour(cr, pal::waterDeep, 0.55);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.5);
    setColour(cr, pal::lightCyan, 0.35);
    cairo_stroke(cr);
    compositeOver(img, c.image(), 0, 0);
}

enum class ButtonLook { Standard, Hover, Pressed };

// A rounded teal glass bar; gold rim when the mouse is over it, darker and the text one pixel lower when
// pressed. Text colours follow the menus: white at rest, gold under the mouse, light cyan pressed.
Image button(const char* text, ButtonLook look) {
    Canvas c(kButtonW, kButtonH);
    cairo_t* cr = c.cr();
    const double r = 10.5, x0 = 0.75, y0 = 0.75, x1 = kButtonW - 0.75;
    auto bar = [&](double inset) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, x1 - r, y0 + r, r - inset, -kPi / 2, kPi / 2);
        cairo_arc(cr, x0 + r, y0 + r, r - inset, kPi / 2, 1.5 * kPi);
        cairo_close_path(cr);
    };
    bool pressed = look == ButtonLook::Pressed;
    unsigned top = pressed ? 0x0f6378 : look == ButtonLook::Hover ? 0x2bb0c4 : 0x1e93a8;
    unsigned bottom = pressed ? 0x042536 : look == ButtonLook::Hover ? 0x0a5a78 : 0x08445e;
    cairo_pattern_t* glass = cairo_pattern_create_linear(0, 0, 0, kButtonH);
    addStop(glass, 0, top);
    addStop(glass, 1, bottom);
    bar(0);
    cairo_set_source(cr, glass);
    cairo_fill(cr);
    cairo_pattern_destroy(glass);
    // The glassy sheen on the upper half (low and faint when pressed in).
    cairo_pattern_t* sheen = cairo_pattern_create_linear(0, 1, 0, kButtonH * 0.55);
    addStop(sheen, 0, pal::white, pressed ? 0.10 : 0.38);
    addStop(sheen, 1, pal::white, 0.0);
    cairo_save(cr);
    bar(0);
    cairo_clip(cr);
    cairo_rectangle(cr, 3, 1.5, kButtonW - 6, kButtonH * 0.5);
    cairo_set_source(cr, sheen);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_pattern_destroy(sheen);
    bar(0);
    if (look == ButtonLook::Standard) {
        cairo_set_line_width(cr, 1.5);
        setColour(cr, pal::outline);
        cairo_stroke(cr);
        bar(1.5);
        cairo_set_line_width(cr, 1);
        setColour(cr, pal::lightCyan, 0.45);
        cairo_stroke(cr);
    } else {
        cairo_set_line_width(cr, 1.5);
        setColour(cr, pal::goldEdge);
        cairo_stroke(cr);
        bar(1.4);
        cairo_set_line_width(cr, 1.1);
        setColour(cr, pal::gold);
        cairo_stroke(cr);
    }
    Image img = c.image();
    unsigned ink = pressed ? pal::light : look == ButtonLook::Hover ? pal::gold : pal::white;
    Image label = outlinedMark(textMask(text, 13.0f), hexColour(ink), hexColour(pal::outline), 1.5f, 2);
    compositeOver(img, label, (kButtonW - label.w) / 2, (kButtonH - label.h) / 2 + (pressed ? 1 : 0));
    return img;
}

}  // namespace

void makeLauncher(Pack& pack) {
    Image bg = shrunkReef();
    Image name = title(70.0f);
    titleGlow(bg, kW * 0.5f, 30 + name.h * 0.5f, name.w * 0.62f, name.h * 0.75f);
    compositeOver(bg, name, (kW - name.w) / 2, 30);
    Image line = outlinedMark(textMask("Shoot the pearls, save the reef", 15.0f), hexColour(pal::white),
                              hexColour(pal::outline), 1.6f, 2);
    compositeOver(bg, line, (kW - line.w) / 2, 30 + name.h + 2);
    pearlChain(bg);
    buttonShelf(bg);
    pack.jpeg("../launcher/background.jpg", bg);

    const char* const lookName[] = {"normal", "hover", "pressed"};
    for (int l = 0; l < 3; ++l) {
        pack.png(std::string("../launcher/install_") + lookName[l] + ".png",
                 button("Install", ButtonLook(l)));
        pack.png(std::string("../launcher/exit_") + lookName[l] + ".png", button("Exit", ButtonLook(l)));
    }
    // The desktop's icon theme looks for these sizes.
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        std::string dim = std::to_string(size) + "x" + std::to_string(size);
        pack.png("../icons/hicolor/" + dim + "/apps/spindrel.png", pearlPicture(1, 0, size, size >= 32));
    }
    pack.text("../icons/hicolor/scalable/apps/spindrel.svg", pearlIconSvg());
}
