/*
 * Sets up and clears away the renderer that each graphics test draws with, and builds the TGA
 * files it loads. SetUp has to run before pixels are read, since pixel asks the renderer for its
 * current frame. writeTga and writeTga8 put the rows into stored order and leave the header and
 * colour map to tgaBytes. matchesGolden works the other way, collecting a region through pixel as
 * red, green and blue bytes for the golden comparison.
 */
#include "gfx/gfx_support.h"

#include "support/golden.h"

#include <cstdio>
#include <cstdlib>

#include "gfx/renderer.h"
#include "platform/device.h"
#include "platform/msgbox.h"

namespace gfxtest {

void GfxTest::SetUp() {
    dir = std::make_unique<testsupport::ScratchDir>();
    plat::adapterConfig() = plat::AdapterConfig{};
    plat::adapterConfig().desktopFromSystem = false;
    plat::setMessageBoxHook([this](const char* text, const char* caption) {
        boxes.push_back({text, caption});
    });
    grInit(640, 480, 16, 0, nullptr);
}

void GfxTest::TearDown() {
    grDone();
    // The hook holds a pointer to this fixture, so it must go before the fixture does. Clearing it
    // after grDone still catches boxes raised during shutdown.
    plat::setMessageBoxHook(nullptr);
    dir.reset();
}

std::string tgaBytes(int w, int h, int bpp, uint8_t descriptor, const std::vector<uint8_t>& pixels,
                     const std::vector<uint8_t>& palette) {
    std::string out(18, '\0');
    out[1] = palette.empty() ? 0 : 1;
    // TGA image types: 1 is colour-mapped, 2 true colour, 3 greyscale. An 8-bit image without a
    // palette is therefore greyscale.
    out[2] = bpp == 8 ? (palette.empty() ? 3 : 1) : 2;
    out[12] = char(w & 255), out[13] = char(w >> 8);
    out[14] = char(h & 255), out[15] = char(h >> 8);
    out[16] = char(bpp);
    out[17] = char(descriptor);
    if (!palette.empty()) {
        std::string map(768, '\0');
        for (size_t i = 0; i < palette.size() && i < 768; ++i) map[i] = char(palette[i]);
        out += map;
    }
    out.append(pixels.begin(), pixels.end());
    return out;
}

void writeTga(const std::string& path, int w, int h, const std::vector<uint32_t>& argb, int bpp,
              bool topDown) {
    std::vector<uint8_t> px;
    for (int row = 0; row < h; ++row) {
        int y = topDown ? row : h - 1 - row;
        for (int x = 0; x < w; ++x) {
            uint32_t c = argb[size_t(y) * w + x];
            if (bpp == 16) {
                // Keeps the top five bits of each channel: 0xC86432 becomes 25, 12 and 6, packed
                // as 0x6586 and stored low byte first.
                uint16_t v = uint16_t(((c >> 19) & 31) << 10 | ((c >> 11) & 31) << 5 | ((c >> 3) & 31));
                px.push_back(uint8_t(v));
                px.push_back(uint8_t(v >> 8));
                continue;
            }
            px.push_back(uint8_t(c));
            px.push_back(uint8_t(c >> 8));
            px.push_back(uint8_t(c >> 16));
            if (bpp == 32) px.push_back(uint8_t(c >> 24));
        }
    }
    testsupport::writeFile(path, tgaBytes(w, h, bpp, topDown ? 0x28 : 0x08, px));
}

void writeTga8(const std::string& path, int w, int h, const std::vector<uint8_t>& indices,
               const std::vector<uint8_t>& palette, bool topDown) {
    std::vector<uint8_t> px;
    for (int row = 0; row < h; ++row) {
        int y = topDown ? row : h - 1 - row;
        for (int x = 0; x < w; ++x) px.push_back(indices[size_t(y) * w + x]);
    }
    testsupport::writeFile(path, tgaBytes(w, h, 8, topDown ? 0x20 : 0x00, px, palette));
}

uint32_t pixel(int x, int y) {
    int w = 0, h = 0;
    const uint32_t* f = grReadFrame(&w, &h);
    // Returns 0 outside the frame, which differs from the opaque black 0xFF000000 that tests
    // expect of unlit pixels.
    if (!f || x < 0 || y < 0 || x >= w || y >= h) return 0;
    return f[size_t(y) * w + x];
}

::testing::AssertionResult matchesGolden(const std::string& name, int x, int y, int w, int h, int tolerance) {
    std::vector<uint8_t> actual;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            uint32_t c = pixel(x + i, y + j);
            actual.push_back(uint8_t(c >> 16));
            actual.push_back(uint8_t(c >> 8));
            actual.push_back(uint8_t(c));
        }
    return testsupport::matchesGoldenRgb(name, w, h, actual, tolerance);
}

}  // namespace gfxtest
