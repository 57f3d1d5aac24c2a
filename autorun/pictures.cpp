/*
 * Decodes JPEG and PNG files into surfaces of one pixel format, so drawing need not care where a
 * picture came from. loadJpeg() converts row by row and leaves through a setjmp point on any
 * decoder error; loadPng() lets libpng write straight into the surface. Both return null on
 * failure, after releasing what they had opened.
 */
#include "autorun/pictures.h"

#include <png.h>
#include <setjmp.h>

#include <cstdio>
#include <vector>

// libjpeg's header needs FILE and size_t declared first.
#include <jpeglib.h>

namespace autorun {

namespace {

Picture newSurface(int w, int h) {
    return Picture(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
}

// mgr has to stay the first member: jpegFail() gets a pointer to it and casts that to the whole
// struct.
struct JpegError {
    jpeg_error_mgr mgr;
    jmp_buf back;
};

// libjpeg requires that error_exit never returns, and its default handler ends the process.
void jpegFail(j_common_ptr info) {
    longjmp(reinterpret_cast<JpegError*>(info->err)->back, 1);
}

}  // namespace

Picture loadJpeg(const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return nullptr;
    // Everything the decoder changes lives on the heap: after the error jump, locals changed since the
    // jump point would hold no reliable value.
    struct Decode {
        jpeg_decompress_struct info;
        JpegError err;
        Picture picture;
        std::vector<unsigned char> row;
    };
    auto d = std::make_unique<Decode>();
    jpeg_decompress_struct& info = d->info;
    info.err = jpeg_std_error(&d->err.mgr);
    d->err.mgr.error_exit = jpegFail;
    // The jump point is set before the first decoder call that can fail. Returning from here also
    // frees the half-filled picture and the row through d.
    if (setjmp(d->err.back)) {
        jpeg_destroy_decompress(&info);
        std::fclose(file);
        return nullptr;
    }
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    // Reading the header sets the default colour space, so the choice comes after it and before
    // decompression starts.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    d->picture = newSurface(int(info.output_width), int(info.output_height));
    // Failures found here take the same jump, which keeps the cleanup in one place.
    if (!d->picture || info.output_components != 3) longjmp(d->err.back, 1);
    d->row.resize(size_t(info.output_width) * 3);
    const unsigned char* row = d->row.data();
    while (info.output_scanline < info.output_height) {
        JSAMPROW rows[1] = {d->row.data()};
        // Taken before the read, which advances output_scanline.
        int y = int(info.output_scanline);
        if (jpeg_read_scanlines(&info, rows, 1) != 1) longjmp(d->err.back, 1);
        SDL_Surface* s = d->picture.get();
        // The pitch counts bytes and may exceed four times the width, so rows are stepped in
        // bytes. RGB bytes 10 20 30 (hex) become 0xFF102030.
        auto* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (size_t x = 0; x < info.output_width; ++x)
            out[x] = 0xFF000000u | Uint32(row[x * 3]) << 16 | Uint32(row[x * 3 + 1]) << 8 | row[x * 3 + 2];
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    std::fclose(file);
    return std::move(d->picture);
}

Picture loadPng(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return nullptr;
    // Blue, green, red, alpha in memory is one little-endian 0xAARRGGBB word per pixel.
    image.format = PNG_FORMAT_BGRA;
    Picture picture = newSurface(int(image.width), int(image.height));
    if (!picture) {
        // Only this exit needs the free: png_image_finish_read releases the image itself, whether
        // it succeeds or fails.
        png_image_free(&image);
        return nullptr;
    }
    if (!png_image_finish_read(&image, nullptr, picture->pixels, picture->pitch, nullptr)) return nullptr;
    return picture;
}

}  // namespace autorun
