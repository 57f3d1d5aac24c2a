// The sprite registry, reference counts, texture-page packing, animation layout and frame selection.
#include "gfx/sprite.h"

#include <cmath>
#include <string>
#include <vector>

#include "gfx/draw.h"
#include "gfx/gfx_support.h"
#include "gfx/renderer.h"

using namespace gfxtest;

namespace {

// Loads small generated pictures as sprites and checks where their tiles land on the shared
// texture pages and what reaches the back buffer. Each test writes its files first, since loading
// reads them from the scratch folder, and drawing comes after grBeginFrame. Loads of one name
// share a handle and a count, and freeing the last reference gives the tiles back, so the packing
// tests depend on the exact order of loads and frees. The final two tests compare whole areas of
// the frame before and after neighbours vanish or the device is made again.
class SpriteTest : public GfxTest {
  protected:
    // A plain one-colour picture. At the default 24 bits the alpha of 0x80 is dropped; at 32 bits
    // it is kept, which puts the sprite on a page of another format.
    void image(const std::string& path, int w, int h, int bpp = 24) {
        writeTga(path, w, h, std::vector<uint32_t>(size_t(w) * h, 0x80406080u), bpp);
    }
    // Tiles in use come first, so counting stops at the first one without a page.
    int tileCount(const Sprite* s) {
        int n = 0;
        while (n < kSpriteTiles && s->tiles[n].page) ++n;
        return n;
    }
    // Freed pages can leave empty slots below pageCount(), so the slots have to be tested one by
    // one.
    int livePages() {
        int n = 0;
        for (int i = 0; i < pageCount(); ++i) n += pageAt(i) != nullptr;
        return n;
    }
};

TEST_F(SpriteTest, SameNameSameHandle) {
    image("data/a.tga", 8, 8);
    Sprite* a = grLoadSprite("data/a.tga", nullptr, 0);
    Sprite* b = grLoadSprite("data/a.tga", nullptr, 0);
    Sprite* c = grLoadSprite("DATA/A.TGA", nullptr, 0);
    ASSERT_TRUE(a);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a, c);
    // Each of the three loads, including the one in capitals, added a reference, so three frees
    // are needed to let the sprite go.
    EXPECT_EQ(a->references, 3);
    EXPECT_EQ(a->width, 8);
    EXPECT_EQ(a->period, 1);
    EXPECT_EQ(a->frames, 1);
    EXPECT_EQ(grLoadSprite("", nullptr, 0), nullptr);
    EXPECT_EQ(grLoadSprite(nullptr, nullptr, 0), nullptr);
    grFreeSprite(a);
    grFreeSprite(a);
    // One reference is left after two frees, so the name is still registered.
    EXPECT_EQ(spriteFind("data/a.tga"), a);
    grFreeSprite(a);
    EXPECT_EQ(spriteFind("data/a.tga"), nullptr);
    EXPECT_EQ(livePages(), 0);  // the last sprite on its page took the page with it
    grFreeSprite(nullptr);
}

// The directory stays, the base name gets "/_" in front, and its extension becomes .tga. A name
// without a directory still gets the slash, the dot in the folder x.y is not taken for an
// extension, and a backslash before the base name turns into a slash.
TEST_F(SpriteTest, DerivedAlphaNames) {
    struct Case {
        const char* file;
        const char* alpha;
    } cases[] = {{"data/back.jpg", "data/_back.tga"},
                 {"data/menu/bt.tga", "data/menu/_bt.tga"},
                 {"cursor.tga", "/_cursor.tga"},
                 {"data\\x.y\\pic", "data\\x.y/_pic.tga"},
                 {"data/noext", "data/_noext.tga"}};
    for (const Case& c : cases) {
        char out[128];
        spriteAlphaName(c.file, out, sizeof out);
        EXPECT_STREQ(out, c.alpha) << c.file;
    }
}

TEST_F(SpriteTest, AlphaImageBesideTheColourImage) {
    writeTga("data/b.tga", 4, 4, std::vector<uint32_t>(16, 0xFF102030u), 24);
    writeTga("data/_b.tga", 4, 4, std::vector<uint32_t>(16, 0xFF808080u), 24);  // alpha 0x80 from blue
    Sprite* s = grLoadSprite("data/b.tga", nullptr, 0);
    ASSERT_TRUE(s && s->tiles[0].page);
    // Formats are compared by address, so the page has to point at the shared fmtAlpha object
    // itself.
    EXPECT_EQ(s->tiles[0].page->format, &fmtAlpha);
    EXPECT_STREQ(s->alphaFileName, "data/_b.tga");
    grBeginFrame();
    grDrawSprite(0, 0, s, 0);
    // Half of (0x10, 0x20, 0x30) over black.
    EXPECT_EQ(pixel(1, 1), 0xFF081018u);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(SpriteTest, MissingFilesAndMismatchedSizesAreReported) {
    // A missing picture still yields a registered sprite, with width 0, so callers get a handle
    // and the message appears once instead of on every load.
    Sprite* s = grLoadSprite("data/none.tga", nullptr, 0);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->width, 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "file not found");
    EXPECT_EQ(grLoadSprite("data/none.tga", nullptr, 0), s);  // registered, not tried again
    EXPECT_EQ(boxes.size(), 1u);
    grLoadSprite("data/none.tga", nullptr, 1);  // reload tries again
    EXPECT_EQ(boxes.size(), 2u);

    image("data/c.tga", 8, 8);
    // Two rows shorter than the colour picture, so only the heights disagree.
    image("data/_c.tga", 8, 6);
    Sprite* c = grLoadSprite("data/c.tga", nullptr, 0);
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[2].caption, "y-size of texture != y-size of alpha");
    EXPECT_EQ(boxes[2].text, "data/c.tga");
    // The mismatch is reported, yet the sprite keeps the size of its colour picture.
    EXPECT_EQ(c->width, 8);
}

TEST_F(SpriteTest, NamesLongerThanTheFieldAreRefused) {
    // 5 + 60 + 4 = 69 characters. The box must show the whole name, not a shortened one.
    const std::string longName = "data/" + std::string(60, 'n') + ".tga";
    EXPECT_EQ(grLoadSprite(longName.c_str(), nullptr, 0), nullptr);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, longName);
    // 63 characters fit; the derived alpha name would not, so the sprite goes without one.
    const std::string fits = std::string(59, 'f') + ".tga";
    // No such file was written, so the load also takes the missing-picture path and still returns
    // a sprite. The derived name would need 2 + 59 + 4 = 65 characters.
    Sprite* s = grLoadSprite(fits.c_str(), nullptr, 0);
    ASSERT_TRUE(s);
    EXPECT_STREQ(s->name, fits.c_str());
    EXPECT_STREQ(s->alphaFileName, "");
}

TEST_F(SpriteTest, PagePacking) {
    // Pages are 256 texels wide, so 300 columns split into tiles of 256 and 44.
    image("wide.tga", 300, 20);
    Sprite* wide = grLoadSprite("wide.tga", nullptr, 0);
    ASSERT_EQ(tileCount(wide), 2);
    EXPECT_EQ(wide->tiles[0].width, 256);
    EXPECT_EQ(wide->tiles[1].width, 44);
    EXPECT_EQ(wide->tiles[1].x, 256);
    // Freed here so that the next sprites start on an empty page at (0, 0).
    grFreeSprite(wide);

    image("p1.tga", 128, 128);
    image("p2.tga", 128, 128);
    image("p3.tga", 128, 128, 32);  // alpha from itself: another format, another page
    Sprite* a = grLoadSprite("p1.tga", nullptr, 0);
    Sprite* b = grLoadSprite("p2.tga", nullptr, 0);
    ASSERT_EQ(a->tiles[0].page, b->tiles[0].page);
    EXPECT_EQ(a->tiles[0].pageX, 0);
    EXPECT_EQ(b->tiles[0].pageX, 128);
    EXPECT_EQ(b->tiles[0].pageY, 0);
    Sprite* c = grLoadSprite("p3.tga", nullptr, 0);
    EXPECT_NE(c->tiles[0].page, a->tiles[0].page);
    EXPECT_EQ(livePages(), 2);

    // Odd sizes take whole 16-pixel cells; freed cells are found again first-fit.
    image("odd.tga", 17, 3);
    Sprite* odd = grLoadSprite("odd.tga", nullptr, 0);
    // The two 128-wide sprites fill the top 128 rows of the page, so the next free cells start at
    // row 128.
    EXPECT_EQ(odd->tiles[0].pageY, 128);
    EXPECT_EQ(odd->tiles[0].pageX, 0);
    image("next.tga", 16, 16);
    Sprite* next = grLoadSprite("next.tga", nullptr, 0);
    // A width of 17 takes two 16-pixel cells, so the next sprite starts at 32.
    EXPECT_EQ(next->tiles[0].pageX, 32);
    // Opens a gap of 32 x 16 texels, exactly the size of the sprite loaded next.
    grFreeSprite(odd);
    image("again.tga", 32, 16);
    Sprite* again = grLoadSprite("again.tga", nullptr, 0);
    EXPECT_EQ(again->tiles[0].pageX, 0);
    EXPECT_EQ(again->tiles[0].pageY, 128);

    // A full page opens the next one.
    image("big.tga", 256, 256);
    Sprite* big = grLoadSprite("big.tga", nullptr, 0);
    // A 256 x 256 tile needs a page to itself, and the first page is still partly in use.
    EXPECT_NE(big->tiles[0].page, a->tiles[0].page);
    EXPECT_EQ(livePages(), 3);
    // This sprite was alone on its page, so the count falls from 3 to 2.
    grFreeSprite(c);
    EXPECT_EQ(livePages(), 2);
}

TEST_F(SpriteTest, AnimationLayout) {
    image("strip.tga", 64, 256);
    Sprite* s = grLoadSprite("strip.tga", nullptr, 0);
    // The frames are stacked vertically: 256 rows in 4 frames leave a height of 64 for each.
    grSetSpriteAnim(s, 100, 4);
    EXPECT_EQ(s->height, 64);
    EXPECT_EQ(s->frames, 4);
    EXPECT_EQ(s->period, 100);
    // The layout is set once; this second call must leave the period at 100.
    grSetSpriteAnim(s, 500, 4);
    EXPECT_EQ(s->period, 100);
    EXPECT_EQ(grGetSpriteFrames(s), 4);
    EXPECT_EQ(grGetSpritePeriod(s), 100);
    EXPECT_EQ(grGetSpriteFrames(nullptr), 0);
    EXPECT_EQ(grGetSpritePeriod(nullptr), 0);
    // The layout survives a reload.
    grLoadSprite("strip.tga", nullptr, 1);
    // The reload reads the full 256-row picture again, so the height has to be divided by the 4
    // frames once more.
    EXPECT_EQ(s->height, 64);
    EXPECT_EQ(s->frames, 4);
}

TEST_F(SpriteTest, FrameSelection) {
    image("anim.tga", 8, 32);
    Sprite* s = grLoadSprite("anim.tga", nullptr, 0);
    // 400 / 4 gives each frame 100 time units.
    grSetSpriteAnim(s, 400, 4);
    struct Case {
        int time, frame;
    } cases[] = {{0, 0}, {99, 0}, {100, 1}, {250, 2}, {-250, 2}, {399, 3}, {400, 0}, {-1, 0}, {-101, 1}};
    // The sign of the time is ignored and whole periods wrap: -250 selects frame 2 just as 250
    // does, -101 selects frame 1, and 400 is back at frame 0.
    for (const Case& c : cases) EXPECT_EQ(grSpriteFrame(s, c.time), c.frame) << c.time;
    // A period of 0 cannot be divided by, so the first frame has to be chosen.
    s->period = 0;
    EXPECT_EQ(grSpriteFrame(s, 250), 0);
}

TEST_F(SpriteTest, FramesDrawTheirOwnRows) {
    std::vector<uint32_t> px(4 * 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 4; ++x) px[size_t(y) * 4 + x] = y < 4 ? 0xFFFF0000u : 0xFF00FF00u;
    writeTga("two.tga", 4, 8, px, 24);
    Sprite* s = grLoadSprite("two.tga", nullptr, 0);
    grSetSpriteAnim(s, 200, 2);
    grBeginFrame();
    grDrawSprite(0, 0, s, 50);
    // Each frame lasts 100, so the time -150 counts as 150 and shows the second, green frame,
    // while 50 above shows the red one.
    grDrawSprite(10, 0, s, -150);
    EXPECT_EQ(pixel(1, 1), 0xFFFF0000u);
    EXPECT_EQ(pixel(11, 1), 0xFF00FF00u);
    // Row 5 lies below the 4-row frame and must stay black, or the second frame would be showing
    // under the first.
    EXPECT_EQ(pixel(1, 5), 0xFF000000u);
}

}  // namespace

// A round sprite drawn turned is filtered across its own edge: what lay next to it on the page before must
// not show there once that neighbour has gone.
TEST_F(SpriteTest, ASpriteLooksTheSameWhateverCameAndWentBesideItOnItsPage) {
    // Transparent everywhere except in the disc, which reaches the borders of the tile; there,
    // filtering can pick up texels from outside it.
    std::vector<uint32_t> round(32 * 32, 0x00000000u);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if ((x - 15.5f) * (x - 15.5f) + (y - 15.5f) * (y - 15.5f) < 15.5f * 15.5f)
                round[size_t(y) * 32 + size_t(x)] = 0xFFE0E0E0u;
    writeTga("round.tga", 32, 32, round, 32);
    Sprite* pearl = grLoadSprite("round.tga", nullptr, 0);
    auto draw = [&] {
        grBeginFrame();
        grFillRect(0, 0, 200, 200, 0xFF4080C0u);
        // Turned a quarter and a bit, scaled up, as pearls roll along a bend.
        const float c = 100, r = 30, a = 0.3f;
        // The corners are the centre plus or minus this vector and its perpendicular, a square of
        // side 60 turned by 0.3 radians. The 32-texel tile is thus enlarged 1.875 times.
        const float ux = std::cos(a) * r, uy = std::sin(a) * r;
        grDrawSpriteQuad(kModeTextureAlpha, c - ux + uy, c - uy - ux, c + ux + uy, c + uy - ux, c + ux - uy,
                         c + uy + ux, c - ux - uy, c - uy + ux, pearl, 0, 0, 32, 0, 32, 32, 0, 32,
                         0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0, 0, 0, 0, 0);
        int w = 0, h = 0;
        const uint32_t* f = grReadFrame(&w, &h);
        std::vector<uint32_t> out;
        // Keeps the 100 x 100 area around the centre. The turned square reaches about 38 pixels
        // each way, so all of it is inside.
        for (int y = 50; y < 150; ++y)
            out.insert(out.end(), f + size_t(y) * size_t(w) + 50, f + size_t(y) * size_t(w) + 150);
        return out;
    };
    const std::vector<uint32_t> before = draw();
    // Dark sprites fill the cells around it on its page, then are freed again.
    std::vector<Sprite*> around;
    // With the round sprite that makes 21 tiles of 32 x 32, and a page holds 8 * 8 = 64, so they
    // can all share its page.
    for (int i = 0; i < 20; ++i) {
        const std::string name = "dark" + std::to_string(i) + ".tga";
        writeTga(name, 32, 32, std::vector<uint32_t>(32 * 32, 0xFF101010u), 32);
        around.push_back(grLoadSprite(name.c_str(), nullptr, 0));
        ASSERT_EQ(around.back()->tiles[0].page, pearl->tiles[0].page);
    }
    // The round sprite keeps its own reference, so the page survives while the cells around it are
    // released.
    for (Sprite* s : around) grFreeSprite(s);
    EXPECT_TRUE(before == draw());
}

// Made again (full screen and back), the device gets the same pages with every tile where it was: packed
// afresh, the round sprite would move next to the dark one and be filtered into it.
TEST_F(SpriteTest, ANewDeviceKeepsEveryTileWhereItWas) {
    writeTga("dark.tga", 32, 32, std::vector<uint32_t>(32 * 32, 0xFF101010u), 32);
    writeTga("gap.tga", 32, 32, std::vector<uint32_t>(32 * 32, 0xFF808080u), 32);
    std::vector<uint32_t> round(32 * 32, 0);
    // The opaque band spans the full width, so the left and right borders of the tile would show a
    // neighbour's colour.
    for (int y = 4; y < 28; ++y)
        for (int x = 0; x < 32; ++x) round[size_t(y) * 32 + size_t(x)] = 0xFFE0E0E0u;
    writeTga("round.tga", 32, 32, round, 32);
    Sprite* dark = grLoadSprite("dark.tga", nullptr, 0);
    Sprite* gap = grLoadSprite("gap.tga", nullptr, 0);
    Sprite* pearl = grLoadSprite("round.tga", nullptr, 0);
    // Leaves a hole at columns 32 to 63. Packing from scratch would move the round sprite into it,
    // right beside the dark one.
    grFreeSprite(gap);
    ASSERT_EQ(pearl->tiles[0].pageX, 64);
    auto draw = [&] {
        grBeginFrame();
        grDrawSpriteStretch(10, 10, 96, 96, pearl, 0, 0, 32, 32, 0);
        int w = 0, h = 0;
        const uint32_t* f = grReadFrame(&w, &h);
        // 120 rows cover the drawn square, which ends before row 106.
        return std::vector<uint32_t>(f, f + size_t(w) * 120);
    };
    const std::vector<uint32_t> before = draw();
    // Switches the mode and back without freeing or loading anything, so the handles held here
    // must stay valid and their tiles must be filled again from the files.
    grInit(640, 480, 16, 1, nullptr);
    grInit(640, 480, 16, 0, nullptr);
    EXPECT_EQ(dark->tiles[0].pageX, 0);
    EXPECT_EQ(pearl->tiles[0].pageX, 64);
    EXPECT_EQ(pearl->tiles[0].page, dark->tiles[0].page);
    // Compared texel for texel with no tolerance, so even a slight change in filtering at the
    // border fails.
    EXPECT_TRUE(before == draw());
    EXPECT_TRUE(boxes.empty());
}
