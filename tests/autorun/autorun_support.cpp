/*
 * Feeds the launcher made-up SDL events and checks what comes out, as text lines or as pixels. The
 * event builders start from a zeroed SDL_Event and set only the type and the fields given, so no
 * window or display is involved. A click is composed from them.
 */
#include "autorun/autorun_support.h"

#include <sys/stat.h>
#include "support/golden.h"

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
    // The move comes first, as with a real mouse, so the launcher knows the pointer's place before
    // the press. Only the release's answer is returned.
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

::testing::AssertionResult matchesGolden(const std::string& name, SDL_Surface* frame, SDL_Rect region,
                                         int tolerance) {
    std::vector<uint8_t> actual;
    for (int y = region.y; y < region.y + region.h; ++y)
        for (int x = region.x; x < region.x + region.w; ++x) {
            Uint8 r, g, b;
            // pitch counts bytes, so dividing by 4 gives pixels; the frame must have 32-bit pixels
            // and contain the whole region. With a pitch of 2560, pixel (3, 2) is at index 1283.
            Uint32 p = static_cast<const Uint32*>(frame->pixels)[y * frame->pitch / 4 + x];
            SDL_GetRGB(p, frame->format, &r, &g, &b);
            actual.insert(actual.end(), {r, g, b});
        }
    return testsupport::matchesGoldenRgb(name, region.w, region.h, actual, tolerance);
}

}  // namespace autoruntest
