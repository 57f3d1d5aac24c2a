// Bitmap fonts: every Latin-1 glyph DejaVu Sans Bold has, rendered with FreeType and dressed with an
// outline and a soft shadow. The sheet holds rows of glyphs; each row is repeated once per style right
// below itself, because the game finds a style's glyph one line height per style below the glyph's
// position. The engine picks a caption's style from its widget's state: labels 0, buttons at rest 1,
// focused 2, pressed 3.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "assets.h"
#include "palette.h"
#include "shading.h"
#include "text_render.h"

namespace {

struct Style {
    unsigned top, bottom, edge;
};

// 0 label white, 1 button at rest white with a warm foot, 2 focused gold, 3 pressed light cyan.
const Style kStyles[4] = {
    {0xffffff, 0xdff6ff, pal::outline},
    {0xffffff, 0xfff1d6, pal::outline},
    {0xffe9a8, pal::gold, 0x5a3a00},
    {0xe8ffff, pal::lightCyan, pal::outline},
};

struct FontSpec {
    const char* path;
    int lineHeight;
    float outline;  // pixels
    int shadow;     // pixels down-right
};

struct Cell {
    unsigned code;
    Image ink;                  // coverage of the glyph, padded by the outline and shadow
    int xOffset;                // from the pen to the cell's left edge
    int advance;                // pen advance
    int width = 0, adjust = 0;  // as written to the metrics
};

// The metrics hold the offset and the advance correction in 3 bits each (-7..7); anything beyond goes
// into the cell's width.
void fitMetrics(Cell& c, const char* font) {
    c.xOffset = std::clamp(c.xOffset, -7, 7);
    c.width = c.ink.w;
    c.adjust = c.advance - c.width - c.xOffset;
    if (c.adjust > 7) {
        c.width += c.adjust - 7;
        c.adjust = 7;
    }
    if (c.adjust < -7) {
        std::fprintf(stderr, "mkdata: %s glyph %u is %d px too wide for its advance\n", font, c.code,
                     -7 - c.adjust);
        c.adjust = -7;
    }
}

Image styledCell(const Image& ink, const Style& st, float outline, int shadow, int baselineY,
                 int lineHeight) {
    Image grown = dilated(ink, outline);
    Image out(ink.w, ink.h);
    // Shadow: the grown shape moved down-right and softened.
    Image sh(ink.w, ink.h);
    for (int y = 0; y < ink.h; ++y)
        for (int x = 0; x < ink.w; ++x) {
            int sx = x - shadow, sy = y - shadow;
            float a = (sx >= 0 && sy >= 0) ? grown.at(sx, sy).a : 0;
            sh.at(x, y) = {0.0f, 0.05f, 0.1f, a * 0.5f};
        }
    out = blurred(sh, 1);
    Rgba edge = hexColour(st.edge);
    for (int y = 0; y < ink.h; ++y)
        for (int x = 0; x < ink.w; ++x) {
            Rgba e = edge;
            e.a = grown.at(x, y).a;
            Rgba& d = out.at(x, y);
            float oa = e.a + d.a * (1 - e.a);
            if (oa > 0)
                d = {(e.r * e.a + d.r * d.a * (1 - e.a)) / oa, (e.g * e.a + d.g * d.a * (1 - e.a)) / oa,
                     (e.b * e.a + d.b * d.a * (1 - e.a)) / oa, oa};
        }
    Rgba top = hexColour(st.top), bottom = hexColour(st.bottom);
    for (int y = 0; y < ink.h; ++y) {
        // Gradient from the cap line to the baseline.
        float t = clamp01(float(y - (baselineY - lineHeight * 0.55f)) / (lineHeight * 0.55f));
        Rgba f = mix(top, bottom, t);
        for (int x = 0; x < ink.w; ++x) {
            f.a = ink.at(x, y).a;
            Rgba& d = out.at(x, y);
            float oa = f.a + d.a * (1 - f.a);
            if (oa > 0)
                d = {(f.r * f.a + d.r * d.a * (1 - f.a)) / oa, (f.g * f.a + d.g * d.a * (1 - f.a)) / oa,
                     (f.b * f.a + d.b * d.a * (1 - f.a)) / oa, oa};
        }
    }
    return out;
}

void makeFont(Pack& pack, const FontSpec& spec) {
    int pad = int(std::ceil(spec.outline));
    int lh = spec.lineHeight;
    // Choose the largest size whose ascender + descender fit the line with the outline and shadow.
    float size = float(lh);
    int asc = 0, desc = 0;
    for (; size > 4; size -= 0.25f) {
        textMetrics(size, asc, desc);
        if (asc + desc + 2 * pad + spec.shadow <= lh) break;
    }
    int baseline = pad + asc;
    std::vector<Cell> cells;
    for (unsigned code = 33; code <= 255; ++code) {
        if (code >= 127 && code < 160) continue;  // control codes
        GlyphBitmap g = renderGlyph(code, size);
        if (!g.present) continue;
        Cell c;
        c.code = code;
        int inkW = std::max(1, g.mask.w) + 2 * pad + spec.shadow;
        c.ink = Image(inkW, lh);
        if (g.mask.w > 0) compositeOver(c.ink, g.mask, pad, baseline - g.top);
        c.xOffset = g.left - pad;
        // Outlined letters need a pixel more room than the plain design.
        c.advance = g.advance + (spec.outline >= 2 ? 1 : 0);
        if (code == 160) c.advance = lh / 2;  // no-break space: as wide as the game's space
        fitMetrics(c, spec.path);
        cells.push_back(c);
    }
    // Pack into rows of at most 512 pixels.
    const int sheetW = 512;
    std::vector<std::vector<size_t>> rows(1);
    int x = 0;
    for (size_t i = 0; i < cells.size(); ++i) {
        if (x + cells[i].width > sheetW) {
            rows.emplace_back();
            x = 0;
        }
        rows.back().push_back(i);
        x += cells[i].width + 1;
    }
    int sheetH = int(rows.size()) * 4 * lh;
    Image sheet(sheetW, sheetH);
    std::ostringstream fh;
    fh << lh / 2 << "\n" << lh << "\n" << cells.size() << "\n";
    for (size_t r = 0; r < rows.size(); ++r) {
        int cx = 0;
        int rowY = int(r) * 4 * lh;
        for (size_t idx : rows[r]) {
            const Cell& c = cells[idx];
            for (int s = 0; s < 4; ++s) {
                Image styled = styledCell(c.ink, kStyles[s], spec.outline, spec.shadow, baseline, lh);
                compositeOver(sheet, styled, cx, rowY + s * lh);
            }
            fh << c.code << " " << cx << " " << rowY << " " << c.xOffset << " " << c.width << " " << c.adjust
               << "\n";
            cx += c.width + 1;
        }
    }
    pack.font(spec.path, sheet, fh.str());
}

}  // namespace

void makeFonts(Pack& pack) {
    makeFont(pack, {"data/fontmenu.tga", 22, 2.0f, 1});
    makeFont(pack, {"data/fontgame.tga", 20, 2.0f, 1});
    makeFont(pack, {"data/font_level.tga", 28, 2.0f, 2});
    makeFont(pack, {"data/fonthero.tga", 15, 1.0f, 1});
}
