/*
 * Packs an image's float pixels into bytes and writes them behind an 18-byte TGA header. Both
 * public writers choose the pixel layout and pass the matching type, depth and descriptor to
 * writeTga, which does not check that they agree.
 */
#include "tga_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

namespace {

uint8_t toByte(float v) {
    // Clamping comes first so the cast cannot wrap; 0.5 becomes 128.
    return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

bool writeTga(const std::string& path, int w, int h, uint8_t type, uint8_t bits, uint8_t descriptor,
              const std::vector<uint8_t>& pixels) {
    uint8_t header[18] = {};
    header[2] = type;
    // Sizes are stored low byte first in 16 bits: 640 is written as 128, 2.
    header[12] = uint8_t(w & 255);
    header[13] = uint8_t(w >> 8);
    header[14] = uint8_t(h & 255);
    header[15] = uint8_t(h >> 8);
    header[16] = bits;
    header[17] = descriptor;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(header), sizeof header);
    out.write(reinterpret_cast<const char*>(pixels.data()), std::streamsize(pixels.size()));
    // A failed open turns the writes into no-ops and yields false here.
    return bool(out);
}

}  // namespace

bool writeTgaColour(const std::string& path, const Image& img) {
    std::vector<uint8_t> pixels;
    pixels.reserve(img.px.size() * 4);
    for (const Rgba& p : img.px) {
        // TGA stores true colour as blue, green, red, alpha.
        pixels.push_back(toByte(p.b));
        pixels.push_back(toByte(p.g));
        pixels.push_back(toByte(p.r));
        pixels.push_back(toByte(p.a));
    }
    // Rows stored top first (descriptor bit 5), 8 alpha bits.
    return writeTga(path, img.w, img.h, 2, 32, 0x28, pixels);
}

bool writeTgaAlpha(const std::string& path, const Image& img) {
    std::vector<uint8_t> pixels;
    pixels.reserve(img.px.size());
    for (const Rgba& p : img.px) pixels.push_back(toByte(p.a));
    return writeTga(path, img.w, img.h, 3, 8, 0x20, pixels);
}
