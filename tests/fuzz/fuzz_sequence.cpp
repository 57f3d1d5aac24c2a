// Fixed sequence files: the colours the chain takes in turn (flevel) and the gun's own (fgun), two parts of
// one input. A short level over a straight track plays with them: pearls enter, the gun fires and swaps,
// and every colour the rules hand out must be one the level can draw.
#include <cstdlib>

#include "config/ini.h"
#include "fuzz/fuzzinput.h"
#include "rules/levelrunner.h"

namespace {

void writeText(const char* path, const std::string& text) {
    fuzzing::writeInput(path, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

}  // namespace

FUZZ_TARGET(sequence) {
    fuzzing::beginInput([] {
        std::string track = "60 5\n";
        for (int i = 0; i < 60; ++i) track += std::to_string(20 + i * 10) + " 240\n";
        writeText("data/t0.trk", track);
        writeText("data/adventure.ini",
                  "[0]\nlevel=g\nfgun=data/seq/f.gun\nnElem=30\nVelocityStartMin=40\nVelocityStartMax=40\n"
                  "xmul=1\nymul=1\n");
        writeText("data/levels.ini",
                  "[g]\nxgun=320\nygun=400\ntrack0=g_t0\nflevel=data/seq/f.lvl\n[g_t0]\ntrack=data/t0.trk\n");
    });
    const std::vector<std::string> parts = fuzzing::splitParts(data, size, 2);
    writeText("data/seq/f.lvl", parts[0]);
    writeText("data/seq/f.gun", parts[1]);
    iniFreeAll();
    LevelRunner runner;
    if (!runner.load("", 0, 0)) return 0;
    PearlView pearls[256];
    for (int step = 0; step < 48; ++step) {
        runner.tick(2);
        if (step % 6 == 5) runner.fire();
        if (step % 11 == 10) runner.swap();
        for (bool next : {false, true}) {
            const int colour = runner.gunColour(next);
            if (colour != 0xFF && (colour < 0 || colour > 7)) abort();
        }
        const int n = runner.pearls(pearls, 256);
        for (int i = 0; i < n; ++i)
            if (pearls[i].colour != 0xFF && (pearls[i].colour < 0 || pearls[i].colour > 7)) abort();
    }
    iniFreeAll();
    return 0;
}
