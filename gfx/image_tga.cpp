// Uncompressed TGA: 8-bit (colour-mapped or grey), 16, 24 and 32 bits, stored top-down or bottom-up.
#include <cstring>
#include <vector>

#include "base/files.h"
#include "gfx/image.h"

namespace {

// The 12 bytes kept in TgaImage::header, then width, height, depth and descriptor.
constexpr int kHeaderSize = 18;
constexpr int kColourMapSize = 256 * 3;

// A palette whose entry i is the grey (i, i, i), so 8-bit files without a colour map go through
// the same lookup as those with one.
struct GreyMap {
    uint8_t entries[kColourMapSize];
    GreyMap() {
        for (int i = 0; i < 256; ++i) entries[i * 3] = entries[i * 3 + 1] = entries[i * 3 + 2] = uint8_t(i);
    }
};
const GreyMap greyMap;

}  // namespace

// The default type 2 lets saveTga write a true-colour header from an object that has parsed
// nothing.
TgaImage::TgaImage() {
    memset(header, 0, sizeof header);
    header[2] = 2;
    descriptor = 8;
}

// Owns the buffer from the start, so each failure path releases it through freeData. The size
// fields and pixels_ are set only after the checks pass; until then pixels_ is null, which the
// copy methods test before touching anything.
int TgaImage::parse(uint8_t* buffer, int32_t size) {
    freeData();
    data = buffer;
    pixels_ = nullptr;
    width = height = bitsPerPixel = 0;
    if (!buffer || size < kHeaderSize) {
        freeData();
        return 1;
    }
    memcpy(header, buffer, sizeof header);
    // Sizes are stored low byte first: 0x40, 0x01 is 320.
    int w = buffer[12] | buffer[13] << 8;
    int h = buffer[14] | buffer[15] << 8;
    int bpp = buffer[16];
    descriptor = buffer[17];
    // Only uncompressed pixels are understood: colour-mapped, true-colour and grey (types 1, 2, 3).
    // Run-length encoded and other kinds are a different file format, refused as such.
    const int type = header[2];
    if (type != 1 && type != 2 && type != 3) {
        freeData();
        return kImageUnsupported;
    }
    // The ID field (header byte 0 gives its length) lies between the header and the colour map.
    int64_t offset = kHeaderSize + header[0] + (header[1] ? kColourMapSize : 0);
    // Computed in 64 bits because two 16-bit sizes times four bytes can exceed 32 bits. A 64 x 32
    // image of 24 bits without ID or map needs 18 + 6144 = 6162 bytes; a longer file is accepted,
    // a shorter one refused.
    int64_t need = offset + int64_t(w) * h * (bpp / 8);
    bool depthOk = bpp == 8 || bpp == 16 || bpp == 24 || bpp == 32;
    // Only the pixel layouts below are understood, and every one must lie inside the file.
    if (!depthOk || w == 0 || h == 0 || need > size) {
        freeData();
        return 1;
    }
    width = w;
    height = h;
    bitsPerPixel = bpp;
    pixels_ = buffer + offset;
    return 0;
}

// The map, when present, follows the ID field. parse counted its 768 bytes in the required size,
// so lookups with an 8-bit index stay inside the buffer.
const uint8_t* TgaImage::colourMap() const {
    return header[1] ? data + kHeaderSize + header[0] : greyMap.entries;
}

// Descriptor bit 0x20 marks rows stored top first. Otherwise the bottom row comes first, so in an
// image 4 high row 0 is stored row 3. The caller must pass a row inside the image, which
// imageClipRect ensures for the copy methods.
const uint8_t* TgaImage::pixelRow(int y) const {
    int stored = (descriptor & 0x20) ? y : height - 1 - y;
    return pixels_ + size_t(stored) * width * (bitsPerPixel / 8);
}

// Existing destination pixels are read and merged, so bits outside the three colour channels
// survive, and alpha can be written before or after colour.
void TgaImage::writeColour(const ImageRect& rect, const PixelFormat& f) {
    ImageRect r = rect;
    if (!pixels_ || !imageClipRect(*this, r)) return;
    const int bytes = bitsPerPixel / 8;
    const uint8_t* map = colourMap();
    // True colour onto a 32-bit page, the usual case at start-up: bytes in place, no channel arithmetic.
    const bool direct = bytes >= 3 && r.destBytesPerPixel == 4 && f.redBits == 8 && f.redShift == 16 &&
                        f.greenBits == 8 && f.greenShift == 8 && f.blueBits == 8 && f.blueShift == 0;
    for (int j = 0; j < r.height; ++j) {
        const uint8_t* src = pixelRow(r.srcY + j) + size_t(r.srcX) * bytes;
        uint8_t* dst = r.dest + size_t(r.destY + j) * r.destPitch + size_t(r.destX) * r.destBytesPerPixel;
        if (direct) {
            // The file's blue, green, red order matches the page's byte order here, and dst[3] is
            // left alone to keep the alpha.
            for (int i = 0; i < r.width; ++i, src += bytes, dst += 4)
                dst[0] = src[0], dst[1] = src[1], dst[2] = src[2];
            continue;
        }
        for (int i = 0; i < r.width; ++i, src += bytes, dst += r.destBytesPerPixel) {
            uint32_t red, green, blue;
            if (bytes == 1) {
                const uint8_t* e = map + src[0] * 3;
                blue = e[0], green = e[1], red = e[2];
            } else if (bytes == 2) {
                // Five bits per channel, red highest, widened to the 8-bit scale channelPut
                // expects: 0x7C00 gives red 248 and no green or blue. The top bit is ignored.
                uint32_t w = src[0] | src[1] << 8;
                red = ((w >> 10) & 31) << 3, green = ((w >> 5) & 31) << 3, blue = (w & 31) << 3;
            } else {
                blue = src[0], green = src[1], red = src[2];
            }
            uint32_t p = pixelRead(dst, r.destBytesPerPixel);
            p = channelPut(p, red, f.redBits, f.redShift);
            p = channelPut(p, green, f.greenBits, f.greenShift);
            p = channelPut(p, blue, f.blueBits, f.blueShift);
            pixelWrite(dst, r.destBytesPerPixel, p);
        }
    }
}

// The alpha value depends on the depth of the image. Only 32-bit pixels have a byte of their own
// for it; the others use their blue component, which for a grey picture equals its brightness.
void TgaImage::writeAlpha(const ImageRect& rect, int alphaBits, int alphaShift) {
    ImageRect r = rect;
    if (!pixels_ || !imageClipRect(*this, r)) return;
    const int bytes = bitsPerPixel / 8;
    const uint8_t* map = colourMap();
    // An 8-bit alpha into the top byte of a 32-bit page: one byte per pixel.
    const bool direct = bytes >= 3 && r.destBytesPerPixel == 4 && alphaBits == 8 && alphaShift == 24;
    for (int j = 0; j < r.height; ++j) {
        const uint8_t* src = pixelRow(r.srcY + j) + size_t(r.srcX) * bytes;
        uint8_t* dst = r.dest + size_t(r.destY + j) * r.destPitch + size_t(r.destX) * r.destBytesPerPixel;
        if (direct) {
            const int at = bytes == 3 ? 0 : 3;
            for (int i = 0; i < r.width; ++i, src += bytes, dst += 4) dst[3] = src[at];
            continue;
        }
        for (int i = 0; i < r.width; ++i, src += bytes, dst += r.destBytesPerPixel) {
            uint32_t a;
            switch (bytes) {
                case 1:
                    a = map[src[0] * 3];
                    break;
                case 2:
                    // The low five bits are blue, scaled so that 31 becomes 248.
                    a = (src[0] & 31) << 3;
                    break;
                case 3:
                    a = src[0];
                    break;
                default:
                    a = src[3];
                    break;
            }
            pixelWrite(dst, r.destBytesPerPixel,
                       channelPut(pixelRead(dst, r.destBytesPerPixel), a, alphaBits, alphaShift));
        }
    }
}

// Black is the key colour, judged by the palette entry and not by the index. The question is only
// whether one such pixel exists, so the rows are scanned in stored order without pixelRow.
bool TgaImage::hasColourKey() {
    if (!pixels_ || bitsPerPixel != 8) return false;
    const uint8_t* map = colourMap();
    const size_t n = size_t(width) * height;
    for (size_t i = 0; i < n; ++i) {
        const uint8_t* e = map + pixels_[i] * 3;
        if (!e[0] && !e[1] && !e[2]) return true;
    }
    return false;
}

void TgaImage::writeKeyAlpha(const ImageRect& rect) {
    ImageRect r = rect;
    if (!pixels_ || bitsPerPixel != 8 || !imageClipRect(*this, r)) return;
    // The alpha channel of the texture is the one of the format the rectangle was allocated for; the
    // key only ever lands in fmtMask pages.
    const PixelFormat& f = fmtMask;
    const uint8_t* map = colourMap();
    for (int j = 0; j < r.height; ++j) {
        const uint8_t* src = pixelRow(r.srcY + j) + r.srcX;
        uint8_t* dst = r.dest + size_t(r.destY + j) * r.destPitch + size_t(r.destX) * r.destBytesPerPixel;
        for (int i = 0; i < r.width; ++i, ++src, dst += r.destBytesPerPixel) {
            const uint8_t* e = map + src[0] * 3;
            // A pixel is transparent only if its three components are all zero; a one-bit alpha
            // channel receives 1 for 255 and 0 for 0.
            uint32_t a = (e[0] | e[1] | e[2]) ? 255 : 0;
            pixelWrite(dst, r.destBytesPerPixel,
                       channelPut(pixelRead(dst, r.destBytesPerPixel), a, f.alphaBits, f.alphaShift));
        }
    }
}

// A negative height announces rows given top first: -480 is saved as 480 with descriptor 0x20. The
// pixels are copied unchanged, so they must already be in file byte order without row padding.
int TgaImage::saveTga(const char* path, const void* pixels, int bpp, int w, int h) {
    if (!path || !pixels || w <= 0 || bpp <= 0) return 1;
    uint8_t desc = 8;
    if (h < 0) {
        desc = 0x20;
        h = -h;
    }
    descriptor = desc;
    const size_t pixelBytes = size_t(w) * h * bpp / 8;
    std::vector<uint8_t> out(kHeaderSize + pixelBytes);
    memcpy(out.data(), header, sizeof header);
    out[12] = uint8_t(w), out[13] = uint8_t(w >> 8);
    out[14] = uint8_t(h), out[15] = uint8_t(h >> 8);
    out[16] = uint8_t(bpp);
    out[17] = desc;
    memcpy(out.data() + kHeaderSize, pixels, pixelBytes);
    // Success, returned as 0, requires fileSave to report the full length; a 640 x 480 picture of
    // 24 bits must give 921618.
    return fileSave(path, out.data(), int32_t(out.size())) == int32_t(out.size()) ? 0 : 1;
}
