// The back buffer as a PNG file, for tests and the developer tools.
#include <png.h>

#include <cstdio>
#include <vector>

#include "base/files.h"
#include "gfx/renderer.h"

// Returns true only when the whole file was written; a failure part way may leave an incomplete
// file behind.
bool grSaveScreenshot(const char* pngPath) {
    int w = 0, h = 0;
    const uint32_t* frame = grReadFrame(&w, &h);
    if (!frame || !pngPath) return false;
    FILE* out = fileOpen(pngPath, 2);
    if (!out) return false;
    // With null handlers libpng uses its own, which report an error by jumping to the setjmp
    // below.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, &info);
        fclose(out);
        return false;
    }
    // Built before setjmp, so a jump back does not skip its construction and it is freed on
    // return.
    std::vector<uint8_t> row(size_t(w) * 3);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        fclose(out);
        return false;
    }
    png_init_io(png, out);
    png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < h; ++y) {
        const uint32_t* src = frame + size_t(y) * w;
        for (int x = 0; x < w; ++x) {
            // 0xFF102030 becomes the bytes 10 20 30; alpha is dropped.
            row[x * 3] = uint8_t(src[x] >> 16);
            row[x * 3 + 1] = uint8_t(src[x] >> 8);
            row[x * 3 + 2] = uint8_t(src[x]);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Closing flushes buffered data, so a full disk can still show up here.
    return fclose(out) == 0;
}
