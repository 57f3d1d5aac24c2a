#include "autorun/pictures.h"

#include <fcntl.h>
#include <png.h>
#include <setjmp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

// libjpeg's headers need FILE and size_t declared first.
#include <jpeglib.h>
// After jpeglib.h, which it needs.
#include <jerror.h>

namespace autorun {

namespace {

// Far beyond the launcher's own pictures (640 x 480): a file declaring more is refused from its header,
// before a surface is made or a row decoded.
constexpr long long kMaxPixels = 1024LL * 1024;

bool plausibleSize(unsigned long long w, unsigned long long h) {
    return w > 0 && h > 0 && w * h <= kMaxPixels;
}

Picture newSurface(int w, int h) {
    return Picture(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
}

// Only a regular file is read, and opening one never waits: a FIFO in a picture's place would otherwise
// keep the window from ever opening.
FILE* openPicture(const std::string& path) {
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st;
    const int flags = fcntl(fd, F_GETFL);
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || flags < 0 ||
        fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        close(fd);
        return nullptr;
    }
    FILE* f = fdopen(fd, "rb");
    if (!f) close(fd);
    return f;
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

// A file that ends before its picture does is broken like any other: stopped at the first missing byte
// rather than decoded to the end from the padding libjpeg supplies. Other warnings are harmless.
void jpegWarning(j_common_ptr info, int level) {
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) jpegFail(info);
}

}  // namespace

Picture loadJpeg(const std::string& path) {
    FILE* file = openPicture(path);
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
    d->err.mgr.emit_message = jpegWarning;
    if (setjmp(d->err.back)) {
        jpeg_destroy_decompress(&info);
        std::fclose(file);
        return nullptr;
    }
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    if (!plausibleSize(info.image_width, info.image_height)) longjmp(d->err.back, 1);
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    d->picture = newSurface(int(info.output_width), int(info.output_height));
    if (!d->picture || info.output_components != 3) longjmp(d->err.back, 1);
    d->row.resize(size_t(info.output_width) * 3);
    const unsigned char* row = d->row.data();
    while (info.output_scanline < info.output_height) {
        JSAMPROW rows[1] = {d->row.data()};
        int y = int(info.output_scanline);
        if (jpeg_read_scanlines(&info, rows, 1) != 1) longjmp(d->err.back, 1);
        SDL_Surface* s = d->picture.get();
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
    FILE* file = openPicture(path);
    if (!file) return nullptr;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_stdio(&image, file)) {
        std::fclose(file);
        return nullptr;
    }
    // Blue, green, red, alpha in memory is one little-endian 0xAARRGGBB word per pixel.
    image.format = PNG_FORMAT_BGRA;
    Picture picture =
        plausibleSize(image.width, image.height) ? newSurface(int(image.width), int(image.height)) : nullptr;
    if (!picture) {
        png_image_free(&image);
        std::fclose(file);
        return nullptr;
    }
    const bool read = png_image_finish_read(&image, nullptr, picture->pixels, picture->pitch, nullptr);
    std::fclose(file);
    return read ? std::move(picture) : nullptr;
}

}  // namespace autorun
