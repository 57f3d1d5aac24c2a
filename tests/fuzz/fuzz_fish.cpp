// What data/beerka/beerka.ini means: the fish kinds it lists (bodies, glows, their animations) make a
// school that swims, turns and bounces for a while and is drawn.
#include "config/ini.h"
#include "fuzz/fuzzinput.h"
#include "gfx/renderer.h"
#include "ui/fishlayer.h"

FUZZ_TARGET(fish) {
    fuzzing::useRenderer();
    fuzzing::beginInput([] {
        fuzzing::writeFixtures({
            {"data/beerka/f.tga", fuzzing::tgaFile(8, 40)},
            {"data/beerka/_f.tga", fuzzing::tgaFile(8, 40)},
            {"data/beerka/g.tga", fuzzing::tgaFile(4, 4)},
        });
    });
    iniFreeAll();
    fuzzing::writeInput("data/beerka/beerka.ini", data, size);
    {
        FishLayer school;
        school.load(640, 480);
        school.setEnabled(true);
        for (int step = 0; step < 120; ++step) school.update(25);
        grBeginFrame();
        school.draw();
    }
    fuzzing::freeSprites();
    iniFreeAll();
    return 0;
}
