// What data/snd/music.ini means: every track it names is played in turn on the offline sound device (each
// switch a fade out and in), asked for again while it plays, stopped and resumed.
#include <cstring>
#include <string>
#include <vector>

#include "config/ini.h"
#include "fuzz/fuzzinput.h"
#include "platform/audio.h"
#include "sound/music.h"
#include "sound/sound.h"

FUZZ_TARGET(music) {
    fuzzing::beginInput([] {
        fuzzing::useOfflineSound();
        const std::string wav = fuzzing::wavFile(400);
        fuzzing::writeFixtures({{"data/snd/a.wav", wav}, {"data/snd/b.wav", wav}});
    });
    iniFreeAll();
    fuzzing::writeInput("data/snd/music.ini", data, size);
    if (!sndInit(nullptr)) return 0;
    char listing[2048];
    iniListSections("data/snd/music.ini", listing, sizeof listing);
    std::vector<std::string> tracks;
    for (const char* s = listing; *s && tracks.size() < 8; s += strlen(s) + 1) tracks.push_back(s);
    tracks.push_back("no such track");
    int16_t out[2 * 256];
    for (const std::string& t : tracks) {
        musicPlay(t.c_str());
        for (int pass = 0; pass < 6; ++pass) {
            sndWorkerPass();
            plat::audioRenderOffline(out, 256);
        }
        musicPlay(t.c_str());
    }
    musicStop();
    sndWorkerPass();
    musicPlay(nullptr);
    sndWorkerPass();
    musicForget();
    sndDone();
    iniFreeAll();
    return 0;
}
