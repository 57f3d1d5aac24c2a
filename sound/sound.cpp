/*
 * Owns the sound device and one table of entries, and turns a name into something audible. A
 * request looks the name up, copies the entry it finds or loads the file, gives the sound a static
 * or streamed buffer and starts it; volume, pan and rate go straight to that buffer. Without a
 * device sounds are still created, but they have no buffer and the calls skip the device work. The
 * shared state sits behind one lock, which the worker thread and the music code take too. sndDone
 * takes down the worker, the entries and the device in that order.
 */
#include "sound/sound.h"

#include <cmath>
#include <cstring>

#include "base/log.h"
#include "base/strings.h"
#include "sound/music.h"
#include "sound/reader.h"
#include "sound/soundstate.h"

namespace sndstate {
// Recursive because the public functions call each other with the lock held: sndPlay goes through
// sndCollect, sndGet and sndStart, and a plain mutex would deadlock there.
std::recursive_mutex lock;
plat::AudioDevice* device = nullptr;
// Freed entries leave a null slot behind, so every walk over the table has to skip nulls.
std::vector<SoundEntry*> table;
float levels[3] = {1.0f, 1.0f, 1.0f};
}  // namespace sndstate

using namespace sndstate;

namespace {

constexpr size_t kInitialSlots = 200;
constexpr uint32_t kGroupSeed = 125423;
uint32_t groupRandom = kGroupSeed;

using Guard = std::lock_guard<std::recursive_mutex>;

// Keeps sndMode within 0-2, since it later indexes levels.
int validCategory(int category) {
    return category >= 0 && category <= 2 ? category : SNDTYPE_SOUND;
}

// Yields 0 to 32767. sndInit resets the seed, so the same series of draws repeats after each
// opening of the device.
int drawGroupRandom() {
    groupRandom = groupRandom * 214013u + 2531011u;
    return int((groupRandom >> 16) & 0x7FFF);
}

// The first free slot, or a new one; the table grows by half when full.
void insertEntry(SoundEntry* e) {
    for (SoundEntry*& slot : table) {
        if (!slot) {
            slot = e;
            return;
        }
    }
    if (table.size() == table.capacity()) table.reserve(table.capacity() + table.capacity() / 2);
    table.push_back(e);
}

// Compares addresses only and never looks inside the entry, so sndFree can ask about a pointer
// whose entry is already gone.
int slotOf(const SoundEntry* e) {
    if (!e) return -1;
    for (size_t i = 0; i < table.size(); ++i)
        if (table[i] == e) return int(i);
    return -1;
}

// A freed entry must not stay a member of any group.
void dropFromGroups(const SoundEntry* e) {
    for (SoundEntry* entry : table) {
        if (!entry || entry->asSound()) continue;
        auto* g = static_cast<SoundGroup*>(entry);
        int count = g->flags.members, kept = 0;
        // Closes the gaps in place and keeps the order: removing A from A, B, A, C leaves B, C,
        // and the count drops from 4 to 2.
        for (int i = 0; i < count; ++i)
            if (g->members[i] != e) g->members[kept++] = g->members[i];
        for (int i = kept; i < count; ++i) g->members[i] = nullptr;
        g->flags.members = uint32_t(kept);
    }
}

// 8-bit PCM is unsigned with its midpoint at 0x80, while 16-bit PCM is signed and rests at 0.
uint8_t silenceByte(const plat::WaveFormat& f) {
    return f.bitsPerSample == 8 ? 0x80 : 0;
}

// Gives the sound its buffer from an open reader: static when the data is short, a stream otherwise
// (and always for music). The reader is kept only by a stream.
void attachBuffer(Sound* s, SoundReader* reader) {
    using namespace plat;
    const DWORD controls = DSBCAPS_CTRLVOLUME | DSBCAPS_CTRLPAN | DSBCAPS_CTRLFREQUENCY;
    // From here the reader belongs to this function: it is either stored in the sound or deleted
    // on every path, so callers must not touch it afterwards.
    if (reader->dataSize > kStaticLimit || s->category() == SNDTYPE_MUSIC) {
        s->buffer =
            device->createBuffer({DSBCAPS_GETCURRENTPOSITION2 | controls, kRingBytes, &reader->format});
        if (!s->buffer) {
            delete reader;
            return;
        }
        s->reader = reader;
        s->fed = 0;
        s->played = 0;
        // The ring is filled before the first start, so playback does not have to wait for the
        // worker. fillBuffer adds to fed, hence the reset above.
        fillBuffer(s, reader, 0, kRingBytes);
        return;
    }
    if (reader->dataSize > 0)
        s->buffer =
            device->createBuffer({DSBCAPS_STATIC | controls, DWORD(reader->dataSize), &reader->format});
    if (s->buffer) fillBuffer(s, reader, 0, DWORD(reader->dataSize));
    delete reader;
}

bool entryPlaying(SoundEntry* e, int depth) {
    // Groups may contain groups; the depth limit ends the search even if they form a circle.
    if (!e || depth > 8) return false;
    if (Sound* s = e->asSound()) {
        if (!s->buffer || !s->flags.IsPlay) return false;
        // Asking also updates the flag: a one-shot buffer runs out by itself, and this is where
        // IsPlay learns of it.
        s->flags.IsPlay = (s->buffer->getStatus() & plat::DSBSTATUS_PLAYING) ? 1 : 0;
        return s->flags.IsPlay;
    }
    auto* g = static_cast<SoundGroup*>(e);
    for (int i = 0; i < int(g->flags.members); ++i)
        if (entryPlaying(g->members[i], depth + 1)) return true;
    return false;
}

}  // namespace

// --- entries ---

SoundEntry::SoundEntry() {
    std::memset(&flags, 0, sizeof flags);
    name[0] = 0;
}

SoundEntry::~SoundEntry() = default;

Sound::Sound() {
    path[0] = 0;
    group[0] = 0;
}

Sound::~Sound() {
    if (buffer) buffer->release();
    delete reader;
}

SoundLock::SoundLock() {
    lock.lock();
}

SoundLock::~SoundLock() {
    lock.unlock();
}

// --- the curve ---

int32_t sndVolumeCurve(float amount) {
    double a = amount;
    // Written as a negated test so that NaN becomes 0 as well.
    if (!(a > 0.0)) a = 0.0;
    if (a > 1.0) a = 1.0;
    double g = std::round(a * 255.0);
    // Full volume gives g = 255, log2(256) = 8 and log10(10) = 1, so 0. Silence gives log10(1) =
    // 0, so -10000. An amount of 0.5 rounds to g = 128 and gives about -512.
    return int32_t(std::lround(10000.0 * std::log10(1.0 + 9.0 * std::log2(g + 1.0) / 8.0))) - 10000;
}

// --- device ---

bool sndInit(HWND window) {
    {
        Guard g(lock);
        if (device) return true;
        // Levels set before the device is opened are overwritten here.
        for (float& level : levels) level = 1.0f;
        groupRandom = kGroupSeed;
        traceLine("Sound: opening the device");
        device = plat::audioCreateDevice();
        bool ok = device && device->setCooperativeLevel(window, plat::DSSCL_PRIORITY);
        if (ok) {
            plat::AudioBuffer* primary = device->createBuffer({plat::DSBCAPS_PRIMARYBUFFER, 0, nullptr});
            const plat::WaveFormat output{plat::WAVE_FORMAT_PCM, 2, 44100, 176400, 4, 16, 0};
            ok = primary && primary->setFormat(output);
            if (primary) primary->release();
        }
        if (!ok) {
            traceLine("Sound: no device, the game stays silent");
        } else {
            table.reserve(kInitialSlots);
            sndstate::startWorker();
            return true;
        }
    }
    // Runs after the block above has released the lock, because sndDone ends the worker, which
    // needs that lock to finish a pass. It also closes a device that was created but failed its
    // setup.
    sndDone();
    return false;
}

void sndDone() {
    // The worker takes the lock for each pass: end it before taking the lock here.
    sndstate::stopWorker();
    Guard g(lock);
    // Must come before the entries are freed, or the music code would keep pointers to deleted
    // sounds.
    musicForget();
    // Freeing a group also frees its members in other slots, so each slot is tested again when its
    // turn comes.
    for (size_t i = table.size(); i-- > 0;)
        if (i < table.size() && table[i]) sndFree(table[i]);
    table.clear();
    if (device) {
        device->setCooperativeLevel(nullptr, plat::DSSCL_NORMAL);
        device->release();
        device = nullptr;
    }
}

bool sndAvailable() {
    Guard g(lock);
    return device != nullptr;
}

float sndGetLevel(int category) {
    Guard g(lock);
    return category >= 0 && category <= 2 ? levels[category] : 0.0f;
}

void sndSetLevel(float level, int category) {
    Guard g(lock);
    if (category < 0 || category > 2) return;
    levels[category] = level;
    // Each sound stores its volume without the category level, so setting it to its own value
    // again applies the new level.
    for (size_t i = 0; i < table.size(); ++i)
        if (table[i]) sndSetVolume(table[i], table[i]->volume);
}

// --- sound objects ---

Sound* sndLoad(const char* path, int category) {
    Guard g(lock);
    auto* s = new Sound();
    strCopy(s->name, path, sizeof s->name);
    strCopy(s->path, path, sizeof s->path);
    // Set before attachBuffer and sndSetVolume, which use the category to choose streaming and the
    // level.
    s->flags.sndMode = uint32_t(validCategory(category));
    if (path && *path && device) {
        SoundReader* reader = sndCreateReader(path);
        if (reader && reader->open(path) == 0) {
            attachBuffer(s, reader);
        } else {
            delete reader;
        }
    }
    // Reached even when the file could not be opened: the caller still gets an entry in the table,
    // only without a buffer.
    sndSetVolume(s, 1.0f);
    insertEntry(s);
    return s;
}

void sndAddEntry(SoundEntry* entry) {
    Guard g(lock);
    if (entry && slotOf(entry) < 0) insertEntry(entry);
}

SoundEntry* sndFind(const char* name) {
    Guard g(lock);
    if (!name) return nullptr;
    // Copies carry their source's name and may sit in an earlier slot, so the match can be a copy.
    for (SoundEntry* e : table)
        if (e && strCmpNoCase(e->name, name) == 0) return e;
    return nullptr;
}

SoundEntry* sndGet(const char* name, int category) {
    Guard g(lock);
    SoundEntry* existing = sndFind(name);
    if (existing) return sndClone(existing);
    return sndLoad(name, category);
}

Sound* sndClone(SoundEntry* entry) {
    Guard g(lock);
    // A group stands for one of its members, picked at random (a member may be a group itself).
    const char* group = entry && !entry->asSound() ? entry->name : nullptr;
    for (int depth = 0; entry && !entry->asSound(); ++depth) {
        auto* group = static_cast<SoundGroup*>(entry);
        int count = int(group->flags.members);
        if (count == 0 || depth == 8) return nullptr;
        // Scales the draw to an index below count: with 3 members a draw of 20000 gives 60000 >>
        // 15 = 1, and the highest, 32767, gives 98301 >> 15 = 2.
        entry = group->members[(count * drawGroupRandom()) >> 15];
    }
    if (!entry) return nullptr;
    Sound* source = entry->asSound();
    auto* s = new Sound();
    insertEntry(s);
    std::memcpy(s->path, source->path, sizeof s->path);
    std::memcpy(s->name, source->name, sizeof s->name);
    // Records the group that was asked for, not a nested one passed on the way; a copy of a plain
    // sound inherits its source's group.
    if (group) {
        strCopy(s->group, group, sizeof s->group);
    } else {
        std::memcpy(s->group, source->group, sizeof s->group);
    }
    // Only the category and loop flag carry over. The playing, fade and throw-away bits stay 0, so
    // a copy starts idle and is not collected unless sndPlay marks it.
    s->flags.sndMode = source->flags.sndMode;
    s->flags.loop = source->flags.loop;
    s->volume = source->volume;
    if (source->buffer && device) {
        if (!source->reader) {
            s->buffer = device->duplicateBuffer(source->buffer);
        } else {
            // A stream needs a reader of its own, since a reader holds one position in the file;
            // the copy therefore opens the path again and starts at the beginning.
            SoundReader* reader = sndCreateReader(s->path);
            if (reader && reader->open(s->path) == 0) {
                attachBuffer(s, reader);
                // Play like a duplicate would: the source's volume, pan and rate.
                if (s->buffer) {
                    sndSetVolume(s, s->volume);
                    s->buffer->setPan(source->buffer->getPan());
                    s->buffer->setFrequency(source->buffer->getFrequency());
                }
            } else {
                delete reader;
            }
        }
    }
    s->panFactor = source->panFactor;
    s->minVolume = source->minVolume;
    s->maxVolume = source->maxVolume;
    s->minFreq = source->minFreq;
    s->maxFreq = source->maxFreq;
    s->rr = source->rr;
    return s;
}

Sound* sndPlay(const char* name, int category) {
    Guard g(lock);
    // Stopped throw-away copies are freed here, so a pointer returned by an earlier sndPlay may be
    // dead after this call once its sound has ended.
    sndCollect();
    if (!name || !*name || sndGetLevel(category) < 0.01f) return nullptr;
    SoundEntry* e = sndGet(name, category);
    Sound* s = e ? e->asSound() : nullptr;
    if (!s) return nullptr;
    s->flags.bAuto = 1;
    // Passing 0 clears a loop flag inherited from the source; with it set, the copy would go on
    // repeating and never be collected.
    sndStart(s, 0);
    return s;
}

void sndPlayOnce(const char* name) {
    Guard g(lock);
    if (!name) return;
    // The library's own entry never plays (its copies do): any playing entry of the name counts, and
    // so does a copy drawn from a group of that name (it carries its member's name).
    for (SoundEntry* e : table) {
        if (!e) continue;
        Sound* s = e->asSound();
        bool named = strCmpNoCase(e->name, name) == 0 || (s && strCmpNoCase(s->group, name) == 0);
        if (named && sndIsPlaying(e)) return;
    }
    sndPlay(name, SNDTYPE_SOUND);
}

void sndStart(SoundEntry* e, int loop) {
    Guard g(lock);
    Sound* s = e ? e->asSound() : nullptr;
    if (!s) return;
    if (loop >= 0) s->flags.loop = loop ? 1 : 0;
    if (!s->buffer) return;
    if (s->buffer->getStatus() & plat::DSBSTATUS_BUFFERLOST) s->buffer->restore();
    // A stream's ring always loops on the device, because the worker keeps refilling it. Whether
    // the file itself repeats is decided by the loop flag that fillBuffer hands to the reader.
    s->buffer->play((s->flags.loop || s->reader) ? plat::DSBPLAY_LOOPING : 0);
    s->flags.IsPlay = 1;
    if (s->reader) s->flags.bQuant = 1;
}

void sndStop(SoundEntry* e) {
    Guard g(lock);
    if (!e) return;
    // Takes the entry off the worker's round before the buffer is reset.
    e->flags.bQuant = 0;
    if (Sound* s = e->asSound()) {
        if (s->buffer) {
            s->buffer->stop();
            s->buffer->setCurrentPosition(0);
            if (s->reader) {
                // Rewinds and refills the ring so that the next start plays from the beginning
                // instead of from leftover data.
                s->reader->rewind();
                s->fed = 0;
                s->played = 0;
                fillBuffer(s, s->reader, 0, kRingBytes);
            }
        }
    }
    e->flags.IsPlay = 0;
}

bool sndIsPlaying(SoundEntry* s) {
    Guard g(lock);
    return entryPlaying(s, 0);
}

void sndSetVolume(SoundEntry* e, float volume) {
    Guard g(lock);
    Sound* s = e ? e->asSound() : nullptr;
    if (!s) return;
    s->volume = volume;
    if (s->buffer) s->buffer->setVolume(sndVolumeCurve(volume * levels[s->category()]));
}

void sndSetPan(SoundEntry* e, float pan) {
    Guard g(lock);
    Sound* s = e ? e->asSound() : nullptr;
    if (!s || !s->buffer) return;
    // panFactor is 0 by default, so a sound stays centred until it is given a factor.
    float b = pan * s->panFactor;
    float magnitude = std::fabs(b);
    if (!(magnitude <= 1.0f)) magnitude = 1.0f;
    int32_t curve = sndVolumeCurve(1.0f - magnitude);
    // The curve is 0 or below, so its sign picks the side: b = 0.5 gives about +512 (right), b =
    // -0.5 about -512, and b = 1 the full 10000.
    s->buffer->setPan(b > 0 ? -curve : (b < 0 ? curve : 0));
}

void sndSetFrequency(SoundEntry* e, float factor) {
    Guard g(lock);
    Sound* s = e ? e->asSound() : nullptr;
    if (!s || !s->buffer) return;
    // The factor refers to 44100 Hz whatever rate the file has: 0.5 sets 22050. The limits below
    // also turn NaN into the minimum.
    double hz = std::round(double(factor) * 44100.0);
    if (!(hz >= plat::DSBFREQUENCY_MIN)) hz = plat::DSBFREQUENCY_MIN;
    if (hz > plat::DSBFREQUENCY_MAX) hz = plat::DSBFREQUENCY_MAX;
    s->buffer->setFrequency(DWORD(hz));
}

void sndSetParams(SoundEntry* e, float a, float b) {
    Guard g(lock);
    Sound* s = e ? e->asSound() : nullptr;
    if (!s) return;
    // Linear between the limits: a range of 0.8 to 1.2 with b = 0.5 gives 1.0, which is 44100 Hz.
    sndSetFrequency(s, s->minFreq + (s->maxFreq - s->minFreq) * b);
    sndSetVolume(s, s->minVolume + (s->maxVolume - s->minVolume) * a);
    sndStart(s, s->flags.loop);
}

void sndFade(SoundEntry* e, int mode, void (*onFadeEnd)()) {
    Guard g(lock);
    Sound* s = e ? e->asSound() : nullptr;
    if (!s || (mode != 1 && mode != 2)) return;
    // Puts even a static sound on the worker's round, which carries out the fade steps. A new fade
    // replaces the callback of one still running, and the old callback is then not called.
    s->flags.bQuant = 1;
    s->flags.fadeMode = uint32_t(mode);
    s->fadeTime = kFadeMs;
    s->onFadeEnd = onFadeEnd;
    // Silences the buffer at once, so a sound started right after this call, as musicPlay does, is
    // not heard at its old volume before the first step.
    if (mode == 1 && s->buffer) s->buffer->setVolume(plat::DSBVOLUME_MIN);
}

float sndDuration(SoundEntry* e) {
    Guard g(lock);
    Sound* s = e ? e->asSound() : nullptr;
    // Static sounds gave up their reader after loading, so only streams have a length: 1764000
    // bytes at 176400 per second is 10 seconds.
    if (!s || !s->reader || s->reader->format.avgBytesPerSec == 0) return 0.0f;
    return float(s->reader->dataSize) / float(s->reader->format.avgBytesPerSec);
}

const char* sndName(SoundEntry* s) {
    return s ? s->name : "";
}

void sndFree(SoundEntry* e) {
    Guard g(lock);
    // Only entries of the table are freed, each once, however many groups name it.
    int slot = slotOf(e);
    if (slot < 0) return;
    // Cleared before anything else is freed, so a group that leads back to itself finds no slot
    // the second time and is not deleted twice.
    table[size_t(slot)] = nullptr;
    dropFromGroups(e);
    if (!e->asSound()) {
        auto* group = static_cast<SoundGroup*>(e);
        // A group owns its members: freeing it frees them too, even those shared with other
        // groups. Each is taken off the list before the recursive call, and one listed twice is
        // ignored the second time.
        while (group->flags.members > 0) {
            SoundEntry* member = group->members[group->flags.members - 1];
            group->members[--group->flags.members] = nullptr;
            sndFree(member);
        }
    }
    delete e;
}

void sndCollect() {
    Guard g(lock);
    for (size_t i = table.size(); i-- > 0;) {
        if (i >= table.size()) continue;
        SoundEntry* e = table[i];
        if (e && e->flags.bAuto && !sndIsPlaying(e)) sndFree(e);
    }
}

void sndStopCategory(int category) {
    Guard g(lock);
    for (size_t i = 0; i < table.size(); ++i) {
        SoundEntry* e = table[i];
        if (e && e->category() == category && sndIsPlaying(e)) sndStop(e);
    }
}

void sndDBGOut() {
    Guard g(lock);
    logPrintf("--------------- sndDBGOut() - START -------------\n");
    for (size_t i = 0; i < table.size(); ++i) {
        SoundEntry* e = table[i];
        if (!e) continue;
        logPrintf("SoundLib[%d]\n", int(i));
        logPrintf("name=%s\n", e->name);
        if (e->category() == SNDTYPE_MUSIC) logPrintf("sndMode=SNDTYPE_MUSIC\n");
        if (e->category() == SNDTYPE_SOUND) logPrintf("sndMode=SNDTYPE_SOUND\n");
        logPrintf("bQuant=%d\n", int(e->flags.bQuant));
        logPrintf("bAuto=%d\n", int(e->flags.bAuto));
        logPrintf("IsPlay=%d\n", int(sndIsPlaying(e)));
    }
    logPrintf("--------------- sndDBGOut() - FINISH -------------\n");
}

void sndVisitPlaying(void (*visit)(const Sound& s, void* user), void* user) {
    Guard g(lock);
    for (SoundEntry* e : table) {
        Sound* s = e ? e->asSound() : nullptr;
        // The visitor runs with the lock held and in the middle of the walk; loading or cloning a
        // sound from it could make the table grow and invalidate this loop.
        if (s && entryPlaying(s, 0)) visit(*s, user);
    }
}

// --- filling buffers ---

void sndstate::fillBuffer(Sound* s, SoundReader* reader, uint32_t offset, uint32_t bytes) {
    void* part[2] = {nullptr, nullptr};
    DWORD size[2] = {0, 0};
    // A locked range that runs past the end of the ring comes back as two parts, the second at the
    // start of the buffer. If the lock fails, fed stays unchanged.
    if (!s->buffer || !s->buffer->lock(offset, bytes, &part[0], &size[0], &part[1], &size[1])) return;
    uint8_t silence = silenceByte(reader->format);
    for (int i = 0; i < 2; ++i) {
        if (!part[i] || size[i] == 0) continue;
        int32_t got = reader->read(part[i], int32_t(size[i]), s->flags.loop != 0);
        if (got < 0) got = 0;
        // Covers the rest with the format's own silence; plain zeros would be an extreme sample
        // value in 8-bit data.
        if (uint32_t(got) < size[i])
            std::memset(static_cast<uint8_t*>(part[i]) + got, silence, size[i] - got);
    }
    s->buffer->unlock(part[0], size[0], part[1], size[1]);
    // Counts the whole range, not just what the reader delivered, so fed keeps matching the write
    // position in the ring after the file has ended.
    s->fed += bytes;
}
