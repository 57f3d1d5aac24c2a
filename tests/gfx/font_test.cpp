// Bitmap fonts: the metrics file, style rows, widths, alignment and drawing.
#include <cstring>

#include "gfx/draw.h"
#include "gfx/font.h"
#include "gfx/gfx_support.h"

using namespace gfxtest;

namespace {

TEST(FontMetrics, NumbersAreSeparatedByAnythingElse) {
    struct Case {
        const char* text;
        std::vector<int32_t> numbers;
    } cases[] = {
        {"65 10 0 -2 12 1", {65, 10, 0, -2, 12, 1}},
        {"a=5;b=-7,x12", {5, -7, 12}},
        {"1.75 2.5 -3.25", {1, 2, -3}},
        {"10-3", {10}},  // '-' after digits is skipped with them
        {"- 4", {0, 4}},
        {"", {}},
    };
    for (const Case& c : cases) {
        int32_t out[16];
        int n = fontReadNumbers(c.text, int(strlen(c.text)), out, 16);
        EXPECT_EQ(std::vector<int32_t>(out, out + n), c.numbers) << c.text;
    }
}

TEST(FontMetrics, MetricsFileName) {
    struct Case {
        const char* image;
        const char* metrics;
    } cases[] = {
        {"data/fontgame.tga", "data/fontgame.fh"}, {"data/font", "data/font.fh"}, {"d.x/f", "d.x/f.fh"}};
    for (const Case& c : cases) {
        char out[64];
        fontMetricsName(c.image, out, sizeof out);
        EXPECT_STREQ(out, c.metrics);
    }
}

TEST(FontMetrics, StyleRows) {
    struct Case {
        int styles, style, row;
    } cases[] = {{1, 0, 0}, {1, 3, 0}, {2, 0, 0}, {2, 1, 0}, {2, 2, 1}, {2, 3, 1}, {3, 0, 0},
                 {3, 1, 0}, {3, 2, 1}, {3, 3, 2}, {4, 0, 0}, {4, 3, 3}, {5, 4, 4}};
    for (const Case& c : cases)
        EXPECT_EQ(fontStyleRow(c.styles, c.style), c.row) << c.styles << "/" << c.style;
}

// A tiny font built in the test: glyphs 'H' and 'i' in a 20-pixel-wide image of two styles of
// height 8 (white, then yellow), alpha from the glyph shapes.
class FontTest : public GfxTest {
  protected:
    void makeFont(const std::string& metrics, int styles = 2, int w = 20) {
        const int h = 8 * styles;
        std::vector<uint32_t> colour(size_t(w) * h, 0), alpha(size_t(w) * h, 0xFF000000u);
        const char* shapes[8] = {"#...#.#.", "#...#...", "#...#.#.", "#####.#.",
                                 "#...#.#.", "#...#.#.", "#...#.#.", "........"};
        for (int s = 0; s < styles; ++s)
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x) {
                    size_t i = size_t(s * 8 + y) * w + x;
                    colour[i] = s == 0 ? 0xFFFFFFFFu : 0xFFFFFF00u;
                    if (shapes[y][x] == '#') alpha[i] = 0xFFFFFFFFu;
                }
        writeTga("data/tiny.tga", w, h, colour, 24);
        writeTga("data/_tiny.tga", w, h, alpha, 24);
        testsupport::writeFile("data/tiny.fh", metrics);
    }
    // 'H' at (0, 0), 5 wide; 'i' at (6, 0), 1 wide, drawn 1 right of the pen, advance adjustment 1.
    const std::string kMetrics = "99 8 2\n72 0 0 0 5 1\n105 6 0 1 1 1\n";
};

TEST_F(FontTest, LoadsMetrics) {
    makeFont(kMetrics);
    Font* f = grLoadFont("data/tiny.tga", nullptr);
    ASSERT_TRUE(f);
    EXPECT_EQ(grFontHeight(f), 8);
    EXPECT_EQ(f->spaceAdvance, 4);  // line height / 2, whatever the first number says
    EXPECT_EQ(f->styles(), 2);
    EXPECT_EQ(f->width, 20);
    EXPECT_EQ(f->height, 16);
    EXPECT_EQ(f->advance('H'), 6);
    EXPECT_EQ(f->xOffset('i'), 1);
    EXPECT_EQ(f->advance('i'), 3);
    EXPECT_EQ(grTextWidth(f, "Hi", 100), 9);
    EXPECT_EQ(grTextWidth(f, "Hi", 1), 6);
    EXPECT_EQ(grTextWidth(f, "   ", 100), 12);
    EXPECT_EQ(grTextWidth(f, "H?", 100), 26);  // no record: the default width, image width mod 256
    const uint16_t wide[] = {'H', 0x263A, 'i', 0};
    EXPECT_EQ(grTextWidthW(f, wide, 100), 13);
    EXPECT_EQ(grTextWidth(nullptr, "Hi", 10), 0);
    EXPECT_EQ(grFontHeight(nullptr), 0);
    EXPECT_EQ(grLoadFont("DATA/TINY.TGA", nullptr), f);
    EXPECT_EQ(f->references, 2);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(FontTest, RecordPackingAndOddRecords) {
    // The 'A' record from the metrics example, a record with an out-of-range code, a huge offset kept to
    // three bits, and a record cut short at the end of the file.
    // Positions and widths that do not fit their 16- and 8-bit entries are refused.
    makeFont(
        "0 20 6\n65 10 0 -2 12 1\n300 1 1 1 1 1\n66 0 0 9 4 -9\n68 70000 0 0 4 0\n69 0 0 0 300 0\n67 1 2");
    Font* f = grLoadFont("data/tiny.tga", nullptr);
    ASSERT_TRUE(f && f->hasGlyph['A']);
    EXPECT_EQ(f->glyphX['A'], 10);
    EXPECT_EQ(f->glyphY['A'], 0);
    EXPECT_EQ(f->xOffset('A'), -2);
    EXPECT_EQ(f->advance('A'), 11);
    EXPECT_EQ(f->glyphPacked['B'], uint8_t(1 << 1 | 1 << 4 | 1 << 5));  // 9 & 7 = 1, -9 -> sign and 1
    EXPECT_FALSE(f->hasGlyph['C']);
    EXPECT_FALSE(f->hasGlyph['D']);
    EXPECT_FALSE(f->hasGlyph['E']);
    EXPECT_EQ(f->spaceAdvance, 10);
}

TEST_F(FontTest, MissingOrZeroHeightMetricsRefuseTheFont) {
    // Line heights that do not fit 16 bits must not wrap to 0 or below.
    for (const char* metrics : {"", "5 0 1 72 0 0 0 5 1", "5", "0 65536 0", "0 40000 0", "0 -3 0"}) {
        makeFont(metrics);
        if (!*metrics) std::remove("data/tiny.fh");
        boxes.clear();
        Font* f = grLoadFont("data/tiny.tga", nullptr);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->width, 0) << metrics;
        EXPECT_EQ(grFontHeight(f), 0);
        EXPECT_EQ(grTextWidth(f, "Hi", 10), 0);
        EXPECT_FALSE(f->tiles[0].page);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, "data/tiny.fh");
        grBeginFrame();
        grDrawText(f, 10, 10, "Hi", 0, -1, -1);
        EXPECT_EQ(pixel(10, 10), 0xFF000000u);
        grFreeFont(f);
    }
}

TEST_F(FontTest, MissingImageKeepsTheMetrics) {
    makeFont(kMetrics);
    std::remove("data/tiny.tga");
    std::remove("data/_tiny.tga");
    Font* f = grLoadFont("data/tiny.tga", nullptr);
    ASSERT_TRUE(f);
    EXPECT_FALSE(boxes.empty());  // the image is reported missing
    EXPECT_EQ(grFontHeight(f), 8);
    EXPECT_EQ(f->advance('H'), 6);
    EXPECT_EQ(grTextWidth(f, "Hi ", 100), 13);
    grBeginFrame();
    grDrawText(f, 10, 10, "Hi", 0, -1, -1);  // nothing to show, and nothing breaks
    EXPECT_EQ(pixel(10, 10), 0xFF000000u);
}

TEST_F(FontTest, AlignmentAndStyles) {
    makeFont(kMetrics, 3);  // three styles: style 1 uses row 0, style 3 row 2 one pixel lower
    Font* f = grLoadFont("data/tiny.tga", nullptr);
    ASSERT_EQ(f->styles(), 3);
    grBeginFrame();
    grDrawText(f, 320, 240, "Hi", 0, 0, 0);  // centred: width 9 -> x 316, height 8 -> y 236
    EXPECT_EQ(pixel(316, 236), 0xFFFFFFFFu);
    EXPECT_EQ(pixel(315, 236), 0xFF000000u);
    EXPECT_EQ(pixel(316, 235), 0xFF000000u);
    grDrawText(f, 100, 100, "H", 1, 1, 1);  // right and bottom aligned: drawn at (94, 92)
    EXPECT_EQ(pixel(94, 92), 0xFFFFFFFFu);
    EXPECT_EQ(pixel(94, 91), 0xFF000000u);
    grDrawText(f, 200, 100, "H", 3, -1, -1);  // style 3: row 2 (yellow), one pixel lower
    EXPECT_EQ(pixel(200, 100), 0xFF000000u);
    EXPECT_EQ(pixel(200, 101), 0xFFFFFF00u);
    grDrawText(f, 50, 50, "   ", 0, -1, -1);
    grDrawText(f, 60, 60, "\xff", 0, -1, -1);  // no glyph: nothing
    int lit = 0;
    for (int y = 45; y < 70; ++y)
        for (int x = 45; x < 80; ++x) lit += pixel(x, y) != 0xFF000000u;
    EXPECT_EQ(lit, 0);
}

TEST_F(FontTest, TwoStylesGolden) {
    makeFont(kMetrics);
    Font* f = grLoadFont("data/tiny.tga", nullptr);
    grBeginFrame();
    grFillRect(0, 0, 48, 24, 0xFF203040u);
    grDrawText(f, 2, 2, "Hi iH", 0, -1, -1);
    const uint16_t wide[] = {'i', 'H', ' ', 'H', 'i', 0};
    grDrawTextW(f, 2, 12, wide, 2, -1, -1);
    EXPECT_TRUE(matchesGolden("font_two_styles", 0, 0, 48, 24, 0));
}

}  // namespace
TEST_F(FontTest, ACodeWithoutARecordTakesTheImageWidthModuloTheTableAlsoAfterANewDevice) {
    // 259 wide: the default width is 3. '?' has no record; 'H' follows it 3 pixels on.
    makeFont(kMetrics, 2, 259);
    Font* f = grLoadFont("data/tiny.tga", nullptr);
    ASSERT_TRUE(f);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(grTextWidth(f, "?", 10), 3);
        EXPECT_EQ(grTextWidth(f, "?H", 10), 3 + 6);
        grBeginFrame();
        grDrawText(f, 10, 10, "?H", 0, -1, -1);
        EXPECT_EQ(pixel(12, 10), 0xFF000000u);
        EXPECT_NE(pixel(13, 10), 0xFF000000u);
        // The device is made again (full screen and back): every font reloads itself from its files.
        grInit(640, 480, 32, 1, nullptr);
        grInit(640, 480, 16, 0, nullptr);
    }
    EXPECT_TRUE(boxes.empty());
}
