// Sprite and primitive drawing on the software device, checked against golden images (tolerance 2 per
// channel) and exact pixels where the result is exact by construction.
#include <climits>
#include <cmath>
#include <functional>

#include "gfx/draw.h"
#include "gfx/gfx_support.h"
#include "gfx/sprite.h"
#include "platform/device.h"

using namespace gfxtest;

namespace {

// A 32 x 32 pearl-like picture: a shaded disc with soft alpha edge.
std::vector<uint32_t> discPixels(int size) {
    std::vector<uint32_t> px(size_t(size) * size);
    const double r = size / 2.0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            double dx = x + 0.5 - r, dy = y + 0.5 - r, d = std::sqrt(dx * dx + dy * dy);
            double a = std::clamp(r - d, 0.0, 1.0);
            int shade = int(255 - 120 * d / r);
            uint32_t red = uint32_t(std::clamp(shade, 0, 255)), green = uint32_t(x * 255 / size),
                     blue = uint32_t(y * 255 / size);
            px[size_t(y) * size + x] = uint32_t(a * 255) << 24 | red << 16 | green << 8 | blue;
        }
    return px;
}

// Distinct colours per pixel so any misplaced texel shows: red from x, green from y, blue from the cell.
std::vector<uint32_t> gridPixels(int w, int h) {
    std::vector<uint32_t> px(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            px[size_t(y) * w + x] = 0xFF000000u | uint32_t(x * 255 / std::max(1, w - 1)) << 16 |
                                    uint32_t(y * 255 / std::max(1, h - 1)) << 8 |
                                    uint32_t(((x / 4 + y / 4) & 1) * 255);
    return px;
}

class DrawTest : public GfxTest {};

TEST_F(DrawTest, OneToOneBlitCopiesTexelsExactly) {
    writeTga("grid.tga", 20, 20, gridPixels(20, 20), 24);
    Sprite* s = grLoadSprite("grid.tga", nullptr, 0);
    ASSERT_TRUE(s && s->tiles[0].page);
    grBeginFrame();
    grDrawSprite(100, 50, s, 0);
    const auto src = gridPixels(20, 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ(pixel(100 + x, 50 + y), src[size_t(y) * 20 + x]) << x << "," << y;
    EXPECT_EQ(pixel(99, 50), 0xFF000000u);
    EXPECT_EQ(pixel(120, 50), 0xFF000000u);
    EXPECT_EQ(pixel(100, 70), 0xFF000000u);
    grFlip();
}

TEST_F(DrawTest, PartDrawsClipAndMirror) {
    // The right half of the 20 x 20 corner lands at x 0; mirrored, the clipped columns come from the
    // other side of the source.
    writeTga("grid.tga", 20, 20, gridPixels(20, 20), 24);
    Sprite* s = grLoadSprite("grid.tga", nullptr, 0);
    const auto src = gridPixels(20, 20);
    grBeginFrame();
    grDrawSpritePart(-10, 0, 20, 20, s, 0, 0, 0);
    grDrawSpritePart(-10, 100, -20, 20, s, 0, 0, 0);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 10; ++x) {
            ASSERT_EQ(pixel(x, y), src[size_t(y) * 20 + x + 10]);
            ASSERT_EQ(pixel(x, 100 + y), src[size_t(y) * 20 + (9 - x)]);
        }
    EXPECT_EQ(pixel(10, 5), 0xFF000000u);
}

TEST_F(DrawTest, AlphaBlitGolden) {
    writeTga("disc.tga", 32, 32, discPixels(32), 32);
    Sprite* s = grLoadSprite("disc.tga", nullptr, 0);
    ASSERT_TRUE(s);
    grBeginFrame();
    grFillRect(0, 0, 80, 48, 0xFF305070u);
    grDrawSprite(8, 8, s, 0);
    grDrawSpriteFx(kModeFaded, 44, 8, s, 0x80FFFFFFu, 0);  // faded to half
    EXPECT_TRUE(matchesGolden("blit_alpha", 0, 0, 80, 48));
}

TEST_F(DrawTest, ClippedEdgesInterpolateCornerColours) {
    // White sprite, red top corners and blue bottom corners, crossing each edge of a 64 x 64 clip.
    writeTga("white.tga", 32, 32, std::vector<uint32_t>(32 * 32, 0xFFFFFFFFu), 24);
    Sprite* s = grLoadSprite("white.tga", nullptr, 0);
    const uint32_t c[4] = {0xFFFF0000u, 0xFFFF0000u, 0xFF0000FFu, 0xFF0000FFu};
    const uint32_t z[4] = {0, 0, 0, 0};
    grBeginFrame();
    grSetClip(100, 100, 164, 164);
    grBlit(kModeTinted, 90, 116, 32, 32, s, 0, 0, c, z, 0);   // left
    grBlit(kModeTinted, 116, 84, 32, 32, s, 0, 0, c, z, 0);   // top: clipped half way
    grBlit(kModeTinted, 148, 116, 32, 32, s, 0, 0, c, z, 0);  // right
    grBlit(kModeTinted, 120, 150, 32, 32, s, 0, 0, c, z, 0);  // bottom
    grSetClip(0, 0, 640, 480);
    // Half clipped at the top: the new top corners are half-way between red and blue (127, 0, 127);
    // the first row's pixel centres lie half a row further down the 16-row gradient.
    const uint32_t top = pixel(130, 100);
    EXPECT_NEAR(int((top >> 16) & 255), 123, 1);
    EXPECT_NEAR(int(top & 255), 131, 1);
    EXPECT_EQ(pixel(99, 120), 0xFF000000u);
    EXPECT_EQ(pixel(164, 120), 0xFF000000u);
    EXPECT_TRUE(matchesGolden("blit_clipped_corners", 90, 90, 84, 84));
}

TEST_F(DrawTest, MirroredBlitsGolden) {
    writeTga("disc.tga", 32, 32, discPixels(32), 32);
    Sprite* s = grLoadSprite("disc.tga", nullptr, 0);
    grBeginFrame();
    grDrawSpritePart(0, 0, 32, 32, s, 0, 0, 0);
    grDrawSpritePart(34, 0, -32, 32, s, 0, 0, 0);
    grDrawSpritePart(68, 0, 32, -32, s, 0, 0, 0);
    grDrawSpritePart(102, 0, -32, -32, s, 0, 0, 0);
    EXPECT_TRUE(matchesGolden("blit_mirrored", 0, 0, 134, 32));
}

TEST_F(DrawTest, StretchSixteenToSixtyFourStaysInsideSource) {
    // A 16 x 16 cell of a larger picture: magnified, filtering must not bleed in its neighbours.
    std::vector<uint32_t> px(48 * 16, 0xFF00FF00u);
    for (int y = 0; y < 16; ++y)
        for (int x = 16; x < 32; ++x) px[size_t(y) * 48 + x] = ((x + y) & 1) ? 0xFFFF0000u : 0xFF0000FFu;
    writeTga("cells.tga", 48, 16, px, 24);
    Sprite* s = grLoadSprite("cells.tga", nullptr, 0);
    grBeginFrame();
    grDrawSpriteStretch(10, 10, 64, 64, s, 16, 0, 16, 16, 0);
    for (int y = 10; y < 74; ++y)
        for (int x : {10, 73}) ASSERT_LT(int((pixel(x, y) >> 8) & 255), 8) << x << "," << y;
    EXPECT_TRUE(matchesGolden("stretch_16_to_64", 8, 8, 68, 68));
}

TEST_F(DrawTest, RotatedQuadGolden) {
    writeTga("disc.tga", 32, 32, discPixels(32), 32);
    Sprite* s = grLoadSprite("disc.tga", nullptr, 0);
    grBeginFrame();
    grFillRect(0, 0, 64, 64, 0xFF204060u);
    const double a = 0.5, cx = 32, cy = 32, r = 16 * std::sqrt(2.0);
    float px[4], py[4];
    for (int k = 0; k < 4; ++k) {
        double ang = a + M_PI * (1.25 + 0.5 * k);
        px[k] = float(cx + r * std::cos(ang));
        py[k] = float(cy + r * std::sin(ang));
    }
    grDrawSpriteQuad(kModeTextureAlpha, px[0], py[0], px[1], py[1], px[2], py[2], px[3], py[3], s, 0, 0, 32,
                     0, 32, 32, 0, 32, ~0u, ~0u, ~0u, ~0u, 0, 0, 0, 0, 0);
    EXPECT_TRUE(matchesGolden("quad_rotated", 0, 0, 64, 64));
}

TEST_F(DrawTest, BackgroundOfSixTilesIsExact) {
    const auto src = gridPixels(640, 480);
    writeTga("back.tga", 640, 480, src, 24, false);
    Sprite* s = grLoadSprite("back.tga", nullptr, 0);
    ASSERT_TRUE(s);
    int tiles = 0;
    while (tiles < kSpriteTiles && s->tiles[tiles].page) ++tiles;
    EXPECT_EQ(tiles, 6);
    grBeginFrame();
    const int before = plat::currentDevice()->drawCalls();
    grDrawSprite(0, 0, s, 0);
    grFlushQuads();
    EXPECT_EQ(plat::currentDevice()->drawCalls() - before, 6);
    int wrong = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) wrong += pixel(x, y) != src[size_t(y) * 640 + x];
    EXPECT_EQ(wrong, 0);
    // Corner colours over several tiles: one gradient across the whole picture.
    const uint32_t c[4] = {0xFFFF0000u, 0xFFFF0000u, 0xFF0000FFu, 0xFF0000FFu};
    const uint32_t z[4] = {0, 0, 0, 0};
    grBlit(kModeTinted, 0, 0, 640, 480, s, 0, 0, c, z, 0);
    EXPECT_TRUE(matchesGolden("background_six_tiles", 0, 0, 640, 480));
}

TEST_F(DrawTest, LinesOutlinesAndFills) {
    grBeginFrame();
    grFillRect(2, 2, 30, 20, 0xFF000000u | 0x2080C0u);
    grFillRect(10, 10, 50, 40, 0x80FF8000u);  // half transparent over the first
    grFillRect(52, 2, 60, 10, 0x00FFFFFFu);   // alpha 0: nothing
    grDrawRect(4, 44, 60, 60, 0xFFFFFF00u);
    grDrawLine(0, 0, 63, 63, 0xFF00FF00u);
    grDrawLine(63, 0, 40, 30, 0x80FFFFFFu);
    EXPECT_EQ(pixel(20, 4), 0xFF2080C0u);
    EXPECT_EQ(pixel(55, 5), 0xFF000000u);
    EXPECT_TRUE(matchesGolden("primitives", 0, 0, 64, 64));
}

TEST_F(DrawTest, ExtremeCoordinatesClipOrDrawNothing) {
    writeTga("grid.tga", 20, 20, gridPixels(20, 20), 24);
    Sprite* s = grLoadSprite("grid.tga", nullptr, 0);
    ASSERT_TRUE(s && s->tiles[0].page);
    const uint32_t white[4] = {~0u, ~0u, ~0u, ~0u}, zero[4] = {0, 0, 0, 0};
    struct Case {
        const char* name;
        std::function<void()> draw;
        int x, y;  // a pixel the call must set, or -1 when it draws nothing
    } cases[] = {
        {"far line end", [] { grDrawLine(0, 100, 1000000000, 101, 0xFFFFFFFFu); }, 300, 100},
        {"line across the int range", [] { grDrawLine(-2000000000, 5, 2000000000, 5, 0xFFFFFFFFu); }, 320, 5},
        {"steep far line", [] { grDrawLine(7, -2000000000, 7, 2000000000, 0xFFFFFFFFu); }, 7, 200},
        {"rect at the int limits", [] { grDrawRect(INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0xFFFFFFFFu); }, -1,
         -1},
        {"fill at the int limits", [] { grFillRect(INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0xFFFFFFFFu); }, 1, 1},
        {"blit sized INT_MIN",
         [&] { grBlit(kModeOpaque, 10, 10, INT_MIN, INT_MIN, s, 0, 0, white, zero, 0); }, -1, -1},
        {"blit at INT_MAX", [&] { grBlit(kModeOpaque, INT_MAX, INT_MAX, 100, 100, s, 0, 0, white, zero, 0); },
         -1, -1},
        {"blit from INT_MIN",
         [&] { grBlit(kModeOpaque, INT_MIN, 0, INT_MAX, 20, s, INT_MAX, 0, white, zero, 0); }, -1, -1},
        {"stretch sized INT_MIN", [&] { grDrawSpriteStretch(0, 0, INT_MIN, INT_MIN, s, 0, 0, 20, 20, 0); },
         -1, -1},
    };
    for (const Case& c : cases) {
        grBeginFrame();
        c.draw();
        grFlushQuads();
        if (c.x >= 0) {
            EXPECT_NE(pixel(c.x, c.y), 0xFF000000u) << c.name;
        }
        grFlip();
    }
}

TEST_F(DrawTest, AdditiveAndModulatedModes) {
    writeTga("disc.tga", 32, 32, discPixels(32), 32);
    Sprite* s = grLoadSprite("disc.tga", nullptr, 0);
    grBeginFrame();
    grFillRect(0, 0, 140, 40, 0xFF402020u);
    grDrawSpriteFx(kModeAdd, 2, 4, s, 0xFFFFFFFFu, 0);                // added
    grDrawSpriteFx(kModeAddTinted, 36, 4, s, 0xFF40A0FFu, 0);         // tinted and added
    grDrawSpriteFx(kModeAddColourInAlpha, 70, 4, s, 0xFF00FF80u, 0);  // colour in the shape of the alpha
    grDrawSpriteFx(kModeTinted, 104, 4, s, 0x80FF4040u, 0);           // tinted, half faded
    EXPECT_TRUE(matchesGolden("modes_additive_modulated", 0, 0, 140, 40));
}

TEST_F(DrawTest, QuadOverSeveralTilesMatchesTheBlit) {
    // A 300 x 40 picture takes two tiles; the free quad cut at the tile edge draws what the blit draws.
    const auto src = gridPixels(300, 40);
    writeTga("wide.tga", 300, 40, src, 24);
    Sprite* s = grLoadSprite("wide.tga", nullptr, 0);
    ASSERT_TRUE(s && s->tiles[1].page);
    grBeginFrame();
    grDrawSpriteQuad(kModeOpaque, 9.5f, 19.5f, 309.5f, 19.5f, 309.5f, 59.5f, 9.5f, 59.5f, s, 0, 0, 300, 0,
                     300, 40, 0, 40, ~0u, ~0u, ~0u, ~0u, 0, 0, 0, 0, 0);
    int wrong = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 300; ++x) wrong += pixel(10 + x, 20 + y) != src[size_t(y) * 300 + x];
    EXPECT_EQ(wrong, 0);
}

TEST_F(DrawTest, SpecularIsAddedBeforeBlending) {
    writeTga("grey.tga", 8, 8, std::vector<uint32_t>(64, 0x80404040u), 32);
    Sprite* s = grLoadSprite("grey.tga", nullptr, 0);
    grBeginFrame();
    grFillRect(0, 0, 20, 10, 0xFF000000u | 0x102030u);
    const uint32_t sp = 0x00402010u;
    grDrawSpriteQuad(kModeTextureAlpha, -0.5f, -0.5f, 7.5f, -0.5f, 7.5f, 7.5f, -0.5f, 7.5f, s, 0, 0, 8, 0, 8,
                     8, 0, 8, ~0u, ~0u, ~0u, ~0u, sp, sp, sp, sp, 0);
    // (0x40 + specular) at half alpha over the fill.
    const uint32_t p = pixel(3, 3);
    EXPECT_NEAR(int((p >> 16) & 255), (0x80 + 0x10) / 2, 1);
    EXPECT_NEAR(int((p >> 8) & 255), (0x60 + 0x20) / 2, 1);
    EXPECT_NEAR(int(p & 255), (0x50 + 0x30) / 2, 1);
}

TEST_F(DrawTest, NothingDrawnWithoutSprite) {
    grBeginFrame();
    grDrawSprite(0, 0, nullptr, 0);
    Sprite* missing = grLoadSprite("missing.tga", nullptr, 0);
    ASSERT_TRUE(missing);
    grDrawSprite(0, 0, missing, 0);
    grDrawSpriteStretch(0, 0, 10, 10, missing, 0, 0, 5, 5, 0);
    EXPECT_EQ(pixel(0, 0), 0xFF000000u);
}

}  // namespace
