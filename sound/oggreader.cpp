// Ogg Vorbis files through vorbisfile, decoded to 16-bit signed little-endian PCM.
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <climits>
#include <cstring>

#include "base/files.h"
#include "sound/reader.h"

namespace {

size_t stdioRead(void* ptr, size_t size, size_t count, void* stream) {
    return fread(ptr, size, count, static_cast<FILE*>(stream));
}

int stdioSeek(void* stream, ogg_int64_t offset, int whence) {
    return fseeko(static_cast<FILE*>(stream), off_t(offset), whence);
}

int stdioClose(void* stream) {
    return fclose(static_cast<FILE*>(stream));
}

long stdioTell(void* stream) {
    return ftell(static_cast<FILE*>(stream));
}

}  // namespace

OggReader::OggReader() : vorbis_(new OggVorbis_File()) {}

OggReader::~OggReader() {
    close(0);
    delete vorbis_;
}

int OggReader::open(const char* path) {
    close(1);
    FILE* f = fileOpen(path, 1);
    if (!f) return 1;
    ov_callbacks callbacks{stdioRead, stdioSeek, stdioClose, stdioTell};
    if (ov_open_callbacks(f, vorbis_, nullptr, 0, callbacks) < 0) {
        fclose(f);
        return 2;
    }
    stream_ = f;
    vorbis_info* info = ov_info(vorbis_, -1);
    // The device mixes mono and stereo only.
    if (!info || info->channels < 1 || info->channels > 2 || info->rate < long(plat::DSBFREQUENCY_MIN) ||
        info->rate > long(plat::DSBFREQUENCY_MAX))
        return close(2);
    int channels = info->channels;
    format.formatTag = plat::WAVE_FORMAT_PCM;
    format.channels = uint16_t(channels);
    format.samplesPerSec = uint32_t(info->rate);
    format.bitsPerSample = 16;
    format.blockAlign = uint16_t(channels * 2);
    format.avgBytesPerSec = uint32_t(channels * 2 * info->rate);
    format.extraSize = 0;
    ogg_int64_t samples = ov_pcm_total(vorbis_, 0);
    ogg_int64_t bytes = samples > 0 ? samples * 16 * channels / 8 : 0;
    // Whole frames that fit the 32-bit size.
    if (bytes > INT_MAX) bytes = INT_MAX - INT_MAX % (channels * 2);
    dataSize = int32_t(bytes);
    rewind();
    return 0;
}

void OggReader::rewind() {
    position = 0;
    if (stream_) ov_pcm_seek(vorbis_, 0);
}

bool OggReader::decode(uint8_t* buffer, int32_t length, int32_t* delivered) {
    while (*delivered < length && position < dataSize) {
        int32_t want = length - *delivered;
        // Stay inside the first logical stream, whose length is the data size.
        if (want > dataSize - position) want = dataSize - position;
        int section = 0;
        long got = ov_read(vorbis_, reinterpret_cast<char*>(buffer + *delivered), want, 0, 2, 1, &section);
        if (got <= 0) {
            // A damaged or truncated file: its data ends here.
            dataSize = position;
            return false;
        }
        position += int32_t(got);
        *delivered += int32_t(got);
    }
    return true;
}

int32_t OggReader::read(void* out, int32_t length, bool loop) {
    if (!out || length <= 0) return 0;
    auto* buffer = static_cast<uint8_t*>(out);
    int32_t delivered = 0;
    if (stream_) {
        decode(buffer, length, &delivered);
        // Wrap to the start while the data gives something; an empty stream ends in silence.
        while (loop && delivered < length && dataSize > 0) {
            int32_t before = delivered;
            rewind();
            decode(buffer, length, &delivered);
            if (delivered == before) break;
        }
    }
    if (delivered < length) std::memset(buffer + delivered, 0, size_t(length - delivered));
    return delivered;
}

int OggReader::close(int result) {
    if (stream_) {
        // Closes the stream too, through the close callback.
        ov_clear(vorbis_);
        stream_ = nullptr;
    }
    return result;
}
