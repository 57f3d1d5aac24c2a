// RIFF WAVE files, read by walking the chunks ourselves.
#include <cstring>

#include "base/files.h"
#include "sound/reader.h"

namespace {

uint32_t le32(const uint8_t* p) {
    // Put together byte by byte, so the result does not depend on the machine's byte order: 44 AC
    // 00 00 (hex) gives 44100.
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

uint16_t le16(const uint8_t* p) {
    return uint16_t(p[0] | p[1] << 8);
}

bool readAt(FILE* f, long offset, void* out, size_t bytes) {
    return fseek(f, offset, SEEK_SET) == 0 && fread(out, 1, bytes, f) == bytes;
}

// What the device can mix; anything else would play as noise.
bool playablePcm(const plat::WaveFormat& f) {
    // The block size must agree with the other fields, as read offsets and whole frames are
    // reckoned from it: 16-bit stereo needs 2 * 16 / 8 = 4.
    return f.formatTag == plat::WAVE_FORMAT_PCM && (f.channels == 1 || f.channels == 2) &&
           (f.bitsPerSample == 8 || f.bitsPerSample == 16) &&
           f.blockAlign == f.channels * f.bitsPerSample / 8 && f.samplesPerSec >= plat::DSBFREQUENCY_MIN &&
           f.samplesPerSec <= plat::DSBFREQUENCY_MAX && f.avgBytesPerSec != 0;
}

}  // namespace

WavReader::~WavReader() {
    close(0);
}

int WavReader::open(const char* path) {
    // Lets one reader open several files in turn without leaking the previous handle.
    close(0);
    file_ = fileOpen(path, 1);
    if (!file_) return 1;
    long fileLength = fileSize(file_);
    uint8_t header[12];
    if (fileLength < 12 || !readAt(file_, 0, header, 12) || std::memcmp(header, "RIFF", 4) != 0)
        return close(1);
    // The form's own size may be off in files from careless writers; the file's end bounds it.
    long riffEnd = 8 + long(le32(header + 4));
    // A form size of 0 gives 8, less than the header just read, so the file's length is used
    // instead.
    if (riffEnd > fileLength || riffEnd < 12) riffEnd = fileLength;

    bool haveFormat = false, haveData = false;
    long offset = 12;
    // Stops once both chunks are found, in either order; what follows them is not looked at.
    while (offset + 8 <= riffEnd && !(haveFormat && haveData)) {
        uint8_t chunk[8];
        if (!readAt(file_, offset, chunk, 8)) return close(1);
        long size = long(le32(chunk + 4));
        long body = offset + 8;
        // A file cut short (or written while still recording) plays what it holds.
        if (size > riffEnd - body && std::memcmp(chunk, "data", 4) == 0) size = riffEnd - body;
        if (size > riffEnd - body) return close(1);
        if (!haveFormat && std::memcmp(chunk, "fmt ", 4) == 0) {
            uint8_t fmt[16];
            // A longer format chunk is accepted, but its extra bytes are not read.
            if (size < 16 || !readAt(file_, body, fmt, 16)) return close(1);
            format.formatTag = le16(fmt);
            format.channels = le16(fmt + 2);
            format.samplesPerSec = le32(fmt + 4);
            format.avgBytesPerSec = le32(fmt + 8);
            format.blockAlign = le16(fmt + 12);
            format.bitsPerSample = le16(fmt + 14);
            format.extraSize = 0;
            haveFormat = true;
        } else if (!haveData && std::memcmp(chunk, "data", 4) == 0) {
            dataOffset_ = body;
            dataChunkSize_ = int32_t(size);
            haveData = true;
        }
        // Chunks start at even offsets: a body of 5 bytes is followed by one pad byte, which its
        // size leaves out.
        offset = body + size + (size & 1);
    }
    if (!haveFormat || !haveData || !playablePcm(format)) return close(1);
    // With 4-byte frames 1003 bytes become 1000. The format check above has made sure that
    // blockAlign is not 0.
    dataChunkSize_ -= dataChunkSize_ % format.blockAlign;  // whole frames only
    rewind();
    return 0;
}

void WavReader::rewind() {
    if (!file_) return;
    fseek(file_, dataOffset_, SEEK_SET);
    dataSize = dataChunkSize_;
    position = 0;
}

int32_t WavReader::read(void* buffer, int32_t length, bool) {
    if (!file_ || !buffer || length <= 0) return 0;
    // Chunks after the sound data must not be played, so a read ends at dataSize even where the
    // file goes on.
    int32_t n = dataSize - position;
    if (length < n) n = length;
    if (n <= 0) return 0;
    int32_t got = int32_t(fread(buffer, 1, size_t(n), file_));
    // Counts what really arrived, so a short read leaves the position in step with the file.
    position += got;
    return got;
}

// Hands its argument back so that open can clean up and report failure in one statement. Clearing
// the pointer makes a second call, such as the destructor's, harmless.
int WavReader::close(int result) {
    if (file_) fileClose(file_);
    file_ = nullptr;
    return result;
}
