#pragma once
// FreeType over the system's DejaVu Sans Bold: single glyphs for the fonts, short texts for emblems.
#include <string>

#include "image.h"

struct GlyphBitmap {
    Image mask;       // white, coverage in alpha
    int left = 0;     // from the pen to the bitmap's left edge
    int top = 0;      // from the baseline up to the bitmap's top edge
    int advance = 0;  // whole pixels
    bool present = false;
};

bool textInit();
void textDone();
// Font metrics at a pixel size: ascender and descender (positive, pixels).
void textMetrics(float pixelSize, int& ascender, int& descender);
GlyphBitmap renderGlyph(unsigned codePoint, float pixelSize);
// A Latin-1 text as one white mask, tight around its ink.
Image textMask(const std::string& text, float pixelSize);

// Mask helpers for outlined, shadowed art: grow the coverage by a radius (anti-aliased disc).
Image dilated(const Image& mask, float radius);
// Paints fill colour over an outline of the given width and a soft drop shadow, on a canvas padded by pad.
Image outlinedMark(const Image& mask, const Rgba& fill, const Rgba& edge, float edgeWidth, int pad);
