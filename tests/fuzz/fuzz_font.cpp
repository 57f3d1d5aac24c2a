// Font metrics (.fh) beside a small glyph image: load, measure and draw every character in every style.
#include "fuzz/fuzzinput.h"
#include "gfx/font.h"
#include "gfx/renderer.h"
#include "gfx/sprite.h"

// Only the metrics come from the input; the glyph image is a fixed picture, and a font that fails
// to load skips straight to the cleanup.
FUZZ_TARGET(font) {
    fuzzing::useRenderer();
    fuzzing::beginInput([] {
        const std::string tga = fuzzing::tgaFile(24, 32);
        fuzzing::writeInput("data/f.tga", reinterpret_cast<const uint8_t*>(tga.data()), tga.size());
        fuzzing::writeInput("data/_f.tga", reinterpret_cast<const uint8_t*>(tga.data()), tga.size());
    });
    fuzzing::writeInput("data/f.fh", data, size);
    Font* font = grLoadFont("data/f.tga", nullptr);
    if (font) {
        char all[256];
        uint16_t wide[257];
        // Codes start at 1 because a 0 would end the text early: i = 0 gives 1, i = 254 gives 255.
        for (int i = 0; i < 255; ++i) all[i] = char(i + 1), wide[i] = uint16_t(i + 1);
        all[255] = 0;
        // A code above 255, which only the wide text can carry.
        wide[255] = 0x263A, wide[256] = 0;
        grFontHeight(font);
        grTextWidth(font, all, 1000);
        grTextWidthW(font, wide, 1000);
        grBeginFrame();
        for (int style = 0; style < 4; ++style) {
            // The last two arguments go from -1, 1 at style 0 to 2, -2 at style 3.
            grDrawText(font, 320, 240, all, style, style - 1, 1 - style);
            grDrawTextW(font, 0, 470, wide, style, -1, 1);
        }
        grFreeFont(font);
    }
    fuzzing::freeSprites();
    return 0;
}
