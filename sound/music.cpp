#include "sound/music.h"

#include <cstring>
#include <string>

#include "base/strings.h"
#include "config/ini.h"
#include "sound/sound.h"
#include "sound/soundstate.h"

namespace {

constexpr const char* kMusicIni = "data/snd/music.ini";

Sound* currentMusic = nullptr;
Sound* pendingMusic = nullptr;

bool isOggPath(const char* name) {
    size_t len = std::strlen(name);
    return len > 3 && std::strcmp(name + len - 3, "ogg") == 0;
}

// The file a request plays: the path itself, or the music.ini entry's file.
std::string trackPath(const char* name) {
    if (isOggPath(name)) return name;
    return iniGetString(kMusicIni, name, "name");
}

Sound* musicLoad(const char* name) {
    if (isOggPath(name)) {
        SoundEntry* e = sndGet(name, SNDTYPE_MUSIC);
        return e ? e->asSound() : nullptr;
    }
    std::string path = iniGetString(kMusicIni, name, "name");
    double volume = iniGetFloat(kMusicIni, name, "maxvolume");
    SoundEntry* e = sndGet(path.c_str(), SNDTYPE_MUSIC);
    Sound* s = e ? e->asSound() : nullptr;
    if (s && volume > 0.01) sndSetVolume(s, float(volume));
    return s;
}

// Both a path and a music.ini name denote the current track when they lead to its file.
bool isCurrentTrack(const char* name) {
    if (strCmpNoCase(name, currentMusic->name) == 0) return true;
    std::string path = trackPath(name);
    return !path.empty() && strCmpNoCase(path.c_str(), currentMusic->name) == 0;
}

// Calls off the fade out of a switch: the track turns back from the level it has reached (a fade in
// from silence would leave a gap in the music).
void turnBack(Sound* s) {
    if (s->flags.fadeMode != 2) return;
    s->flags.fadeMode = 1;
    s->fadeTime = sndstate::kFadeMs - s->fadeTime;
    s->onFadeEnd = nullptr;
}

void musicFadeEnd() {
    if (!pendingMusic) return;
    sndFree(currentMusic);
    currentMusic = pendingMusic;
    pendingMusic = nullptr;
    sndFade(currentMusic, 1, nullptr);
    musicResume();
}

}  // namespace

void musicPlay(const char* name) {
    SoundLock guard;
    if (currentMusic) {
        if (!name) {
            musicResume();
            return;
        }
        if (isCurrentTrack(name)) {
            // A switch away from it is under way: call it off and bring the track back.
            if (pendingMusic) {
                sndFree(pendingMusic);
                pendingMusic = nullptr;
                turnBack(currentMusic);
            }
            musicResume();
            return;
        }
        if (pendingMusic) sndFree(pendingMusic);
        pendingMusic = musicLoad(name);
        if (sndIsPlaying(currentMusic)) {
            sndFade(currentMusic, 2, musicFadeEnd);
            return;
        }
        sndFree(pendingMusic);
        sndFree(currentMusic);
        pendingMusic = nullptr;
        currentMusic = nullptr;
    }
    if (!name) return;
    currentMusic = musicLoad(name);
    sndFade(currentMusic, 1, musicFadeEnd);
    sndStart(currentMusic, 1);
}

void musicResume() {
    SoundLock guard;
    if (currentMusic && !sndIsPlaying(currentMusic)) sndStart(currentMusic, 1);
}

void musicStop() {
    SoundLock guard;
    if (currentMusic) sndStop(currentMusic);
}

Sound* musicCurrent() {
    SoundLock guard;
    return currentMusic;
}

Sound* musicPending() {
    SoundLock guard;
    return pendingMusic;
}

void musicForget() {
    SoundLock guard;
    currentMusic = nullptr;
    pendingMusic = nullptr;
}
