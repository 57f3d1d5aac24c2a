#pragma once
// Shared by the image fuzzers: parse a file held in memory, then copy its pixels into every texture
// format, from the corner and from a rectangle that runs past the far edges.
#include <cstring>

#include "fuzz/fuzzinput.h"
#include "gfx/image.h"

namespace fuzzing {

inline void fuzzImage(Image* img, const uint8_t* data, size_t size) {
    static const PixelFormat kFormats[] = {
        {20, 8, 8, 8, 0, 16, 8, 0, 0, 3}, {21, 8, 8, 8, 8, 16, 8, 0, 24, 4},
        {23, 5, 6, 5, 0, 11, 5, 0, 0, 2}, {25, 5, 5, 5, 1, 10, 5, 0, 15, 2},
        {26, 4, 4, 4, 4, 8, 4, 0, 12, 2},
    };
    const int kSide = 32;
    static uint8_t texels[kSide * kSide * 4];
    uint8_t* copy = new uint8_t[size ? size : 1];
    if (size) memcpy(copy, data, size);
    if (img->parse(copy, int32_t(size)) == 0) {
        for (const PixelFormat& f : kFormats) {
            const int corners[2][2] = {{0, 0}, {img->width - kSide / 2, img->height - kSide / 2}};
            for (const auto& c : corners) {
                ImageRect r{c[0], c[1], kSide, kSide, texels, 0, 0, f.bytesPerPixel, kSide * f.bytesPerPixel};
                if (!imageClipRect(*img, r)) continue;
                img->writeColour(r, f);
                img->writeAlpha(r, f.alphaBits, f.alphaShift);
                if (img->hasColourKey()) img->writeKeyAlpha(r);
            }
        }
    }
    img->freeData();
    delete img;
}

}  // namespace fuzzing
