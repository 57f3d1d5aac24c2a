// Sprite libraries and the graphics dump.
#include <cstring>

#include "config/ini.h"
#include "gfx/draw.h"
#include "gfx/font.h"
#include "gfx/gfx_support.h"
#include "gfx/image.h"
#include "gfx/sprite.h"
#include "gfx/spritelib.h"

using namespace gfxtest;

namespace {

// Writes small INI libraries and pictures, loads them and checks the sprites and fonts that come
// out, then checks the TGA files dumped from the texture pages. A section name becomes the
// sprite's registered name, while its name key gives the picture file and length and time give the
// animation. The library holds one reference to each sprite it registers, and unloading reads as
// the counterpart that drops it. The INI cache, the sprite registry and the pages are global, so a
// test sees what was loaded before within it.
class SpriteLibTest : public GfxTest {
  protected:
    // Several tests write the same data/lib.ini, so cached text is dropped here before the next
    // test could read it. The base class cleans up last.
    void TearDown() override {
        iniFreeAll();
        GfxTest::TearDown();
    }
    void image(const std::string& path, int w, int h, uint32_t colour = 0xFF336699u) {
        writeTga(path, w, h, std::vector<uint32_t>(size_t(w) * h, colour), 24);
    }
};

TEST_F(SpriteLibTest, AChangedLibraryIsReadWhole) {
    // The listing and the values come from the same text, even when an older copy of the file was cached.
    image("data/a.tga", 8, 8);
    image("data/b.tga", 16, 16);
    testsupport::writeFile("data/lib.ini", "[one]\nname=data/a.tga\n");
    // This read puts the old text into the INI cache before the file is rewritten.
    EXPECT_STREQ(iniGetString("data/lib.ini", "one", "name"), "data/a.tga");
    testsupport::writeFile("data/lib.ini", "[one]\nname=data/b.tga\n[two]\nname=data/b.tga\n");
    grLoadSpriteLib("data/lib.ini");
    ASSERT_TRUE(spriteFind("one") && spriteFind("two"));
    // A width of 8 would mean that the old value had been used for the new listing.
    EXPECT_EQ(spriteFind("one")->width, 16);
    EXPECT_EQ(spriteFind("two")->width, 16);
}

TEST_F(SpriteLibTest, SectionsBecomeNamedSprites) {
    image("data/cursor.tga", 16, 16);
    image("data/fish.tga", 64, 512);
    testsupport::writeFile("data/lib.ini",
                           "[cursor]\nname=data/cursor.tga\n"
                           "[fish]\nname=data/fish.tga\nlength=8\ntime=800\n"
                           "[still]\nname=data/fish.tga\nlength=8\n"
                           "[sliced]\nname=data/fish.tga\nlength=100000\ntime=800\n"
                           "[nothing]\n");
    grLoadSpriteLib("data/lib.ini");
    // The section name works as a sprite name in any case, and this load adds a second reference
    // beside the library's own.
    Sprite* cursor = grLoadSprite("CURSOR", nullptr, 0);
    ASSERT_TRUE(cursor);
    EXPECT_EQ(cursor->width, 16);
    EXPECT_EQ(cursor->references, 2);
    EXPECT_STREQ(cursor->fileName, "data/cursor.tga");
    // The alpha name is derived from the picture's file, not from the section name.
    EXPECT_STREQ(cursor->alphaFileName, "data/_cursor.tga");
    Sprite* fish = spriteFind("fish");
    ASSERT_TRUE(fish);
    EXPECT_EQ(fish->width, 64);
    // 512 rows over length 8 give frames of 64 rows.
    EXPECT_EQ(fish->height, 64);
    EXPECT_EQ(fish->frames, 8);
    EXPECT_EQ(fish->period, 800);
    Sprite* still = spriteFind("still");
    // A length without a time does not split the picture, so all 512 rows remain one frame.
    EXPECT_EQ(still->height, 512);
    EXPECT_EQ(still->frames, 1);
    // More frames than rows (and than 16 bits hold) are refused: the picture stays whole.
    Sprite* sliced = spriteFind("sliced");
    EXPECT_EQ(sliced->height, 512);
    EXPECT_EQ(sliced->frames, 1);
    // An entry without a file stays registered with width 0 after its "file not found".
    Sprite* nothing = spriteFind("nothing");
    ASSERT_TRUE(nothing);
    EXPECT_EQ(nothing->width, 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "file not found");

    // Unloading leaves sprites alive that were also fetched elsewhere.
    grUnloadSpriteLib("data/lib.ini");
    EXPECT_EQ(spriteFind("fish"), nullptr);
    // The cursor had two references and the unload drops one, so the pointer fetched above stays
    // valid until it is freed below.
    EXPECT_EQ(spriteFind("cursor"), cursor);
    EXPECT_EQ(cursor->references, 1);
    grFreeSprite(cursor);
    EXPECT_EQ(spriteFind("cursor"), nullptr);
    // A library file that does not exist must be accepted here without harm.
    grUnloadSpriteLib("data/missing.ini");
}

TEST_F(SpriteLibTest, FontEntriesReadTheirMetrics) {
    image("data/fontmenu.tga", 16, 16);
    // The metrics stand in a .fh file beside the picture under the same base name, and font=1 in
    // the section makes the entry a font.
    testsupport::writeFile("data/fontmenu.fh", "0 8 1 65 0 0 0 6 0");
    testsupport::writeFile("data/lib.ini", "[menufont]\nname=data/fontmenu.tga\nfont=1\n");
    grLoadSpriteLib("data/lib.ini");
    Font* f = grLoadFont("menufont", nullptr);
    ASSERT_TRUE(f);
    EXPECT_EQ(grFontHeight(f), 8);
    // Two letters measure 12, so the metrics give 6 for one A.
    EXPECT_EQ(grTextWidth(f, "AA", 10), 12);
    EXPECT_EQ(f->styles(), 2);
    // The font is returned before the library is unloaded, so that no reference is left and the
    // name disappears.
    grFreeFont(f);
    grUnloadSpriteLib("data/lib.ini");
    EXPECT_EQ(spriteFind("menufont"), nullptr);
}

TEST_F(SpriteLibTest, SecondLoadRegistersSecondObjects) {
    image("data/a.tga", 8, 8);
    testsupport::writeFile("data/lib.ini", "[a]\nname=data/a.tga\n");
    grLoadSpriteLib("data/lib.ini");
    Sprite* first = spriteFind("a");
    grLoadSpriteLib("data/lib.ini");
    // Loading the library again does not replace the sprite: a lookup still finds the object
    // registered first.
    EXPECT_EQ(spriteFind("a"), first);
    int named = 0;
    // Walks the slots directly, because spriteFind returns one match and cannot show a duplicate.
    // Slots can be null.
    for (int i = 0; i < spriteRegistryCount(); ++i)
        named += spriteRegistryAt(i) && !strcmp(spriteRegistryAt(i)->name, "a");
    EXPECT_EQ(named, 2);
    grUnloadSpriteLib("data/lib.ini");
    // One unload removes one of the two objects, the first, so the lookup now reaches the second.
    // Each load needs its own unload.
    EXPECT_NE(spriteFind("a"), first);
    EXPECT_NE(spriteFind("a"), nullptr);
}

TEST_F(SpriteLibTest, DumpWritesOnePicturePerPage) {
    // Three pages: two plain colour sprites too big to share, and one with alpha.
    image("data/p.tga", 256, 256, 0xFF204080u);
    image("data/q.tga", 200, 200, 0xFF808000u);
    writeTga("data/r.tga", 16, 16, std::vector<uint32_t>(256, 0x80FF0000u), 32);
    // The load order fixes the page numbers: p fills page 0, q does not fit beside it and opens
    // page 1, and r needs another format and opens page 2.
    Sprite* p = grLoadSprite("data/p.tga", nullptr, 0);
    Sprite* q = grLoadSprite("data/q.tga", nullptr, 0);
    Sprite* r = grLoadSprite("data/r.tga", nullptr, 0);
    ASSERT_TRUE(p && q && r);
    grDBGOut();
    for (const char* name : {"000.tga", "001.tga", "002.tga"})
        EXPECT_TRUE(testsupport::fileExists(name)) << name;
    EXPECT_FALSE(testsupport::fileExists("003.tga"));
    // 001.tga holds q at the top-left of its page; the file is bottom-up 24-bit.
    Image* img = imageLoadFile("001.tga");
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width, 256);
    EXPECT_EQ(img->bitsPerPixel, 24);
    // Four bytes a pixel and no alpha bits, so q's 0xFF808000 is read back as 0x808000.
    const PixelFormat x8 = {22, 8, 8, 8, 0, 16, 8, 0, 0, 4};
    uint32_t px[2] = {};
    img->writeColour(ImageRect{0, 0, 1, 1, reinterpret_cast<uint8_t*>(&px[0]), 0, 0, 4, 4}, x8);
    // The page is 256 pixels square and q covers 200 of them each way, so the far corner belongs
    // to no sprite.
    img->writeColour(ImageRect{255, 255, 1, 1, reinterpret_cast<uint8_t*>(&px[1]), 0, 0, 4, 4}, x8);
    EXPECT_EQ(px[0], 0x808000u);
    EXPECT_EQ(px[1], 0u);  // beyond q: unused texels
    // The loaded image belongs to the caller.
    delete img;
}

}  // namespace
