// Sound library INI files naming a few small WAV files (and files that are missing): loaded on the offline
// sound device, every entry played once, unloaded.
#include <cstring>
#include <vector>

#include "config/ini.h"
#include "fuzz/fuzzinput.h"
#include "platform/audio.h"
#include "sound/sound.h"
#include "sound/soundlib.h"

FUZZ_TARGET(soundlib) {
    fuzzing::beginInput([] {
        fuzzing::useOfflineSound();
        const std::string wav = fuzzing::wavFile(300);
        fuzzing::writeFixtures({{"click.wav", wav}, {"hit1.wav", wav}, {"hit2.wav", wav}});
    });
    iniFreeAll();
    fuzzing::writeInput("lib.ini", data, size);
    if (!sndInit(nullptr)) return 0;
    sndLoadLib("lib.ini");
    char listing[4096];
    iniListSections("lib.ini", listing, sizeof listing);
    std::vector<std::string> sections;
    for (const char* s = listing; *s && sections.size() < 16; s += strlen(s) + 1) sections.push_back(s);
    for (const std::string& section : sections) sndPlay(section.c_str(), 0);
    int16_t out[2 * 256];
    sndWorkerPass();
    plat::audioRenderOffline(out, 256);
    sndUnloadLib("lib.ini");
    sndDone();
    iniFreeAll();
    return 0;
}
