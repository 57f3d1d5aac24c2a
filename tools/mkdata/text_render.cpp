/*
 * Turns characters into white images whose alpha is the coverage, and dresses such masks up with
 * an edge, a fill and a shadow. One FreeType library and face are shared by the whole file, so
 * textInit must have succeeded before metrics, glyphs or texts are asked for; those functions use
 * the face unchecked. textMask places glyphs from renderGlyph on a common baseline and crops the
 * result. dilated and outlinedMark work on plain images and need no font.
 */
#include "text_render.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {
FT_Library library = nullptr;
FT_Face face = nullptr;
}  // namespace

bool textInit() {
    // An open face makes repeated calls harmless.
    if (face) return true;
    if (FT_Init_FreeType(&library) != 0) return false;
    if (FT_New_Face(library, MKDATA_FONT_PATH, 0, &face) != 0) {
        std::fprintf(stderr, "mkdata: cannot open %s (package fonts-dejavu-core)\n", MKDATA_FONT_PATH);
        return false;
    }
    return true;
}

void textDone() {
    // The face goes first, because closing the library also destroys the faces it still owns.
    // Clearing both pointers lets textInit start again later.
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
    face = nullptr;
    library = nullptr;
}

static void setSize(float pixelSize) {
    // FreeType counts in 1/64 point, and at 72 dpi a point is one pixel: 12.5 pixels become 800.
    FT_Set_Char_Size(face, 0, FT_F26Dot6(std::lround(pixelSize * 64)), 72, 72);
}

void textMetrics(float pixelSize, int& ascender, int& descender) {
    setSize(pixelSize);
    // Adding 63 before the shift rounds up, so 705/64 gives 12 whole pixels and no row is lost.
    ascender = int((face->size->metrics.ascender + 63) >> 6);
    descender = int((-face->size->metrics.descender + 63) >> 6);
}

GlyphBitmap renderGlyph(unsigned codePoint, float pixelSize) {
    GlyphBitmap out;
    setSize(pixelSize);
    FT_UInt index = FT_Get_Char_Index(face, codePoint);
    // Index 0 is the font's missing-glyph entry; the caller gets present = false and an advance of
    // 0.
    if (index == 0) return out;
    // Light hinting keeps stems crisp at small sizes without distorting the shapes.
    if (FT_Load_Glyph(face, index, FT_LOAD_TARGET_LIGHT) != 0) return out;
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) return out;
    const FT_Bitmap& bm = face->glyph->bitmap;
    out.mask = Image(int(bm.width), int(bm.rows));
    for (int y = 0; y < int(bm.rows); ++y)
        for (int x = 0; x < int(bm.width); ++x)
            out.mask.at(x, y) = {1, 1, 1, bm.buffer[y * bm.pitch + x] / 255.0f};
    out.left = face->glyph->bitmap_left;
    out.top = face->glyph->bitmap_top;
    out.advance = int((face->glyph->advance.x + 32) >> 6);
    out.present = true;
    return out;
}

Image textMask(const std::string& text, float pixelSize) {
    int asc = 0, desc = 0;
    textMetrics(pixelSize, asc, desc);
    int width = 0;
    std::vector<GlyphBitmap> glyphs;
    for (unsigned char ch : text) {
        glyphs.push_back(renderGlyph(ch, pixelSize));
        width += glyphs.back().advance;
    }
    // The 4-pixel margin on each side leaves room for glyphs that reach beyond their advance.
    Image canvas(width + 8, asc + desc + 8);
    int pen = 4;
    for (const auto& g : glyphs) {
        // The baseline is at row 4 + asc, and top counts upwards from it, hence the subtraction.
        if (g.present) compositeOver(canvas, g.mask, pen + g.left, 4 + asc - g.top);
        pen += g.advance;
    }
    // Trim to the ink.
    int x0 = canvas.w, y0 = canvas.h, x1 = -1, y1 = -1;
    for (int y = 0; y < canvas.h; ++y)
        for (int x = 0; x < canvas.w; ++x)
            if (canvas.at(x, y).a > 0) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    // Empty or all-blank text has no ink box, so a single pixel is returned.
    if (x1 < 0) return Image(1, 1);
    Image out(x1 - x0 + 1, y1 - y0 + 1);
    for (int y = 0; y < out.h; ++y)
        for (int x = 0; x < out.w; ++x) out.at(x, y) = canvas.at(x + x0, y + y0);
    return out;
}

Image dilated(const Image& mask, float radius) {
    Image out(mask.w, mask.h);
    int r = int(std::ceil(radius));
    for (int y = 0; y < mask.h; ++y) {
        for (int x = 0; x < mask.w; ++x) {
            float best = 0;
            for (int dy = -r; dy <= r; ++dy) {
                for (int dx = -r; dx <= r; ++dx) {
                    int sx = x + dx, sy = y + dy;
                    if (sx < 0 || sy < 0 || sx >= mask.w || sy >= mask.h) continue;
                    float d = std::sqrt(float(dx * dx + dy * dy));
                    // The disc fades over one pixel at its rim: with radius 1.5, a distance of 1
                    // weighs 1, 1.41 about 0.59 and 2 nothing.
                    float weight = std::clamp(radius + 0.5f - d, 0.0f, 1.0f);
                    best = std::max(best, mask.at(sx, sy).a * weight);
                }
            }
            out.at(x, y) = {1, 1, 1, best};
        }
    }
    return out;
}

Image outlinedMark(const Image& mask, const Rgba& fill, const Rgba& edge, float edgeWidth, int pad) {
    // dilated keeps the picture size, so pad has to hold the edge width and the shadow.
    Image padded(mask.w + 2 * pad, mask.h + 2 * pad);
    compositeOver(padded, mask, pad, pad);
    Image grown = dilated(padded, edgeWidth);
    Image out(padded.w, padded.h);
    // Soft shadow below right, then the edge, then the fill.
    Image shadow(padded.w, padded.h);
    for (int y = 0; y < padded.h; ++y)
        for (int x = 0; x < padded.w; ++x) {
            int sx = x - 1, sy = y - 1;
            float a = (sx >= 0 && sy >= 0) ? grown.at(sx, sy).a : 0;
            shadow.at(x, y) = {0.0f, 0.06f, 0.12f, a * 0.55f};
        }
    out = blurred(shadow, 1);
    Image edgeLayer = grown;
    for (Rgba& p : edgeLayer.px) p = {edge.r, edge.g, edge.b, p.a * edge.a};
    compositeOver(out, edgeLayer, 0, 0);
    Image fillLayer = padded;
    for (int y = 0; y < padded.h; ++y)
        for (int x = 0; x < padded.w; ++x) {
            Rgba& p = fillLayer.at(x, y);
            // A gentle top-to-bottom gradient gives the fill some body.
            float t = float(y) / std::max(1, padded.h - 1);
            // Red and green run from 1.05 down to 0.90 of the fill, blue to 0.93; bright colours
            // can pass 1 and are capped below.
            p = {fill.r * (1.05f - 0.15f * t), fill.g * (1.05f - 0.15f * t), fill.b * (1.05f - 0.12f * t),
                 p.a * fill.a};
            p.r = std::min(1.0f, p.r);
            p.g = std::min(1.0f, p.g);
            p.b = std::min(1.0f, p.b);
        }
    compositeOver(out, fillLayer, 0, 0);
    return out;
}
