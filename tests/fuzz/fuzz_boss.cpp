// Boss files: the boss INI and its patrol track from one input (split at the marker), loaded and run for
// a minute of game time.
#include "config/ini.h"
#include "fuzz/fuzzinput.h"
#include "rules/boss.h"
#include "rules/gamerules.h"

FUZZ_TARGET(boss) {
    fuzzing::beginInput();
    iniFreeAll();
    const std::vector<std::string> parts = fuzzing::splitParts(data, size, 2);
    // The INI names its track; the fuzzed one is data/boss/b.trk.
    fuzzing::writeInput("data/boss/b.ini", reinterpret_cast<const uint8_t*>(parts[0].data()),
                        parts[0].size());
    fuzzing::writeInput("data/boss/b.trk", reinterpret_cast<const uint8_t*>(parts[1].data()),
                        parts[1].size());
    static Boss boss;
    if (boss.load("", "data/boss/b.ini", 288, 208)) {
        for (int tick = 0; tick < 60000 / kStepMs; ++tick) boss.update(kStepMs);
        boss.ringRadius();
        boss.pan();
    }
    iniFreeAll();
    return 0;
}
