// Sprite library INI files naming a few small pictures (and pictures that are missing), loaded, drawn from
// and unloaded.
#include "config/ini.h"
#include "fuzz/fuzzinput.h"
#include "gfx/draw.h"
#include "gfx/renderer.h"
#include "gfx/sprite.h"
#include "gfx/spritelib.h"

// The renderer is made first, and its first call also enters the scratch folder. The trailing
// sweep frees sprites the unload leaves behind, so the next input starts with just the kept ones.
FUZZ_TARGET(spritelib) {
    fuzzing::useRenderer();
    fuzzing::beginInput([] {
        fuzzing::writeFixtures({
            {"data/a.tga", fuzzing::tgaFile(8, 8)},
            {"data/_a.tga", fuzzing::tgaFile(8, 8)},
            {"data/b.tga", fuzzing::tgaFile(8, 32)},
            {"data/f.tga", fuzzing::tgaFile(12, 16)},
            {"data/f.fh", "99 8 2\n72 0 0 0 5 1\n105 6 0 1 1 1\n"},
        });
    });
    // Each input reuses the same path, so INI data held from the previous one is dropped before
    // the file is rewritten.
    iniFreeAll();
    fuzzing::writeInput("data/lib.ini", data, size);
    grLoadSpriteLib("data/lib.ini");
    grBeginFrame();
    // The registry can also hold the renderer's kept sprites, and slots may be null.
    for (int i = 1; i < spriteRegistryCount(); ++i)
        if (Sprite* s = spriteRegistryAt(i)) {
            grGetSpriteFrames(s);
            grGetSpritePeriod(s);
            for (int time : {0, 777, 100000}) grDrawSprite(10, 10, s, time);
        }
    grUnloadSpriteLib("data/lib.ini");
    fuzzing::freeSprites();
    iniFreeAll();
    return 0;
}
