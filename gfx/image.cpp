/*
 * Turns image files into Image objects and holds the pixel and clipping helpers their readers
 * share. imageLoadFile asks the prefetcher first and otherwise calls imageDecodeFile, which loads
 * the bytes, picks a reader by file name and lets it parse them. The base class supplies neutral
 * answers for formats without a colour key or a save routine.
 */
#include "gfx/image.h"

#include <cctype>
#include <cstring>

#include "base/files.h"
#include "gfx/imageprefetch.h"
#include "platform/msgbox.h"

Image::~Image() {
    Image::freeData();
}

int Image::saveTga(const char*, const void*, int, int, int) {
    return 1;
}

void Image::freeData() {
    delete[] data;
    data = nullptr;
}

void Image::writeKeyAlpha(const ImageRect&) {}

bool Image::hasColourKey() {
    return false;
}

// Byte 0 is the lowest: 0x34, 0x12 reads as 0x1234. At most four bytes fit the result.
uint32_t pixelRead(const uint8_t* p, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= uint32_t(p[i]) << (8 * i);
    return v;
}

void pixelWrite(uint8_t* p, int bytes, uint32_t value) {
    for (int i = 0; i < bytes; ++i) p[i] = uint8_t(value >> (8 * i));
}

// Trims only the right and bottom edges: in an image 100 wide, srcX 90 with width 20 keeps 10. The
// destination size is not checked, so the caller must provide the room.
bool imageClipRect(const Image& img, ImageRect& r) {
    if (r.srcX < 0 || r.srcY < 0 || !r.dest) return false;
    if (r.srcX + r.width > img.width) r.width = img.width - r.srcX;
    if (r.srcY + r.height > img.height) r.height = img.height - r.srcY;
    return r.width > 0 && r.height > 0;
}

Image* imageCreateByExt(const char* fileName) {
    if (!fileName) return nullptr;
    char lower[1024];
    size_t n = 0;
    for (; fileName[n] && n < sizeof lower - 1; ++n)
        lower[n] = char(tolower(static_cast<unsigned char>(fileName[n])));
    lower[n] = 0;
    // The extension matches anywhere in the name, and ".tga" is tried first.
    if (strstr(lower, ".tga")) return new TgaImage;
    if (strstr(lower, ".jpg")) return new JpegImage;
    return nullptr;
}

Image* imageDecodeFile(const char* fileName, bool* unknownFormat) {
    *unknownFormat = false;
    if (!fileName || !*fileName) return nullptr;
    uint8_t* buffer = nullptr;
    int32_t size = fileLoad(fileName, &buffer);
    if (size <= 0 || !buffer) {
        delete[] buffer;
        return nullptr;
    }
    Image* image = imageCreateByExt(fileName);
    if (!image) {
        delete[] buffer;
        *unknownFormat = true;
        return nullptr;
    }
    // A file that does not parse counts as missing: the caller reports it like one. A kind of file
    // that is not understood is named as such first.
    const int parsed = image->parse(buffer, size);
    // parse has taken the buffer over, even on failure, so only the image is deleted from here on.
    if (parsed != 0) {
        delete image;
        if (parsed == kImageUnsupported) plat::messageBox(nullptr, fileName, "unsupported image type", MB_OK);
        return nullptr;
    }
    return image;
}

Image* imageLoadFile(const char* fileName) {
    if (!fileName || !*fileName) return nullptr;
    Image* image = nullptr;
    bool unknownFormat = false;
    // A true result with a null image is a decode that already failed; it is not tried again.
    if (!imagePrefetchTake(fileName, &image, &unknownFormat))
        image = imageDecodeFile(fileName, &unknownFormat);
    if (unknownFormat) plat::messageBox(nullptr, fileName, "unknown file format", MB_OK);
    return image;
}
