#pragma once
// Sound file readers: the sound device fills its buffers through these. A reader opens a file, tells
// its PCM format and length, reads bytes (optionally wrapping to the start), rewinds and closes.
#include <cstdint>
#include <cstdio>

#include "platform/audio.h"

struct OggVorbis_File;

class SoundReader {
  public:
    SoundReader();
    virtual ~SoundReader();
    // 0 on success; 1 when the file cannot be opened (or is not one we can play), 2 when it is no Ogg
    // Vorbis stream.
    virtual int open(const char* path);
    // Back to the first PCM byte, position 0.
    virtual void rewind();
    // Bytes delivered into buffer (at most length).
    virtual int32_t read(void* buffer, int32_t length, bool loop);
    virtual int close(int result);

    // The buffer format handed to the device (format tag, channels, rate, bytes per second, block align,
    // bits, extra size).
    plat::WaveFormat format;
    int32_t dataSize = 0;  // total PCM bytes of the file
    int32_t position = 0;  // PCM bytes delivered since the last rewind
};

// RIFF WAVE files. The chunk walker checks every chunk against the file: a file without a "fmt " or a
// "data" chunk, with a chunk reaching past its end, or in a format other than 8/16-bit PCM fails to open.
class WavReader : public SoundReader {
  public:
    ~WavReader() override;
    int open(const char* path) override;
    void rewind() override;
    int32_t read(void* buffer, int32_t length, bool loop) override;
    int close(int result) override;

  private:
    FILE* file_ = nullptr;
    long dataOffset_ = 0;
    int32_t dataChunkSize_ = 0;
};

// Ogg Vorbis files through vorbisfile; always 16-bit signed little-endian PCM.
class OggReader : public SoundReader {
  public:
    OggReader();
    ~OggReader() override;
    int open(const char* path) override;
    void rewind() override;
    int32_t read(void* buffer, int32_t length, bool loop) override;
    int close(int result) override;

  private:
    // Decodes up to `length` bytes of the data that is left; false when the decoder gave up early.
    bool decode(uint8_t* buffer, int32_t length, int32_t* delivered);

    OggVorbis_File* vorbis_;
    FILE* stream_ = nullptr;
};

// A new, not yet open reader chosen by the file name's extension ("wav" or "ogg", any case); null for
// anything else.
SoundReader* sndCreateReader(const char* fileName);
