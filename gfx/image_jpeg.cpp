// JPEG through libjpeg, decoded from the file held in memory. A file that fails part-way leaves the image
// without pixels; every buffer is released exactly once.
#include <csetjmp>
#include <cstdio>
#include <cstring>

extern "C" {
#include <jpeglib.h>
// After jpeglib.h, which it needs.
#include <jerror.h>
}

#include "gfx/image.h"

namespace {

struct ErrorJump {
    jpeg_error_mgr base;
    jmp_buf back;
    bool scanCutShort = false;  // the decoder met a marker where image data should be
};

void errorExit(j_common_ptr info) {
    longjmp(reinterpret_cast<ErrorJump*>(info->err)->back, 1);
}

// Warnings are not failures (a stray byte before a marker decodes fully); only a scan cut short is noted.
void noteWarning(j_common_ptr info, int level) {
    if (level < 0 && info->err->msg_code == JWRN_HIT_MARKER)
        reinterpret_cast<ErrorJump*>(info->err)->scanCutShort = true;
}

// The whole file is one buffer: refilling supplies nothing more than an end-of-image marker, so a
// truncated file ends instead of reading past the buffer.
const JOCTET kEndOfImage[2] = {0xFF, JPEG_EOI};

struct MemorySource {
    jpeg_source_mgr base;
    bool ranOut = false;
};

void initSource(j_decompress_ptr) {}

boolean fillInput(j_decompress_ptr info) {
    reinterpret_cast<MemorySource*>(info->src)->ranOut = true;
    info->src->next_input_byte = kEndOfImage;
    info->src->bytes_in_buffer = 2;
    return TRUE;
}

void skipInput(j_decompress_ptr info, long count) {
    if (count <= 0) return;
    while (size_t(count) > info->src->bytes_in_buffer) {
        count -= long(info->src->bytes_in_buffer);
        fillInput(info);
    }
    info->src->next_input_byte += count;
    info->src->bytes_in_buffer -= size_t(count);
}

void termSource(j_decompress_ptr) {}

}  // namespace

JpegImage::~JpegImage() {
    JpegImage::freeData();
}

void JpegImage::freeData() {
    Image::freeData();
    delete[] file_;
    file_ = nullptr;
}

int JpegImage::parse(uint8_t* buffer, int32_t size) {
    freeData();
    width = height = bitsPerPixel = 0;
    file_ = buffer;
    if (!buffer || size <= 0) {
        freeData();
        return 1;
    }
    jpeg_decompress_struct info;
    ErrorJump err;
    info.err = jpeg_std_error(&err.base);
    err.base.error_exit = errorExit;
    err.base.emit_message = noteWarning;
    MemorySource source;
    // volatile: read again after a jump back from the decoder.
    uint8_t* volatile pixels = nullptr;
    if (setjmp(err.back)) {
        jpeg_destroy_decompress(&info);
        delete[] pixels;
        freeData();
        width = height = bitsPerPixel = 0;
        return 1;
    }
    jpeg_create_decompress(&info);
    source.base.init_source = initSource;
    source.base.fill_input_buffer = fillInput;
    source.base.skip_input_data = skipInput;
    source.base.resync_to_restart = jpeg_resync_to_restart;
    source.base.term_source = termSource;
    source.base.next_input_byte = buffer;
    source.base.bytes_in_buffer = size_t(size);
    info.src = &source.base;

    jpeg_read_header(&info, TRUE);
    // Judged on the header alone: a few bytes can declare 65 535 x 65 535 pixels, and starting the decoder
    // would allocate and decode all of them before the size could be refused.
    const int64_t declared = int64_t(info.image_width) * info.image_height;
    const bool greyOrRgb = info.out_color_space == JCS_GRAYSCALE || info.out_color_space == JCS_RGB;
    if (!greyOrRgb || declared <= 0 || declared > kJpegMaxPixels) {
        jpeg_destroy_decompress(&info);
        freeData();
        return 1;
    }
    jpeg_start_decompress(&info);
    const int w = int(info.output_width), h = int(info.output_height), comps = info.output_components;
    // Only grey and RGB output have a pixel layout here.
    if ((comps != 1 && comps != 3) || w <= 0 || h <= 0) {
        jpeg_destroy_decompress(&info);
        freeData();
        return 1;
    }
    const size_t rowBytes = size_t(w) * comps;
    pixels = new uint8_t[rowBytes * h];
    JSAMPARRAY row = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                               JDIMENSION(rowBytes), 1);
    // A file that ended before its last row was padded with an end marker, and the decoder met it inside
    // the image data: such a picture is incomplete and refused like any other broken file, so the rows
    // after that are not decoded at all. A file that lacks only its end marker, or carries stray bytes
    // libjpeg skips, has every row and is kept.
    bool truncated = false;
    while (info.output_scanline < info.output_height && !truncated) {
        JDIMENSION y = info.output_scanline;
        if (jpeg_read_scanlines(&info, row, 1) != 1) break;
        memcpy(pixels + rowBytes * y, row[0], rowBytes);
        truncated = source.ranOut && err.scanCutShort;
    }
    if (!truncated && info.output_scanline == info.output_height) jpeg_finish_decompress(&info);
    truncated = truncated || info.output_scanline < info.output_height;
    jpeg_destroy_decompress(&info);
    if (truncated) {
        delete[] pixels;
        freeData();
        return 1;
    }
    data = pixels;
    width = w;
    height = h;
    bitsPerPixel = comps * 8;
    return 0;
}

void JpegImage::writeColour(const ImageRect& rect, const PixelFormat& f) {
    ImageRect r = rect;
    if (!data || bitsPerPixel != 24 || !imageClipRect(*this, r)) return;
    for (int j = 0; j < r.height; ++j) {
        const uint8_t* src = data + (size_t(r.srcY + j) * width + r.srcX) * 3;
        uint8_t* dst = r.dest + size_t(r.destY + j) * r.destPitch + size_t(r.destX) * r.destBytesPerPixel;
        for (int i = 0; i < r.width; ++i, src += 3, dst += r.destBytesPerPixel) {
            uint32_t p = pixelRead(dst, r.destBytesPerPixel);
            p = channelPut(p, src[0], f.redBits, f.redShift);
            p = channelPut(p, src[1], f.greenBits, f.greenShift);
            p = channelPut(p, src[2], f.blueBits, f.blueShift);
            pixelWrite(dst, r.destBytesPerPixel, p);
        }
    }
}

void JpegImage::writeAlpha(const ImageRect& rect, int alphaBits, int alphaShift) {
    ImageRect r = rect;
    if (!data || !imageClipRect(*this, r)) return;
    const int bytes = bitsPerPixel / 8;
    for (int j = 0; j < r.height; ++j) {
        const uint8_t* src = data + (size_t(r.srcY + j) * width + r.srcX) * bytes;
        uint8_t* dst = r.dest + size_t(r.destY + j) * r.destPitch + size_t(r.destX) * r.destBytesPerPixel;
        for (int i = 0; i < r.width; ++i, src += bytes, dst += r.destBytesPerPixel)
            pixelWrite(dst, r.destBytesPerPixel,
                       channelPut(pixelRead(dst, r.destBytesPerPixel), src[0], alphaBits, alphaShift));
    }
}
