/*
 * Mixes sound buffers in software into one 44.1 kHz 16-bit stereo stream, drawn by SDL's callback
 * or, in offline mode, by audioRenderOffline. Playing a buffer links its Voice into the device's
 * list; mix adds the linked voices into a float accumulator and converts the sum to 16-bit
 * samples. The voices, the list and the sample bytes are shared with the audio thread and guarded
 * by the device's mixLock. Buffers hold a plain pointer to their device, so they must be released
 * before it. Offline mode has to be chosen before the device is created.
 */
#include "platform/audio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/mixer.h"
#include "platform/soundquiet.h"

namespace plat {

namespace {

// Sample bytes shared by a buffer and its duplicates.
struct SampleData {
    // Freed with the last buffer that shares it. Samples written through one buffer are heard
    // through its duplicates too.
    std::unique_ptr<uint8_t[]> bytes;
    DWORD size = 0;
};

// Volumes are hundredths of a decibel: -2000 is -20 dB and gives 10^-1 = 0.1. The minimum is
// treated as full silence rather than as a very small gain.
float decibelGain(LONG hundredths) {
    if (hundredths <= DSBVOLUME_MIN) return 0.0f;
    return float(std::pow(10.0, double(hundredths) / 2000.0));
}

// The blockAlign test ties the frame size to the other fields, 2 * 16 / 8 = 4 bytes for 16-bit
// stereo. It also rules out zero, which the buffers rely on when they divide by it.
bool formatPlayable(const WaveFormat& f) {
    return f.formatTag == WAVE_FORMAT_PCM && (f.channels == 1 || f.channels == 2) &&
           (f.bitsPerSample == 8 || f.bitsPerSample == 16) &&
           f.blockAlign == f.channels * f.bitsPerSample / 8 && f.samplesPerSec >= DSBFREQUENCY_MIN &&
           f.samplesPerSec <= DSBFREQUENCY_MAX;
}

class SoftDevice;

// The device's list points straight at voice_, and voice_.data points into data_. The object must
// therefore stay at one address and leave the list before it is deleted; release() sees to the
// order.
class SoftBuffer final : public AudioBuffer {
  public:
    SoftBuffer(SoftDevice* device, DWORD flags, std::shared_ptr<SampleData> data, const WaveFormat& format);
    bool setFormat(const WaveFormat&) override { return false; }
    bool play(DWORD flags) override;
    bool stop() override;
    bool getCurrentPosition(DWORD* play, DWORD* write) override;
    bool setCurrentPosition(DWORD play) override;
    uint64_t playedBytes() override;
    bool lock(DWORD offset, DWORD bytes, void** part1, DWORD* bytes1, void** part2, DWORD* bytes2) override;
    bool unlock(void* part1, DWORD bytes1, void* part2, DWORD bytes2) override;
    bool setVolume(LONG volume) override;
    LONG getVolume() override { return volume_; }
    bool setPan(LONG pan) override;
    LONG getPan() override { return pan_; }
    bool setFrequency(DWORD hz) override;
    DWORD getFrequency() override { return frequency_; }
    DWORD getStatus() override;
    bool restore() override { return true; }
    DWORD size() const override { return data_->size; }
    void release() override;

    SoftBuffer* duplicate();

  private:
    void applyGains();

    SoftDevice* device_;
    DWORD flags_;
    std::shared_ptr<SampleData> data_;
    WaveFormat format_;
    Voice voice_;
    LONG volume_ = 0;
    LONG pan_ = 0;
    DWORD frequency_;
    // Callers of lock() write here, not into the samples, so the mixer keeps running while they
    // fill it and mixLock is held only for the copy in unlock().
    std::vector<uint8_t> staging_;
    DWORD lockOffset_ = 0;
    DWORD lockFirst_ = 0;
    DWORD lockSecond_ = 0;
    bool locked_ = false;
};

// The primary buffer only takes the output format; the mixer always produces 44.1 kHz 16-bit stereo.
class PrimaryBuffer final : public AudioBuffer {
  public:
    bool setFormat(const WaveFormat& f) override { return formatPlayable(f); }
    bool play(DWORD) override { return true; }
    bool stop() override { return true; }
    bool getCurrentPosition(DWORD*, DWORD*) override { return false; }
    bool setCurrentPosition(DWORD) override { return false; }
    uint64_t playedBytes() override { return 0; }
    bool lock(DWORD, DWORD, void**, DWORD*, void**, DWORD*) override { return false; }
    bool unlock(void*, DWORD, void*, DWORD) override { return false; }
    bool setVolume(LONG) override { return false; }
    LONG getVolume() override { return 0; }
    bool setPan(LONG) override { return false; }
    LONG getPan() override { return 0; }
    bool setFrequency(DWORD) override { return false; }
    DWORD getFrequency() override { return kOutputRate; }
    DWORD getStatus() override { return 0; }
    bool restore() override { return true; }
    DWORD size() const override { return 0; }
    void release() override { delete this; }
};

// The largest number of stereo frames mixed in one pass; it sets the size of acc_, two floats per
// frame.
constexpr int kChunkFrames = 512;

class SoftDevice final : public AudioDevice {
  public:
    explicit SoftDevice(bool offline) : offline_(offline) {}
    bool open();
    bool setCooperativeLevel(HWND, DWORD level) override {
        return level == DSSCL_NORMAL || level == DSSCL_PRIORITY;
    }
    AudioBuffer* createBuffer(const BufferDesc& desc) override;
    AudioBuffer* duplicateBuffer(AudioBuffer* source) override;
    void release() override;

    void mix(int16_t* out, int frames);

    // Everything the callback reads is changed only under this lock, and only briefly.
    std::mutex mixLock;
    void link(Voice* v);
    void unlink(Voice* v);

  private:
    static void sdlCallback(void* user, Uint8* stream, int len);

    bool offline_;
    SDL_AudioDeviceID sdlDevice_ = 0;
    // Head of a singly linked list running through Voice::next, changed only with mixLock held.
    Voice* playing_ = nullptr;
    float acc_[2 * kChunkFrames];
    Limiter limiter_;
};

// Guards offlineDevice. audioRenderOffline holds it for the whole mix, so release() on another
// thread waits before deleting the device.
std::mutex offlineLock;
SoftDevice* offlineDevice = nullptr;
bool useOffline = false;

// --- buffers ---

SoftBuffer::SoftBuffer(SoftDevice* device, DWORD flags, std::shared_ptr<SampleData> data,
                       const WaveFormat& format)
    : device_(device),
      flags_(flags),
      data_(std::move(data)),
      format_(format),
      frequency_(format.samplesPerSec) {
    voice_.data = data_->bytes.get();
    // Rounded down to whole frames: 10 bytes at 4 bytes a frame make 2 frames, and the last 2
    // bytes are not played.
    voice_.frames = data_->size / format.blockAlign;
    voice_.channels = format.channels;
    voice_.bits = format.bitsPerSample;
    voice_.step = mixerStep(frequency_);
}

// The copy shares the samples and takes over volume, pan and frequency, but not the play position
// or the playing state.
SoftBuffer* SoftBuffer::duplicate() {
    auto* copy = new SoftBuffer(device_, flags_, data_, format_);
    copy->volume_ = volume_;
    copy->pan_ = pan_;
    copy->frequency_ = frequency_;
    copy->voice_.step = voice_.step;
    copy->applyGains();
    return copy;
}

// The position is left alone, so play() after stop() goes on from where it stopped. On a buffer
// that is already playing only the looping flag changes, as link() ignores a voice that is in the
// list.
bool SoftBuffer::play(DWORD flags) {
    std::lock_guard<std::mutex> g(device_->mixLock);
    voice_.looping = (flags & DSBPLAY_LOOPING) != 0;
    if (!voice_.playing) {
        // A start is heard at the gains set last, with no glide from before.
        voice_.heard = false;
        setVoiceGains(voice_, voice_.targetLeft, voice_.targetRight);
    }
    voice_.playing = true;
    device_->link(&voice_);
    return true;
}

bool SoftBuffer::stop() {
    std::lock_guard<std::mutex> g(device_->mixLock);
    voice_.playing = false;
    device_->unlink(&voice_);
    return true;
}

bool SoftBuffer::getCurrentPosition(DWORD* play, DWORD* write) {
    uint64_t frame;
    {
        std::lock_guard<std::mutex> g(device_->mixLock);
        // The position is 32.32 fixed point: whole frames in the upper half, the fraction between
        // two frames in the lower.
        frame = voice_.pos >> 32;
    }
    // A cursor at or past the end is reported as the start. With 100 frames of 4 bytes and the
    // cursor at frame 99, play is 396 and write wraps to frame 1, byte 4.
    if (frame >= voice_.frames) frame = 0;
    // The mixer also reads the frame after the cursor for interpolation.
    uint64_t ahead = (frame + 2) % (voice_.frames ? voice_.frames : 1);
    if (play) *play = DWORD(frame * format_.blockAlign);
    if (write) *write = DWORD(ahead * format_.blockAlign);
    return true;
}

bool SoftBuffer::setCurrentPosition(DWORD play) {
    if (play >= data_->size) return false;
    std::lock_guard<std::mutex> g(device_->mixLock);
    // Rounds down to a frame start: byte 10 at 4 bytes a frame becomes frame 2. Clearing laps as
    // well makes playedBytes() count from this position.
    voice_.pos = uint64_t(play / format_.blockAlign) << 32;
    voice_.laps = 0;
    return true;
}

// Unlike getCurrentPosition() this keeps growing across loops: 2 laps of 100 frames plus 30
// frames, at 4 bytes each, give 920. Position and laps are read under one lock so that they belong
// together.
uint64_t SoftBuffer::playedBytes() {
    std::lock_guard<std::mutex> g(device_->mixLock);
    return (voice_.laps * voice_.frames + (voice_.pos >> 32)) * format_.blockAlign;
}

bool SoftBuffer::lock(DWORD offset, DWORD bytes, void** part1, DWORD* bytes1, void** part2, DWORD* bytes2) {
    // One lock at a time. The range may be as long as the buffer but no longer, so its two parts
    // cannot overlap.
    if (locked_ || !part1 || !bytes1 || offset >= data_->size || bytes == 0 || bytes > data_->size)
        return false;
    // The present samples are not copied in, so the caller must fill every byte it later hands to
    // unlock().
    staging_.resize(bytes);
    // A range past the end wraps to the start: in a buffer of 1000 bytes, 300 bytes from offset
    // 900 split into 100 at the end and 200 at the beginning.
    DWORD first = std::min<DWORD>(bytes, data_->size - offset);
    *part1 = staging_.data();
    *bytes1 = first;
    if (part2) *part2 = bytes > first ? staging_.data() + first : nullptr;
    if (bytes2) *bytes2 = bytes - first;
    lockOffset_ = offset;
    lockFirst_ = first;
    lockSecond_ = bytes - first;
    locked_ = true;
    return true;
}

bool SoftBuffer::unlock(void* part1, DWORD bytes1, void* part2, DWORD bytes2) {
    if (!locked_) return false;
    locked_ = false;
    // The pointers are only tested for null; the data comes from staging_, at the places lock()
    // recorded. Lengths are cut to what was locked, so a caller may commit less but not more.
    DWORD first = part1 ? std::min(bytes1, lockFirst_) : 0;
    DWORD second = part2 ? std::min(bytes2, lockSecond_) : 0;
    {
        std::lock_guard<std::mutex> g(device_->mixLock);
        if (first) std::memcpy(data_->bytes.get() + lockOffset_, staging_.data(), first);
        if (second) std::memcpy(data_->bytes.get(), staging_.data() + lockFirst_, second);
    }
    // A static buffer is written once; don't keep a second copy of its samples.
    if (flags_ & DSBCAPS_STATIC) std::vector<uint8_t>().swap(staging_);
    return true;
}

void SoftBuffer::applyGains() {
    float gain = decibelGain(volume_);
    float left = gain, right = gain;
    // Pan only weakens the far side: at pan 1000 the left gain is multiplied by 10^-0.5, about
    // 0.32, and the right one stays as it is.
    if (pan_ > 0) left *= decibelGain(-pan_);
    if (pan_ < 0) right *= decibelGain(pan_);
    // std::mutex cannot be taken twice by one thread, so callers must not hold mixLock. The slow
    // pow calls are done before it is taken.
    std::lock_guard<std::mutex> g(device_->mixLock);
    setVoiceGains(voice_, left, right);
}

bool SoftBuffer::setVolume(LONG volume) {
    // A value out of range is refused, not clamped, and the old volume stays.
    if (volume < DSBVOLUME_MIN || volume > DSBVOLUME_MAX) return false;
    volume_ = volume;
    applyGains();
    return true;
}

bool SoftBuffer::setPan(LONG pan) {
    if (pan < DSBPAN_LEFT || pan > DSBPAN_RIGHT) return false;
    pan_ = pan;
    applyGains();
    return true;
}

bool SoftBuffer::setFrequency(DWORD hz) {
    if (hz < DSBFREQUENCY_MIN || hz > DSBFREQUENCY_MAX) return false;
    frequency_ = hz;
    std::lock_guard<std::mutex> g(device_->mixLock);
    // The lock keeps the step from changing in the middle of a mix; the new pitch starts with the
    // next one.
    voice_.step = mixerStep(hz);
    return true;
}

DWORD SoftBuffer::getStatus() {
    std::lock_guard<std::mutex> g(device_->mixLock);
    if (!voice_.playing) return 0;
    return DSBSTATUS_PLAYING | (voice_.looping ? DSBSTATUS_LOOPING : 0);
}

void SoftBuffer::release() {
    // Takes the voice out of the list under mixLock first, or the audio thread would follow a
    // pointer into freed memory.
    stop();
    delete this;
}

// --- device ---

bool SoftDevice::open() {
    if (offline_) {
        std::lock_guard<std::mutex> g(offlineLock);
        // The device opened last becomes the one audioRenderOffline draws from.
        offlineDevice = this;
        return true;
    }
    quietSoundLibraries();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        reportNoSound(SDL_GetError());
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = kOutputRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SoftDevice::sdlCallback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // The zero at the end allows SDL no change of format: if the hardware differs, SDL converts,
    // and the callback still gets the stereo 16-bit layout that mix() writes.
    sdlDevice_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (sdlDevice_ == 0) {
        reportNoSound(SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // SDL opens devices paused; the callback starts running from here.
    SDL_PauseAudioDevice(sdlDevice_, 0);
    return true;
}

void SoftDevice::sdlCallback(void* user, Uint8* stream, int len) {
    // A stereo frame of 16-bit samples is 4 bytes, so 4096 bytes ask for 1024 frames.
    static_cast<SoftDevice*>(user)->mix(reinterpret_cast<int16_t*>(stream), len / 4);
}

// The caller holds mixLock, for unlink() too. The linked flag prevents a second insertion, which
// would close the list into a ring and keep mix() from ending.
void SoftDevice::link(Voice* v) {
    if (v->linked) return;
    v->linked = true;
    v->next = playing_;
    playing_ = v;
}

void SoftDevice::unlink(Voice* v) {
    if (!v->linked) return;
    // p points at the link that leads to the voice, be it the head or some next field, so removing
    // the first voice needs no case of its own.
    for (Voice** p = &playing_; *p; p = &(*p)->next) {
        if (*p == v) {
            *p = v->next;
            break;
        }
    }
    v->linked = false;
    v->next = nullptr;
}

void SoftDevice::mix(int16_t* out, int frames) {
    std::lock_guard<std::mutex> g(mixLock);
    while (frames > 0) {
        // Longer requests are split to fit acc_: 1200 frames are mixed as 512, 512 and 176.
        int n = frames < kChunkFrames ? frames : kChunkFrames;
        std::memset(acc_, 0, sizeof(float) * 2 * size_t(n));
        Voice** p = &playing_;
        while (*p) {
            Voice* v = *p;
            mixVoice(*v, acc_, n);
            // A voice no longer playing after its mix is unlinked on the spot. p then stays where
            // it is, as its link already leads to the following voice.
            if (!v->playing) {
                *p = v->next;
                v->linked = false;
                v->next = nullptr;
            } else {
                p = &v->next;
            }
        }
        // The same limiter_ serves every pass, so state it keeps carries over from one chunk to
        // the next.
        mixToPcm16(acc_, out, n, limiter_);
        out += 2 * n;
        frames -= n;
    }
}

AudioBuffer* SoftDevice::createBuffer(const BufferDesc& desc) {
    if (desc.flags & DSBCAPS_PRIMARYBUFFER) return new PrimaryBuffer();
    if (!desc.format || !formatPlayable(*desc.format)) return nullptr;
    // At least one whole frame, so voice_.frames is not zero, and at most 0x10000000 bytes (256
    // MiB).
    if (desc.bytes < desc.format->blockAlign || desc.bytes > 0x10000000) return nullptr;
    auto data = std::make_shared<SampleData>();
    data->bytes.reset(new uint8_t[desc.bytes]);
    // Silence in the buffer's own format.
    std::memset(data->bytes.get(), desc.format->bitsPerSample == 8 ? 0x80 : 0, desc.bytes);
    data->size = desc.bytes;
    return new SoftBuffer(this, desc.flags, std::move(data), *desc.format);
}

AudioBuffer* SoftDevice::duplicateBuffer(AudioBuffer* source) {
    // The cast gives null for a primary buffer and for a null source, and neither is duplicated.
    auto* soft = dynamic_cast<SoftBuffer*>(source);
    return soft ? soft->duplicate() : nullptr;
}

void SoftDevice::release() {
    if (offline_) {
        std::lock_guard<std::mutex> g(offlineLock);
        if (offlineDevice == this) offlineDevice = nullptr;
    } else if (sdlDevice_) {
        // Closing waits for a running callback to finish, so the audio thread is done with this
        // object before it is deleted.
        SDL_CloseAudioDevice(sdlDevice_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    delete this;
}

}  // namespace

AudioDevice* audioCreateDevice() {
    auto* device = new SoftDevice(useOffline);
    if (!device->open()) {
        // A failed open() has already undone its own SDL set-up, so a plain delete is enough here.
        delete device;
        return nullptr;
    }
    return device;
}

void audioUseOffline(bool on) {
    // Read only when a device is created; an existing device keeps the mode it was built with.
    useOffline = on;
}

bool audioIsOffline() {
    return useOffline;
}

void audioRenderOffline(int16_t* out, int frames) {
    if (!out || frames <= 0) return;
    // Taken before the mixLock that mix() takes; code needing both must keep this order to avoid a
    // deadlock.
    std::lock_guard<std::mutex> g(offlineLock);
    if (offlineDevice) {
        offlineDevice->mix(out, frames);
    } else {
        // With no offline device the caller still gets a filled buffer: silence, two samples per
        // frame.
        std::memset(out, 0, sizeof(int16_t) * 2 * size_t(frames));
    }
}

}  // namespace plat
