#include "autorun/autorun_support.h"

#include <png.h>
#include <sys/stat.h>

#include <cstdlib>
#include <sstream>

#include "support/test_support.h"

namespace autoruntest {

SDL_Event mouseMove(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event mouseButton(bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event key(bool down, SDL_Keycode sym) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = sym;
    return e;
}

bool click(autorun::Launcher& launcher, int x, int y) {
    launcher.handle(mouseMove(x, y));
    launcher.handle(mouseButton(true, x, y));
    return launcher.handle(mouseButton(false, x, y));
}

void writeScript(const std::string& path, const std::string& body) {
    testsupport::writeFile(path, "#!/bin/sh\n" + body + "\n");
    chmod(path.c_str(), 0755);
}

std::vector<std::string> lines(const std::string& path) {
    std::vector<std::string> out;
    std::istringstream in(testsupport::readFile(path));
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

namespace {

bool readPng(const std::string& path, int* w, int* h, std::vector<uint8_t>* rgb) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    image.format = PNG_FORMAT_RGB;
    rgb->resize(PNG_IMAGE_SIZE(image));
    bool ok = png_image_finish_read(&image, nullptr, rgb->data(), 0, nullptr) != 0;
    *w = int(image.width);
    *h = int(image.height);
    return ok;
}

bool writePng(const std::string& path, int w, int h, const std::vector<uint8_t>& rgb) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(w);
    image.height = png_uint_32(h);
    image.format = PNG_FORMAT_RGB;
    return png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr) != 0;
}

}  // namespace

::testing::AssertionResult matchesGolden(const std::string& name, SDL_Surface* frame, SDL_Rect region,
                                         int tolerance) {
    std::vector<uint8_t> actual;
    for (int y = region.y; y < region.y + region.h; ++y)
        for (int x = region.x; x < region.x + region.w; ++x) {
            Uint8 r, g, b;
            Uint32 p = static_cast<const Uint32*>(frame->pixels)[y * frame->pitch / 4 + x];
            SDL_GetRGB(p, frame->format, &r, &g, &b);
            actual.insert(actual.end(), {r, g, b});
        }
    const std::string path = std::string(SPINDREL_TEST_DIR) + "/golden/" + name + ".png";
    const char* update = std::getenv("GOLDEN_UPDATE");
    if (update && std::string(update) == "1") {
        if (!writePng(path, region.w, region.h, actual))
            return ::testing::AssertionFailure() << "cannot write " << path;
        return ::testing::AssertionSuccess();
    }
    int gw = 0, gh = 0;
    std::vector<uint8_t> golden;
    if (!readPng(path, &gw, &gh, &golden))
        return ::testing::AssertionFailure()
               << "missing golden image " << path << " (GOLDEN_UPDATE=1 makes it)";
    if (gw != region.w || gh != region.h)
        return ::testing::AssertionFailure() << name << ": golden is " << gw << "x" << gh;
    int bad = 0, worst = 0;
    for (size_t i = 0; i < actual.size(); ++i) {
        int d = std::abs(int(actual[i]) - int(golden[i]));
        if (d > tolerance) ++bad;
        worst = std::max(worst, d);
    }
    if (bad) {
        writePng(name + ".actual.png", region.w, region.h, actual);
        return ::testing::AssertionFailure()
               << name << ": " << bad << " channels differ by more than " << tolerance << " (worst " << worst
               << "); the frame is in " << name << ".actual.png";
    }
    return ::testing::AssertionSuccess();
}

}  // namespace autoruntest
