#pragma once
// Bitmap fonts: a glyph image (with its alpha image) holding every character, several complete glyph
// sets (styles) stacked vertically, and a ".fh" metrics file giving each character's place and spacing.
#include <cstdint>

#include "gfx/sprite.h"

class Font : public Sprite {
  public:
    Font();
    void load() override;

    // Per character code: top-left of the glyph in the first style, its width, and the packed offsets
    // (bit 0 sign and bits 1-3 size of the x offset; bit 4 sign and bits 5-7 size of the advance).
    int16_t glyphX[256], glyphY[256];
    uint8_t glyphWidth[256], glyphPacked[256];
    // Codes the metrics file describes; the others draw nothing and advance like a space.
    bool hasGlyph[256];

    int styles() const { return period; }
    int xOffset(int code) const;
    int advance(int code) const;  // width + x offset + advance adjustment
};

Font* grLoadFont(const char* fileName, const char* alphaFileName);
Font* grAddRefFont(Font* font);
void grFreeFont(Font* font);
int grFontHeight(Font* font);
int grTextWidth(Font* font, const char* text, int maxChars);
int grTextWidthW(Font* font, const uint16_t* text, int maxChars);
// style picks the glyph set; hAlign 0 centres on x, > 0 ends at x, < 0 starts at x; vAlign 0 centres on
// y, > 0 ends at y, < 0 starts at y.
void grDrawText(Font* font, int x, int y, const char* text, int style, int hAlign, int vAlign);
void grDrawTextW(Font* font, int x, int y, const uint16_t* text, int style, int hAlign, int vAlign);

// The metrics file: numbers separated by anything but digits and '-', fractions skipped. Returns how many
// numbers were read into `out` (at most `capacity`).
int fontReadNumbers(const char* text, int length, int32_t* out, int capacity);
// The metrics file beside a glyph image: data/fontgame.tga gives data/fontgame.fh.
void fontMetricsName(const char* imageName, char* out, int size);
// Which glyph row a style draws from, for a font of `styles` styles.
int fontStyleRow(int styles, int style);
