/*
 * Writes a picture's colour channels to a JPEG file one row at a time through libjpeg, ignoring
 * alpha.
 */
#include "jpeg_writer.h"

#include <jpeglib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

// Returns false when the file cannot be opened or closed properly.
bool writeJpeg(const std::string& path, const Image& img, int quality) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    // The error handler must be in place before the compressor is created, since creation already
    // reports through it.
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, f);
    cinfo.image_width = JDIMENSION(img.w);
    cinfo.image_height = JDIMENSION(img.h);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space, so that comes first; they also reset the
    // quality, so that comes after.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    cinfo.dct_method = JDCT_ISLOW;  // the integer transform gives the same bytes on every machine
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<JSAMPLE> row(size_t(img.w) * 3);
    // jpeg_write_scanlines advances next_scanline, which ends the loop.
    while (cinfo.next_scanline < cinfo.image_height) {
        int y = int(cinfo.next_scanline);
        for (int x = 0; x < img.w; ++x) {
            const Rgba& p = img.at(x, y);
            row[size_t(x) * 3 + 0] = JSAMPLE(std::lround(std::clamp(p.r, 0.0f, 1.0f) * 255));
            row[size_t(x) * 3 + 1] = JSAMPLE(std::lround(std::clamp(p.g, 0.0f, 1.0f) * 255));
            row[size_t(x) * 3 + 2] = JSAMPLE(std::lround(std::clamp(p.b, 0.0f, 1.0f) * 255));
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // Buffered bytes may reach the disk only here, so a failed close means a failed write.
    return std::fclose(f) == 0;
}
