#pragma once
// Image files (uncompressed TGA, JPEG) and the copy of their pixels into locked texture memory in any of
// the renderer's texture formats. An Image lives only while its pixels are copied.
#include <cstdint>

#include "gfx/renderer.h"

// Source rectangle in the image and where it goes in locked texture memory.
struct ImageRect {
    int srcX, srcY, width, height;
    uint8_t* dest;
    int destX, destY;
    int destBytesPerPixel, destPitch;
};

constexpr int kImageUnsupported = 2;
// Twice the largest picture a sprite can hold (32 pages of 256 x 256): a JPEG declaring more is refused.
constexpr int64_t kJpegMaxPixels = int64_t(1) << 22;

class Image {
  public:
    virtual ~Image();
    // Takes ownership of data (new[]); 0 on success, kImageUnsupported for a kind of file this reader
    // does not understand (a run-length encoded TGA), any other value for a broken file. On failure the
    // image holds no pixels.
    virtual int parse(uint8_t* data, int32_t size) = 0;
    virtual int saveTga(const char* path, const void* pixels, int bitsPerPixel, int width, int height);
    virtual void freeData();
    virtual void writeKeyAlpha(const ImageRect& r);
    virtual void writeAlpha(const ImageRect& r, int alphaBits, int alphaShift) = 0;
    virtual void writeColour(const ImageRect& r, const PixelFormat& format) = 0;
    virtual bool hasColourKey();

    int32_t width = 0, height = 0, bitsPerPixel = 0, frames = 1, period = 0;
    uint8_t* data = nullptr;
};

class TgaImage : public Image {
  public:
    TgaImage();
    int parse(uint8_t* data, int32_t size) override;
    int saveTga(const char* path, const void* pixels, int bitsPerPixel, int width, int height) override;
    void writeKeyAlpha(const ImageRect& r) override;
    void writeAlpha(const ImageRect& r, int alphaBits, int alphaShift) override;
    void writeColour(const ImageRect& r, const PixelFormat& format) override;
    bool hasColourKey() override;

    uint8_t header[12];
    uint8_t descriptor;

  private:
    const uint8_t* pixelRow(int y) const;  // image row y (top = 0), whatever the stored order
    const uint8_t* colourMap() const;      // 256 entries of blue, green, red
    const uint8_t* pixels_ = nullptr;
};

class JpegImage : public Image {
  public:
    ~JpegImage() override;
    int parse(uint8_t* data, int32_t size) override;
    void freeData() override;
    void writeAlpha(const ImageRect& r, int alphaBits, int alphaShift) override;
    void writeColour(const ImageRect& r, const PixelFormat& format) override;

  private:
    uint8_t* file_ = nullptr;
};

// Cuts a copy rectangle to the image so no caller reads outside it; false when nothing is left.
bool imageClipRect(const Image& image, ImageRect& r);

Image* imageCreateByExt(const char* fileName);
// Reads and decodes a file; null when it is missing or does not parse. Reports nothing (any thread may
// call it): *unknownFormat tells the caller to.
Image* imageDecodeFile(const char* fileName, bool* unknownFormat);
// The same, taking a prefetched image when there is one, and reporting an unknown format.
Image* imageLoadFile(const char* fileName);

// Channel rules shared with the graphics dump: read/write one little-endian pixel of n bytes, and put an
// 8-bit value into a channel of `bits` width at `shift`, keeping the other bits.
uint32_t pixelRead(const uint8_t* p, int bytes);
void pixelWrite(uint8_t* p, int bytes, uint32_t value);
inline uint32_t channelPut(uint32_t pixel, uint32_t value8, int bits, int shift) {
    if (bits <= 0) return pixel;
    uint32_t mask = ((1u << bits) - 1) << shift;
    return (pixel & ~mask) | (((value8 & 255) >> (8 - bits)) << shift & mask);
}
inline uint32_t channelGet(uint32_t pixel, int bits, int shift) {
    if (bits <= 0) return 0;
    return ((pixel >> shift) & ((1u << bits) - 1)) << (8 - bits);
}
