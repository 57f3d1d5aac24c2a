#pragma once
// The sound device the game plays through: one output in 44 100 Hz, 16-bit stereo, mixed by our own mixer
// from any number of secondary buffers. A buffer holds PCM in its own format (8 or 16 bits, mono or
// stereo, any rate) and is resampled on the fly. The output goes to an SDL audio callback, or, with the
// offline backend, is rendered on demand (tests, the headless driver).
#include <cstdint>

#include "platform/win32.h"

namespace plat {

// PCM format of a buffer, laid out like the classic wave format header.
struct WaveFormat {
    uint16_t formatTag;  // 1: PCM
    uint16_t channels;
    uint32_t samplesPerSec;
    uint32_t avgBytesPerSec;
    uint16_t blockAlign;  // bytes per sample frame
    uint16_t bitsPerSample;
    uint16_t extraSize;
};

constexpr uint16_t WAVE_FORMAT_PCM = 1;

// Buffer capabilities the game asks for.
constexpr DWORD DSBCAPS_PRIMARYBUFFER = 0x00000001;
constexpr DWORD DSBCAPS_STATIC = 0x00000002;
constexpr DWORD DSBCAPS_CTRLFREQUENCY = 0x00000020;
constexpr DWORD DSBCAPS_CTRLPAN = 0x00000040;
constexpr DWORD DSBCAPS_CTRLVOLUME = 0x00000080;
constexpr DWORD DSBCAPS_GETCURRENTPOSITION2 = 0x00010000;

constexpr DWORD DSSCL_NORMAL = 1;
constexpr DWORD DSSCL_PRIORITY = 2;

constexpr DWORD DSBPLAY_LOOPING = 1;

constexpr DWORD DSBSTATUS_PLAYING = 0x1;
constexpr DWORD DSBSTATUS_BUFFERLOST = 0x2;
constexpr DWORD DSBSTATUS_LOOPING = 0x4;

constexpr LONG DSBVOLUME_MIN = -10000;  // hundredths of a decibel; the minimum is silence
constexpr LONG DSBVOLUME_MAX = 0;
constexpr LONG DSBPAN_LEFT = -10000;
constexpr LONG DSBPAN_RIGHT = 10000;
constexpr DWORD DSBFREQUENCY_MIN = 100;
constexpr DWORD DSBFREQUENCY_MAX = 100000;

// The rate, channel count and sample size of the mixed output.
constexpr int kOutputRate = 44100;

struct BufferDesc {
    DWORD flags;
    DWORD bytes;               // 0 for the primary buffer
    const WaveFormat* format;  // null for the primary buffer
};

class AudioDevice;

// A secondary buffer (or the primary one, whose only use is setFormat). Every operation returns false on
// a bad argument, like the error codes it stands for.
class AudioBuffer {
  public:
    virtual ~AudioBuffer() = default;
    virtual bool setFormat(const WaveFormat& format) = 0;
    virtual bool play(DWORD flags) = 0;
    virtual bool stop() = 0;
    // Byte offsets into the buffer: where the mixer reads, and the first byte that is safe to write.
    virtual bool getCurrentPosition(DWORD* play, DWORD* write) = 0;
    virtual bool setCurrentPosition(DWORD play) = 0;
    // Bytes the play cursor has passed since the position was last set, laps of a looping buffer
    // included: whoever feeds a ring learns from it that the cursor went round while nobody looked.
    virtual uint64_t playedBytes() = 0;
    // Gives one region, or two when it wraps past the end of the buffer. The bytes go into the buffer at
    // unlock, so the mixer never reads a half-written region.
    virtual bool lock(DWORD offset, DWORD bytes, void** part1, DWORD* bytes1, void** part2,
                      DWORD* bytes2) = 0;
    virtual bool unlock(void* part1, DWORD bytes1, void* part2, DWORD bytes2) = 0;
    virtual bool setVolume(LONG volume) = 0;
    virtual LONG getVolume() = 0;
    virtual bool setPan(LONG pan) = 0;
    virtual LONG getPan() = 0;
    virtual bool setFrequency(DWORD hz) = 0;
    virtual DWORD getFrequency() = 0;
    virtual DWORD getStatus() = 0;
    virtual bool restore() = 0;
    virtual DWORD size() const = 0;
    // Stops the buffer and frees it (its sample data lives on while a duplicate uses it).
    virtual void release() = 0;
};

class AudioDevice {
  public:
    virtual ~AudioDevice() = default;
    virtual bool setCooperativeLevel(HWND window, DWORD level) = 0;
    // A secondary buffer of desc.bytes in desc.format, or the primary buffer; null on a bad description.
    virtual AudioBuffer* createBuffer(const BufferDesc& desc) = 0;
    // A new buffer on the same sample data, stopped at position 0, with the source's volume, pan and rate.
    virtual AudioBuffer* duplicateBuffer(AudioBuffer* source) = 0;
    // Stops the output and frees the device; every buffer must be released before.
    virtual void release() = 0;
};

// Opens the output: SDL audio, or the offline backend when chosen. Null when there is no output.
AudioDevice* audioCreateDevice();

// Choose the offline backend for devices created from now on (no SDL audio at all).
void audioUseOffline(bool on);
bool audioIsOffline();
// Mixes `frames` stereo frames of the current offline device into `out` (silence without one).
void audioRenderOffline(int16_t* out, int frames);

}  // namespace plat
