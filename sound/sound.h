#pragma once
// The sound device and the table of sound objects. Every sound the game plays is an entry found by
// name: a decoded sample in a static buffer, a stream a worker thread feeds into a 128 KB ring, or a group
// that plays one of its members at random. Effects play as throw-away copies collected once they have
// stopped; music and looping sounds are held by their owners. Without a sound device every call is
// harmless and the game is silent.
#include <cstdint>

#include "platform/audio.h"
#include "platform/win32.h"

class SoundReader;

constexpr int SNDTYPE_SOUND = 0;
constexpr int SNDTYPE_MUSIC = 1;
constexpr int SNDTYPE_OTHER = 2;  // the third volume category

// The bit set every entry carries (one 32-bit word).
struct SoundFlags {
    uint32_t IsPlay : 1;    // playing
    uint32_t loop : 1;      // loops when started with its own loop flag
    uint32_t sndMode : 2;   // category: SNDTYPE_*
    uint32_t bQuant : 1;    // the worker looks at it (stream or fade in progress)
    uint32_t bAuto : 1;     // throw-away copy, freed by sndCollect once stopped
    uint32_t fadeMode : 2;  // 0 none, 1 fade in, 2 fade out and stop
    uint32_t members : 4;   // member count of a group
    uint32_t unused : 20;
};

struct Sound;

struct SoundEntry {
    SoundEntry();
    virtual ~SoundEntry();
    // Null for a group.
    virtual Sound* asSound() { return nullptr; }
    int category() const { return flags.sndMode; }

    SoundFlags flags;
    float volume = 1.0f;  // 0-1
    int32_t rr = 0;       // square of the library's placement radius
    char name[64];
};

struct Sound : SoundEntry {
    Sound();
    ~Sound() override;
    Sound* asSound() override { return this; }

    char path[64];
    char group[64];        // the group a copy was drawn from ("" for none): it plays for that name too
    int32_t fadeTime = 0;  // ms left of the current fade
    float minVolume = 0.0f, maxVolume = 1.0f;
    float minFreq = 0.0f, maxFreq = 1.0f;
    float panFactor = 0.0f;
    void (*onFadeEnd)() = nullptr;
    plat::AudioBuffer* buffer = nullptr;  // null: no file or no device
    SoundReader* reader = nullptr;        // only while it streams
    // Bytes written into the ring so far (the data, then silence behind it) and bytes the play cursor
    // had passed at the worker's last look; 64-bit so music can loop for days.
    int64_t fed = 0;
    int64_t played = 0;
};

struct SoundGroup : SoundEntry {
    SoundEntry* members[8] = {};
};

// Device.
// Opens the device (the window is only passed on) and starts the worker thread. False: silent game.
bool sndInit(HWND window = nullptr);
// Ends the worker thread, frees every entry and closes the device.
void sndDone();
bool sndAvailable();
float sndGetLevel(int category);
// Stores a category level (0-1) and applies it to every entry at once.
void sndSetLevel(float level, int category);

// Sound objects.
Sound* sndLoad(const char* path, int category);
// A new copy of the entry of that name, or a new sound loaded from the name as a path.
SoundEntry* sndGet(const char* name, int category);
Sound* sndClone(SoundEntry* entry);
// Plays a throw-away copy once; null when the name is empty or the category is muted.
Sound* sndPlay(const char* name, int category);
// Plays like sndPlay(name, 0) unless a sound of that name, or a copy drawn from the group of that
// name, is already playing.
void sndPlayOnce(const char* name);
// loop < 0 keeps the sound's own loop flag.
void sndStart(SoundEntry* s, int loop);
void sndStop(SoundEntry* s);
bool sndIsPlaying(SoundEntry* s);
void sndSetVolume(SoundEntry* s, float volume);
// -1 left .. 1 right, times the sound's pan factor.
void sndSetPan(SoundEntry* s, float pan);
// Factor of 44100 Hz.
void sndSetFrequency(SoundEntry* s, float factor);
// a picks the volume and b the frequency inside the sound's ranges; then starts it.
void sndSetParams(SoundEntry* s, float a, float b);
// mode 1 fades in from silence, 2 fades out and stops; one second in 50 ms steps. onFadeEnd runs once,
// on the worker thread, when the fade ends.
void sndFade(SoundEntry* s, int mode, void (*onFadeEnd)());
// Seconds of a stream; 0 for anything else.
float sndDuration(SoundEntry* s);
const char* sndName(SoundEntry* s);
void sndFree(SoundEntry* s);
// Frees every throw-away copy that has stopped.
void sndCollect();
void sndStopCategory(int category);
// Puts an entry made elsewhere (a library's group) into the table; the table owns it from then on.
void sndAddEntry(SoundEntry* entry);
// The first entry of that name (ASCII case ignored), or null.
SoundEntry* sndFind(const char* name);
// Appends the table to gerr.log (the typed word "snddbgout").
void sndDBGOut();
// Calls visit for every sound playing now (the headless driver notes what was heard).
void sndVisitPlaying(void (*visit)(const Sound& s, void* user), void* user);

// Linear amount 0-1 to hundredths of a decibel (-10000 silence .. 0 full).
int32_t sndVolumeCurve(float amount);

// Holds the sound lock for a scope: code that keeps entry pointers across several calls uses it
// (music, the game scene) so the worker never sees a half-done change.
class SoundLock {
  public:
    SoundLock();
    ~SoundLock();
    SoundLock(const SoundLock&) = delete;
    SoundLock& operator=(const SoundLock&) = delete;
};

// For tests and the headless driver: with the thread off (set before sndInit) nothing runs by itself,
// and sndWorkerPass does one pass of the worker (stream feeding and a 50 ms fade step).
void sndRunWorkerThread(bool on);
void sndWorkerPass();
