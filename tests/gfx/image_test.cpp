// Image files and the conversion of their pixels into the seven texture formats.
#include <cstdio>
#include <cstring>

extern "C" {
#include <jpeglib.h>
}

#include "gfx/gfx_support.h"
#include "gfx/image.h"
#include "platform/msgbox.h"

using namespace gfxtest;

namespace {

// Builds TGA and JPEG files in memory, decodes them and compares the texels they produce with
// values worked out by hand. Most tests go through parse, which picks the decoder from a file
// name, and then convertOne, which writes one source pixel over a known fill so that untouched
// bits can be checked too. The format table is shared and used by position: entry 2 is four bytes
// without alpha, entry 5 has one alpha bit and entry 6 has four bits per channel, so reordering it
// changes what several tests mean. The last two tests use a scratch folder and real files instead.
constexpr PixelFormat kFormats[] = {
    {20, 8, 8, 8, 0, 16, 8, 0, 0, 3}, {21, 8, 8, 8, 8, 16, 8, 0, 24, 4}, {22, 8, 8, 8, 0, 16, 8, 0, 0, 4},
    {23, 5, 6, 5, 0, 11, 5, 0, 0, 2}, {24, 5, 5, 5, 0, 10, 5, 0, 0, 2},  {25, 5, 5, 5, 1, 10, 5, 0, 15, 2},
    {26, 4, 4, 4, 4, 8, 4, 0, 12, 2},
};

// Returns nullptr both when the name selects no decoder and when decoding gives a non-zero result.
// On success the caller deletes the image. The heap copy of the bytes is handed to the image and
// is not released here.
Image* parse(const std::string& bytes, const char* name = "x.tga") {
    Image* img = imageCreateByExt(name);
    uint8_t* buf = new uint8_t[bytes.size() ? bytes.size() : 1];
    memcpy(buf, bytes.data(), bytes.size());
    if (!img || img->parse(buf, int32_t(bytes.size())) != 0) {
        delete img;
        return nullptr;
    }
    return img;
}

// The same file with an ID field of `id` between the header and the colour map.
std::string withId(std::string tga, const std::string& id) {
    // Byte 0 of a TGA header holds the length of the ID field, so the field can be at most 255
    // bytes long.
    tga[0] = char(id.size());
    // The fixed header is 18 bytes, so the insertion pushes the colour map and the pixels back by
    // the length of the ID.
    return tga.insert(18, id);
}

// Converts pixel (0, 0) of the image into a one-texel buffer pre-filled with `fill`.
uint32_t convertOne(Image* img, const PixelFormat& f, uint32_t fill, bool alpha, int srcX = 0, int srcY = 0) {
    // Four bytes hold the widest format in the table; narrower formats use the first two or three.
    uint8_t texel[4];
    // The fill decides what the bits outside the written channels must still hold afterwards.
    pixelWrite(texel, f.bytesPerPixel, fill);
    ImageRect r{srcX, srcY, 1, 1, texel, 0, 0, f.bytesPerPixel, f.bytesPerPixel};
    if (alpha)
        img->writeAlpha(r, f.alphaBits, f.alphaShift);
    else
        img->writeColour(r, f);
    // Reads back with the same texel size as the fill, so the result holds the written channels
    // together with whatever survived of the fill.
    return pixelRead(texel, f.bytesPerPixel);
}

// The name x.tga.jpg must give the TGA decoder although it ends in .jpg, and a bare "tga" without
// a dot gives none.
TEST(ImageFormat, ClassIsChosenByNameIgnoringCase) {
    struct Case {
        const char* name;
        const char* kind;  // "tga", "jpg" or ""
    } cases[] = {
        {"data/back.tga", "tga"}, {"Back.JPG", "jpg"}, {"x.tga.jpg", "tga"}, {"pic.png", ""}, {"tga", ""}};
    for (const Case& c : cases) {
        Image* img = imageCreateByExt(c.name);
        // Every image that is not a TgaImage counts as "jpg" here, so a third decoder class would
        // need its own test in this line.
        std::string kind = !img ? "" : dynamic_cast<TgaImage*>(img) ? "tga" : "jpg";
        EXPECT_EQ(kind, c.kind) << c.name;
        delete img;
    }
}

TEST(ImageFormat, ColourOfEverySourceDepthIntoEveryFormat) {
    // One pixel of colour (r 0xC8, g 0x64, b 0x32, a 0x96) stored at each depth.
    const uint8_t r = 0xC8, g = 0x64, b = 0x32, a = 0x96;
    std::vector<uint8_t> palette(768, 0);
    // Palette entries are three bytes in the order blue, green, red, so entry 7 starts at byte 21.
    palette[7 * 3] = b, palette[7 * 3 + 1] = g, palette[7 * 3 + 2] = r;
    // Packs five bits per channel: 25 << 10 | 12 << 5 | 6 = 0x6586, stored low byte first in the
    // table below. The lost low bits are why that source expects 0xC8, 0x60, 0x30.
    uint16_t w16 = uint16_t((r >> 3) << 10 | (g >> 3) << 5 | (b >> 3));
    struct Source {
        const char* what;
        std::string bytes;
        uint8_t r, g, b;  // what the source says after widening to 8 bits
    } sources[] = {
        {"8-bit mapped", tgaBytes(1, 1, 8, 0x20, {7}, palette), r, g, b},
        {"16-bit", tgaBytes(1, 1, 16, 0x20, {uint8_t(w16), uint8_t(w16 >> 8)}), uint8_t(r & 0xF8),
         uint8_t(g & 0xF8), uint8_t(b & 0xF8)},
        {"24-bit", tgaBytes(1, 1, 24, 0x20, {b, g, r}), r, g, b},
        {"32-bit", tgaBytes(1, 1, 32, 0x20, {b, g, r, a}), r, g, b},
        {"24-bit after an ID field", withId(tgaBytes(1, 1, 24, 0x20, {b, g, r}), "hello"), r, g, b},
        {"8-bit mapped after an ID field", withId(tgaBytes(1, 1, 8, 0x20, {7}, palette), "id"), r, g, b},
    };
    for (const Source& src : sources) {
        Image* img = parse(src.bytes);
        ASSERT_TRUE(img) << src.what;
        for (const PixelFormat& f : kFormats) {
            // All alpha bits of the format set, for example 0xF000 with four bits at shift 12, or
            // 0 when it has no alpha.
            uint32_t alphaMask = f.alphaBits ? ((1u << f.alphaBits) - 1) << f.alphaShift : 0;
            // Starting with the alpha bits set shows that a colour write leaves them alone, even
            // for the 32-bit source whose own alpha is 0x96.
            uint32_t got = convertOne(img, f, alphaMask, false);
            // Channels are cut down to their top bits, not rounded. For 5-6-5 the 24-bit source
            // gives 25 << 11 | 25 << 5 | 6 = 0xCB26.
            uint32_t want = alphaMask | uint32_t(src.r >> (8 - f.redBits)) << f.redShift |
                            uint32_t(src.g >> (8 - f.greenBits)) << f.greenShift |
                            uint32_t(src.b >> (8 - f.blueBits)) << f.blueShift;
            EXPECT_EQ(got, want) << src.what << " into format " << f.format;
        }
        delete img;
    }
}

TEST(ImageFormat, AlphaOfEverySourceDepth) {
    // With four alpha bits at shift 12, an alpha of 0xB0 written over 0x0ABC must give 0xBABC. The
    // 16-bit source has just five bits, so 0x1F widens to 31 << 3 = 0xF8.
    const PixelFormat& argb4 = kFormats[6];
    std::vector<uint8_t> palette(768, 0);
    palette[9 * 3] = 0xB0;  // blue of entry 9 is its alpha
    struct Case {
        const char* what;
        std::string bytes;
        uint32_t alpha8;
    } cases[] = {
        {"8-bit mapped", tgaBytes(1, 1, 8, 0x20, {9}, palette), 0xB0},
        {"8-bit grey map", tgaBytes(1, 1, 8, 0x20, {200}), 200},
        {"16-bit low five bits", tgaBytes(1, 1, 16, 0x20, {0x1F, 0x00}), 0xF8},
        {"24-bit first byte", tgaBytes(1, 1, 24, 0x20, {0x70, 1, 2}), 0x70},
        {"32-bit fourth byte", tgaBytes(1, 1, 32, 0x20, {1, 2, 3, 0xE0}), 0xE0},
    };
    for (const Case& c : cases) {
        Image* img = parse(c.bytes);
        ASSERT_TRUE(img) << c.what;
        // Colour bits of the texel stay as they were.
        EXPECT_EQ(convertOne(img, argb4, 0x0ABC, true), 0x0ABCu | (c.alpha8 >> 4) << 12) << c.what;
        delete img;
    }
}

TEST(ImageFormat, WritesKeepTheOtherChannels) {
    const PixelFormat& a1 = kFormats[5];
    // White with alpha 0. Over the fill 0x8000 a colour write must give 0xFFFF; had it copied the
    // source alpha as well, the result would be 0x7FFF.
    Image* img = parse(tgaBytes(1, 1, 32, 0x20, {0xFF, 0xFF, 0xFF, 0x00}));
    ASSERT_TRUE(img);
    EXPECT_EQ(convertOne(img, a1, 0x8000, false), 0xFFFFu);  // colour keeps the alpha bit
    EXPECT_EQ(convertOne(img, a1, 0x7FFF, true), 0x7FFFu);   // alpha keeps the colour bits
    delete img;
}

TEST(ImageFormat, GreyscaleMapWithoutColourMap) {
    Image* img = parse(tgaBytes(1, 1, 8, 0x20, {200}));
    ASSERT_TRUE(img);
    // Without a colour map the index itself is the grey level, so 200 (0xC8) appears in all three
    // channels.
    EXPECT_EQ(convertOne(img, kFormats[2], 0, false), 0xC8C8C8u);
    delete img;
}

TEST(ImageFormat, BottomUpRowsLandTopDown) {
    // A 16 x 16 bottom-up TGA whose stored rows are numbered: the last stored row is the top row.
    std::vector<uint8_t> px;
    // The row number goes into the first byte of each pixel, which is blue.
    for (int stored = 0; stored < 16; ++stored)
        for (int x = 0; x < 16; ++x) px.insert(px.end(), {uint8_t(stored), 0, 0});
    // Descriptor 0x08 lacks the 0x20 bit that marks a file as stored top row first.
    Image* img = parse(tgaBytes(16, 16, 24, 0x08, px));
    ASSERT_TRUE(img);
    std::vector<uint8_t> tex(256 * 256 * 4, 0);
    const PixelFormat& f = kFormats[2];
    // Copies to column 32, row 48 of a 256-texel-wide texture; the pitch is 256 * 4 = 1024 bytes.
    // Blue has shift 0 in this format, so the checks below find it in the first byte of a texel.
    img->writeColour(ImageRect{0, 0, 16, 16, tex.data(), 32, 48, 4, 1024}, f);
    EXPECT_EQ(tex[48 * 1024 + 32 * 4], 15);     // texture row 48: last stored row
    EXPECT_EQ(tex[63 * 1024 + 32 * 4], 0);      // texture row 63: first stored row
    EXPECT_EQ(tex[47 * 1024 + 32 * 4 + 3], 0);  // nothing above
    delete img;
}

TEST(ImageFormat, ColourKeyOfMappedImages) {
    std::vector<uint8_t> palette(768, 0);
    palette[3] = 10;  // entry 1 is not black; entry 0 is
    Image* keyed = parse(tgaBytes(2, 1, 8, 0x20, {0, 1}, palette));
    // Both files carry the same palette with a black entry 0, but no pixel here uses it. The key
    // therefore depends on the pixels, not on the palette alone.
    Image* unkeyed = parse(tgaBytes(2, 1, 8, 0x20, {1, 1}, palette));
    ASSERT_TRUE(keyed && unkeyed);
    EXPECT_TRUE(keyed->hasColourKey());
    EXPECT_FALSE(unkeyed->hasColourKey());
    delete keyed;
    delete unkeyed;
}

TEST(ImageFormat, MalformedTgaIsRejected) {
    // 18 header bytes and 4 * 4 * 3 = 48 pixel bytes make 66. With an ID length of 5 the pixels
    // would have to run to byte 71, which is why that case must fail.
    const std::string good = tgaBytes(4, 4, 24, 0x20, std::vector<uint8_t>(48, 9));
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"shorter than the header", good.substr(0, 10)},
        {"pixels cut short", good.substr(0, good.size() - 1)},
        {"colour map promised but missing",
         tgaBytes(4, 4, 8, 0x20, std::vector<uint8_t>(16, 0), {}).replace(1, 1, 1, '\1')},
        {"unknown depth", tgaBytes(1, 1, 12, 0x20, {0, 0})},
        {"run-length encoded",
         tgaBytes(4, 4, 24, 0x20, std::vector<uint8_t>(48, 9)).replace(2, 1, 1, '\x0A')},
        {"no image data", tgaBytes(4, 4, 24, 0x20, std::vector<uint8_t>(48, 9)).replace(2, 1, 1, '\0')},
        {"ID field pushes the pixels past the end", std::string(good).replace(0, 1, 1, '\x05')},
    };
    for (const Case& c : cases) EXPECT_EQ(parse(c.bytes), nullptr) << c.what;
    // The unchanged file parses, so the cases cut or patched from it fail because of their one
    // change.
    Image* ok = parse(good);
    EXPECT_NE(ok, nullptr);
    delete ok;
}

std::string makeJpeg(int w, int h, int components) {
    jpeg_compress_struct info;
    jpeg_error_mgr err;
    info.err = jpeg_std_error(&err);
    jpeg_create_compress(&info);
    unsigned char* mem = nullptr;
    unsigned long size = 0;
    // Given a null buffer, libjpeg allocates and grows the memory itself, and the caller has to
    // release it with free.
    jpeg_mem_dest(&info, &mem, &size);
    info.image_width = JDIMENSION(w);
    info.image_height = JDIMENSION(h);
    info.input_components = components;
    info.in_color_space = components == 3 ? JCS_RGB : JCS_GRAYSCALE;
    // The defaults depend on the input colour space, so that has to be set before this call.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<uint8_t> row(size_t(w) * components);
    // jpeg_write_scanlines advances next_scanline, which is what ends the loop.
    while (info.next_scanline < info.image_height) {
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < components; ++c) row[size_t(x) * components + c] = uint8_t(c == 0 ? 200 : 60);
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&info, &r, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // The buffer pointer and size are final only after jpeg_finish_compress, and the copy has to
    // be taken before the memory is freed.
    std::string out(reinterpret_cast<char*>(mem), size);
    free(mem);
    return out;
}

TEST(ImageFormat, JpegDecodesColourAndGrey) {
    Image* colour = parse(makeJpeg(24, 16, 3), "a.jpg");
    ASSERT_TRUE(colour);
    EXPECT_EQ(colour->width, 24);
    EXPECT_EQ(colour->height, 16);
    EXPECT_EQ(colour->bitsPerPixel, 24);
    uint32_t px = convertOne(colour, kFormats[2], 0, false, 5, 5);
    // JPEG is lossy, so the flat input colour of 200, 60, 60 is compared with a small margin.
    EXPECT_NEAR(int(px >> 16), 200, 4);
    EXPECT_NEAR(int(px & 255), 60, 4);
    // A stray byte before a marker only makes libjpeg warn: the picture is whole.
    std::string stray = makeJpeg(24, 16, 3);
    // FF C4 starts a Huffman table segment, so the extra byte lies between two segments and
    // damages neither.
    stray.insert(stray.find("\xFF\xC4"), 1, 'x');
    Image* warned = parse(stray, "s.jpg");
    ASSERT_TRUE(warned);
    EXPECT_EQ(warned->height, 16);
    delete warned;
    Image* grey = parse(makeJpeg(8, 8, 1), "g.jpg");
    ASSERT_TRUE(grey);
    EXPECT_EQ(grey->bitsPerPixel, 8);
    // An 8-bit grey picture serves as alpha through its grey level: 200 >> 4 = 12 in the top four
    // bits, give or take one for the lossy coding.
    EXPECT_NEAR(int(convertOne(grey, kFormats[6], 0, true) >> 12), 200 >> 4, 1);
    delete colour;
    delete grey;
}

TEST(ImageFormat, BrokenJpegHasNoPixels) {
    const std::string good = makeJpeg(32, 32, 3);
    // The cuts range from no data at all to a file lacking just its last 10 bytes. Even that one
    // is refused, so a partly decoded picture is never passed on as whole.
    for (size_t cut : {size_t(0), size_t(2), size_t(100), good.size() / 2, good.size() - 10}) {
        Image* img = parse(good.substr(0, cut), "b.jpg");
        EXPECT_EQ(img, nullptr) << "cut at " << cut;
        delete img;
    }
    // A header declaring more pixels than any sprite can hold is refused before anything is decoded.
    struct Declared {
        // 2048 x 2049 is 4,196,352 pixels, one row more than a 2048 square. The 32 x 32 case
        // writes back the true size and shows that patching the header does no harm by itself.
        int w, h;
        bool kept;
    } declared[] = {{65500, 65500, false}, {2048, 2049, false}, {32, 32, true}};
    for (const Declared& d : declared) {
        std::string big = good;
        // FF C0 opens the baseline frame header. Two marker bytes, two length bytes and one
        // precision byte come before the height, hence offset 5; the width follows at 7.
        const size_t sof = big.find("\xFF\xC0");
        ASSERT_NE(sof, std::string::npos);
        // Sizes are stored high byte first: 2049 becomes 08 01.
        big[sof + 5] = char(d.h >> 8), big[sof + 6] = char(d.h & 255);
        big[sof + 7] = char(d.w >> 8), big[sof + 8] = char(d.w & 255);
        Image* img = parse(big, "d.jpg");
        EXPECT_EQ(img != nullptr, d.kept) << d.w << " x " << d.h;
        delete img;
    }
    std::string garbage = good;
    for (size_t i = good.size() / 3; i < good.size() / 3 + 40; ++i) garbage[i] = char(0xFF);
    Image* img = parse(garbage, "c.jpg");
    // Either outcome is accepted here; what matters is that decoding returns and that a kept image
    // has its declared width.
    if (img) {
        EXPECT_EQ(img->width, 32);  // libjpeg may mend a damaged scan; it then has all its pixels
    }
    delete img;
}

TEST(ImageFormat, SaveTgaWritesHeaderAndRowOrder) {
    testsupport::ScratchDir dir;
    TgaImage tga;
    const uint8_t px[2 * 2 * 3] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    // A negative height asks for the top row first, which sets 0x20 in the descriptor; a positive
    // one gives 0x08. The pixel bytes are written in the order given.
    ASSERT_EQ(tga.saveTga("down.tga", px, 24, 2, -2), 0);
    ASSERT_EQ(tga.saveTga("up.tga", px, 24, 2, 2), 0);
    std::string down = testsupport::readFile("down.tga"), up = testsupport::readFile("up.tga");
    // The header and the pixels with nothing after them and no padding between rows.
    ASSERT_EQ(down.size(), 18u + 12u);
    EXPECT_EQ(down[2], 2);
    EXPECT_EQ(down[12], 2);
    EXPECT_EQ(down[14], 2);
    EXPECT_EQ(down[16], 24);
    EXPECT_EQ(uint8_t(down[17]), 0x20);
    EXPECT_EQ(uint8_t(up[17]), 0x08);
    EXPECT_EQ(down.substr(18), std::string(reinterpret_cast<const char*>(px), 12));
    // And it reads back as the same pixels.
    Image* back = imageLoadFile("down.tga");
    ASSERT_TRUE(back);
    // Pixel (1, 1) is the last triple, 10, 11, 12, read as blue, green, red.
    EXPECT_EQ(convertOne(back, kFormats[2], 0, false, 1, 1), 0x0C0B0Au);
    delete back;
}

TEST(ImageFormat, LoadFileReportsUnknownFormats) {
    testsupport::ScratchDir dir;
    std::vector<std::pair<std::string, std::string>> boxes;
    // The hook refers to the local vector, so it has to be removed before the test ends.
    plat::setMessageBoxHook([&](const char* t, const char* c) { boxes.push_back({t, c}); });
    testsupport::writeFile("pic.bmp", "BM....");
    // The file exists, so the message concerns its format. The other two loads return nullptr
    // without a box, which the count of 1 confirms.
    EXPECT_EQ(imageLoadFile("pic.bmp"), nullptr);
    EXPECT_EQ(imageLoadFile("missing.tga"), nullptr);
    EXPECT_EQ(imageLoadFile(""), nullptr);
    plat::setMessageBoxHook(nullptr);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].first, "pic.bmp");
    EXPECT_EQ(boxes[0].second, "unknown file format");
}

}  // namespace
