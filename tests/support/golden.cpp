/*
 * Compares a rendered RGB frame with a stored PNG, channel by channel, through libpng's simplified
 * API. One environment variable turns the comparison into a rewrite of the stored picture.
 * Otherwise the stored file is read, the sizes are compared and then the bytes, and a failed byte
 * comparison saves the frame for viewing. Pixels are tightly packed, three bytes each, on both
 * sides.
 */
#include "support/golden.h"

#include <png.h>

#include <algorithm>
#include <cstdlib>

namespace testsupport {

namespace {

bool readPng(const std::string& path, int* w, int* h, std::vector<uint8_t>* rgb) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    // Set after the header has been read, which fills in the file's own format; this asks libpng
    // to convert to 8-bit RGB, and the buffer size below depends on it.
    image.format = PNG_FORMAT_RGB;
    rgb->resize(PNG_IMAGE_SIZE(image));
    bool ok = png_image_finish_read(&image, nullptr, rgb->data(), 0, nullptr) != 0;
    *w = int(image.width);
    *h = int(image.height);
    return ok;
}

// rgb must hold w * h * 3 bytes: libpng gets only the pointer, and a row stride of 0 means rows
// without padding.
bool writePng(const std::string& path, int w, int h, const std::vector<uint8_t>& rgb) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(w);
    image.height = png_uint_32(h);
    image.format = PNG_FORMAT_RGB;
    return png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr) != 0;
}

}  // namespace

::testing::AssertionResult matchesGoldenRgb(const std::string& name, int w, int h,
                                            const std::vector<uint8_t>& rgb, int tolerance) {
    const std::string path = std::string(SPINDREL_TEST_DIR) + "/golden/" + name + ".png";
    const char* update = std::getenv("GOLDEN_UPDATE");
    // Only the exact value "1" switches to updating; the test then succeeds without comparing
    // anything.
    if (update && std::string(update) == "1") {
        if (!writePng(path, w, h, rgb)) return ::testing::AssertionFailure() << "cannot write " << path;
        return ::testing::AssertionSuccess();
    }
    int gw = 0, gh = 0;
    std::vector<uint8_t> golden;
    if (!readPng(path, &gw, &gh, &golden))
        return ::testing::AssertionFailure()
               << "missing golden image " << path << " (GOLDEN_UPDATE=1 makes it)";
    // Checked before the loop, which uses one index for both buffers and so relies on equal sizes.
    if (gw != w || gh != h) return ::testing::AssertionFailure() << name << ": golden is " << gw << "x" << gh;
    int worst = 0, bad = 0, firstBad = -1;
    for (size_t i = 0; i < rgb.size(); ++i) {
        // Widened to int so that the difference can be negative: 3 against 250 gives -247, hence
        // 247.
        int d = std::abs(int(rgb[i]) - int(golden[i]));
        if (d > tolerance) {
            ++bad;
            // Three channels make a pixel. Byte 1930 belongs to pixel 643, which at a width of 640
            // is reported as x 3, y 1.
            if (firstBad < 0) firstBad = int(i / 3);
        }
        worst = std::max(worst, d);
    }
    if (bad) {
        writePng(name + ".actual.png", w, h, rgb);
        return ::testing::AssertionFailure()
               << name << ": " << bad << " channels differ by more than " << tolerance << " (worst " << worst
               << ", first at x " << firstBad % w << " y " << firstBad / w << "); the frame is in " << name
               << ".actual.png";
    }
    return ::testing::AssertionSuccess();
}

}  // namespace testsupport
