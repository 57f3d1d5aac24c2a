/*
 * Loads bitmap fonts and measures and draws text with them. grLoadFont returns a registered font
 * or registers a new one and calls load, which reads the glyph image and then parses the metrics
 * file into tables indexed by character code. The exported text calls forward to two templates,
 * one measuring and one drawing, so 8-bit and 16-bit text follow the same rules. Both step along
 * the line by the same spaceAdvance and advance values, and alignment depends on that agreement: a
 * spacing change in one must be made in the other.
 */
#include "gfx/font.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <type_traits>
#include <vector>

#include "base/files.h"
#include "gfx/draw.h"
#include "platform/msgbox.h"

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Glyph codes: 8-bit text is unsigned; 16-bit units above 255 have no glyph.
template <typename Char>
int codeOf(Char c) {
    // Going through the unsigned type turns a signed char of -23 into 233 instead of a negative
    // table index.
    return int(static_cast<std::make_unsigned_t<Char>>(c));
}

// A negative maxChars measures up to the terminator; a null font or text measures 0.
template <typename Char>
int textWidth(Font* font, const Char* text, int maxChars) {
    if (!font || !text) return 0;
    int width = 0;
    // A code without a record keeps the default metrics (image width mod 256); units above 255 have none.
    for (int i = 0; text[i] && (maxChars < 0 || i < maxChars); ++i) {
        const int code = codeOf(text[i]);
        // Codes below 33, the space included, use spaceAdvance even if the metrics hold a record
        // for them.
        width += (code < 33 || code > 255) ? font->spaceAdvance : font->advance(code);
    }
    return width;
}

// Alignment only moves the start point, before the loop: a width of 11 centred on x = 100 starts
// at 95, as 11 / -2 truncates to -5. A refused font has lineHeight 0 and leaves at the first
// check.
template <typename Char>
void drawText(Font* font, int x, int y, const Char* text, int style, int hAlign, int vAlign) {
    if (!font || !text || font->lineHeight <= 0) return;
    const int row = fontStyleRow(font->styles(), style);
    if (hAlign == 0)
        x += textWidth(font, text, -1) / -2;
    else if (hAlign > 0)
        x -= textWidth(font, text, -1);
    if (style == 3) y += 1;
    if (vAlign == 0)
        y += font->lineHeight / -2;
    else if (vAlign > 0)
        y -= font->lineHeight;
    for (int i = 0; text[i]; ++i) {
        const int code = codeOf(text[i]);
        if (code < 33 || code > 255) {
            x += font->spaceAdvance;
            continue;
        }
        // A code without a record points outside the glyph image: it takes its room but shows nothing.
        if (!font->hasGlyph[code]) {
            x += font->advance(code);
            continue;
        }
        grDrawSpritePart(x + font->xOffset(code), y, font->glyphWidth[code], font->lineHeight, font,
                         font->glyphX[code], row * font->lineHeight + font->glyphY[code], 0);
        x += font->advance(code);
    }
}

bool fitsInt16(int32_t v) {
    return v >= INT16_MIN && v <= INT16_MAX;
}

// Stores a sign bit and a three-bit magnitude, so offsets from -7 to 7 survive and 9 would come
// back as 1. With sign bit 0 and shift 1, -3 packs to 7; with sign bit 4 and shift 5, 5 packs to
// 160.
uint8_t packOffset(int value, int signBit, int shift) {
    int magnitude = value < 0 ? -value : value;
    return uint8_t((value < 0 ? 1 << signBit : 0) | (magnitude & 7) << shift);
}

int unpackOffset(uint8_t packed, int signBit, int shift) {
    int magnitude = (packed >> shift) & 7;
    return (packed >> signBit) & 1 ? -magnitude : magnitude;
}

}  // namespace

Font::Font() {
    memset(glyphX, 0, sizeof glyphX);
    memset(glyphY, 0, sizeof glyphY);
    memset(glyphWidth, 0, sizeof glyphWidth);
    memset(glyphPacked, 0, sizeof glyphPacked);
    memset(hasGlyph, 0, sizeof hasGlyph);
}

int Font::xOffset(int code) const {
    return unpackOffset(glyphPacked[code & 255], 0, 1);
}

// Width 10 with x offset -3 and adjustment 5 advances 12. The mask keeps the index inside the
// 256-entry tables.
int Font::advance(int code) const {
    code &= 255;
    return glyphWidth[code] + xOffset(code) + unpackOffset(glyphPacked[code], 4, 5);
}

// Each number is cut at its fraction, so "12.5" gives 12, and a '-' directly after a digit belongs
// to the skipped tail, so "3-4" gives only 3. A '-' without digits counts as 0.
int fontReadNumbers(const char* text, int length, int32_t* out, int capacity) {
    int count = 0, i = 0;
    while (count < capacity) {
        while (i < length && !isDigit(text[i]) && text[i] != '-') ++i;
        if (i >= length) break;
        bool negative = false;
        if (text[i] == '-') {
            negative = true;
            ++i;
        }
        int64_t value = 0;
        while (i < length && isDigit(text[i])) {
            // Accumulation stops at nine significant digits, so the result is at most 999999999
            // and fits int32_t; further digits are consumed but dropped.
            if (value < 100000000) value = value * 10 + (text[i] - '0');
            ++i;
        }
        out[count++] = int32_t(negative ? -value : value);
        while (i < length && (isDigit(text[i]) || text[i] == '.' || text[i] == '-')) ++i;
    }
    return count;
}

void fontMetricsName(const char* imageName, char* out, int size) {
    if (!out || size <= 0) return;
    out[0] = 0;
    if (!imageName) return;
    const char* sep = nullptr;
    for (const char* p = imageName; *p; ++p)
        if (*p == '/' || *p == '\\') sep = p;
    // The search starts at the last separator, so a dot in a directory name is not taken for the
    // extension: "a.b/font" becomes "a.b/font.fh".
    const char* dot = strrchr(sep ? sep : imageName, '.');
    if (dot)
        snprintf(out, size_t(size), "%.*sfh", int(dot + 1 - imageName), imageName);
    else
        snprintf(out, size_t(size), "%s.fh", imageName);
}

// With two rows, styles 0 and 1 share row 0 and higher ones use row 1. With three, styles 0 and 1
// share row 0, 2 uses row 1 and 3 uses row 2. With four or more the style is the row, unchecked
// against the count.
int fontStyleRow(int styles, int style) {
    if (styles <= 1) return 0;
    if (styles == 2) return style > 1 ? 1 : 0;
    if (styles == 3) return style > 0 ? style - 1 : 0;
    return style;
}

void Font::load() {
    Sprite::load();
    const int imageWidth = width, imageHeight = height;
    // Defaults go in first because the metrics may describe only some of the codes, and the
    // records below overwrite just those.
    for (int code = 0; code < 256; ++code) {
        glyphX[code] = 0;
        glyphY[code] = int16_t(code * imageHeight);
        glyphWidth[code] = uint8_t(imageWidth % 256);
        glyphPacked[code] = 0;
        hasGlyph[code] = false;
    }
    // The metrics are read even when the image is missing (already reported): text keeps its layout.
    char metricsName[kSpriteNameSize + 8];
    fontMetricsName(fileName, metricsName, sizeof metricsName);
    uint8_t* data = nullptr;
    const int32_t size = fileLoad(metricsName, &data);
    // Two numbers need at least one separator between them, so size / 2 + 1 slots are enough: the
    // five bytes "1 2 3" fill three.
    std::vector<int32_t> numbers(size > 0 ? size_t(size) / 2 + 1 : 0);
    const int count = size > 0 ? fontReadNumbers(reinterpret_cast<const char*>(data), size, numbers.data(),
                                                 int(numbers.size()))
                               : 0;
    delete[] data;
    // Without metrics there is no line height to lay glyphs out by: the font is refused like a sprite
    // whose image is missing.
    // The line height is stored in 16 bits: a value that does not fit is refused, not wrapped.
    const int lineHeightRead = count >= 2 ? numbers[1] : 0;
    if (size <= 0 || lineHeightRead <= 0 || lineHeightRead > INT16_MAX) {
        plat::messageBox(nullptr, metricsName, size <= 0 ? "file not found" : "bad font metrics", MB_OK);
        spriteReleaseTiles(this);
        // With widths, line height and space advance at 0, a refused font measures 0 and draws
        // nothing, yet remains a valid object for its callers.
        memset(glyphWidth, 0, sizeof glyphWidth);
        width = height = 0;
        spaceAdvance = lineHeight = 0;
        period = 1;
        return;
    }
    lineHeight = int16_t(lineHeightRead);
    // The number of stacked styles: an image 64 high with line height 16 holds 4.
    period = imageHeight / lineHeight;
    const int records = count >= 3 ? numbers[2] : 0;
    // Records start at index 3 and take six numbers. The second test stops at the last complete
    // one, whatever count the file declares: 15 numbers hold two records.
    for (int r = 0; r < records && 3 + r * 6 + 5 < count; ++r) {
        const int32_t* rec = &numbers[size_t(3 + r * 6)];
        const int code = rec[0];
        // A record whose code, position or width does not fit its table entry is refused.
        if (code < 0 || code > 255 || !fitsInt16(rec[1]) || !fitsInt16(rec[2]) || rec[4] < 0 || rec[4] > 255)
            continue;
        glyphX[code] = int16_t(rec[1]);
        glyphY[code] = int16_t(rec[2]);
        glyphWidth[code] = uint8_t(rec[4]);
        glyphPacked[code] = uint8_t(packOffset(rec[3], 0, 1) | packOffset(rec[5], 4, 5));
        hasGlyph[code] = true;
    }
    spaceAdvance = int16_t(lineHeight / 2);
}

// A repeated load of the same name shares the font and adds a reference. Null means an empty name,
// a name held by a plain sprite or a failed registration; a font with bad metrics is still
// returned.
Font* grLoadFont(const char* fileName, const char* alphaFileName) {
    if (!fileName || !*fileName) return nullptr;
    if (Sprite* found = spriteFind(fileName)) {
        // A plain sprite of that name has no glyph tables to draw text with.
        Font* font = dynamic_cast<Font*>(found);
        if (font) ++font->references;
        return font;
    }
    Font* font = new Font;
    if (!spriteRegister(font, fileName, fileName, alphaFileName)) {
        delete font;
        return nullptr;
    }
    // load works from the fileName member rather than an argument, so it must follow the
    // registration that is given the name.
    font->load();
    return font;
}

Font* grAddRefFont(Font* font) {
    if (font) ++font->references;
    return font;
}

void grFreeFont(Font* font) {
    grFreeSprite(font);
}

int grFontHeight(Font* font) {
    return font ? font->lineHeight : 0;
}

int grTextWidth(Font* font, const char* text, int maxChars) {
    return textWidth(font, text, maxChars);
}

int grTextWidthW(Font* font, const uint16_t* text, int maxChars) {
    return textWidth(font, text, maxChars);
}

void grDrawText(Font* font, int x, int y, const char* text, int style, int hAlign, int vAlign) {
    drawText(font, x, y, text, style, hAlign, vAlign);
}

void grDrawTextW(Font* font, int x, int y, const uint16_t* text, int style, int hAlign, int vAlign) {
    drawText(font, x, y, text, style, hAlign, vAlign);
}
