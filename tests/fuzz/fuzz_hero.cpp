// What data/hero.ini means: the hero's animations (pictures, frames, times, places, sounds) loaded, every
// state he can be asked for played through with its text, stroked with the mouse, drawn, released.
#include "config/ini.h"
#include "fuzz/fuzzinput.h"
#include "gfx/font.h"
#include "gfx/renderer.h"
#include "gfx/sprite.h"
#include "screens/hero.h"

FUZZ_TARGET(hero) {
    fuzzing::useRenderer();
    fuzzing::beginInput([] {
        fuzzing::writeFixtures({
            {"data/hero/a.tga", fuzzing::tgaFile(16, 48)},
            {"data/hero/_a.tga", fuzzing::tgaFile(16, 48)},
            {"data/hero/b.tga", fuzzing::tgaFile(8, 8)},
            {"data/cloud.tga", fuzzing::tgaFile(32, 24)},
            {"data/fonthero.tga", fuzzing::tgaFile(24, 32)},
            {"data/_fonthero.tga", fuzzing::tgaFile(24, 32)},
            {"data/fonthero.fh", "99 8 2\n72 0 0 0 5 1\n105 6 0 1 1 1\n"},
            {"data/translation.ini", "[hero]\r\nMenuHello1=Hi\r\nMenuStart1=Go on\r\nMenuStart2=now\r\n"},
        });
        // The hero's font and cloud are fixtures, not read from the input: loaded once, shared by name.
        fuzzing::keepSprite(grLoadFont("data/fonthero.tga", "data/_fonthero.tga"));
        fuzzing::keepSprite(grLoadSprite("data/cloud.tga", nullptr, 0));
    });
    iniFreeAll();
    fuzzing::writeInput("data/hero.ini", data, size);
    {
        Hero h;
        h.load(nullptr);
        static const int kStates[] = {1,  2,  3,  4,  5,  6,  7,  8,  10, 12, 16, 17, 21, 29, 30,
                                      31, 33, 34, 38, 39, 41, 42, 43, 47, 48, 49, 50, 0,  1};
        for (int s : kStates) {
            h.say(s);
            for (int i = 0; i < 6; ++i) h.update(200);
            h.mouseMove(intptr_t(400 | 300 << 16));
        }
        grBeginFrame();
        h.draw();
        h.release();
    }
    fuzzing::freeSprites();
    iniFreeAll();
    return 0;
}
