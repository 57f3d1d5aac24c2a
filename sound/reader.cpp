/*
 * Chooses a reader by file extension and supplies the base class defaults: a plain SoundReader
 * refuses to open and delivers no bytes, so playback depends on the overrides.
 */
#include "sound/reader.h"

#include <cstring>

#include "base/strings.h"

SoundReader::SoundReader() {
    format = plat::WaveFormat{plat::WAVE_FORMAT_PCM, 0, 0, 0, 0, 0, 0};
}

SoundReader::~SoundReader() = default;

int SoundReader::open(const char*) {
    return 1;
}

void SoundReader::rewind() {}

int32_t SoundReader::read(void*, int32_t, bool) {
    return 0;
}

int SoundReader::close(int result) {
    return result;
}

SoundReader* sndCreateReader(const char* fileName) {
    if (!fileName) return nullptr;
    int len = int(std::strlen(fileName));
    if (len < 3) return nullptr;
    const char* ext = nullptr;
    // Starts one before the last character, so a final dot is ignored; "a.b.ogg" gives "ogg".
    for (int i = len - 2; i >= 0; --i) {
        if (fileName[i] == '.') {
            ext = fileName + i + 1;
            break;
        }
    }
    if (!ext) return nullptr;
    if (strCmpNoCase(ext, "wav") == 0) return new WavReader();
    if (strCmpNoCase(ext, "ogg") == 0) return new OggReader();
    return nullptr;
}
