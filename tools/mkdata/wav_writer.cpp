/*
 * Builds the whole WAV image in memory, a 44-byte header followed by the samples, then writes it
 * in one call; the put helpers emit the low byte first whatever the host's byte order.
 */
#include "wav_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace {

void put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(uint8_t(v & 255));
    b.push_back(uint8_t((v >> 8) & 255));
}

void put32(std::vector<uint8_t>& b, uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}

}  // namespace

bool writeWav(const std::string& path, const std::vector<float>& samples, int channels) {
    // Counts values across all channels, so stereo needs no further factor: 100 values give 200
    // bytes.
    uint32_t dataBytes = uint32_t(samples.size() * 2);
    std::vector<uint8_t> b;
    b.reserve(44 + dataBytes);
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    // Size of what follows this field, 44 - 8 header bytes plus data: 236 for 200 data bytes.
    put32(b, 36 + dataBytes);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(b, 16);
    put16(b, 1);
    put16(b, uint32_t(channels));
    put32(b, kSampleRate);
    put32(b, uint32_t(kSampleRate * channels * 2));
    put16(b, uint32_t(channels * 2));
    put16(b, 16);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    put32(b, dataBytes);
    // Clamping first keeps the rounded value within -32767..32767, so the int16_t cast cannot
    // wrap.
    for (float s : samples)
        put16(b, uint32_t(uint16_t(int16_t(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767)))));
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
    return bool(out);
}
