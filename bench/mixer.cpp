// Mixing 32 voices at mixed rates and formats for 60 s of output through the sound device's own
// mixer, against SDL's mixing of the same number of streams already at the output rate (no resampling).
#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

#include "platform/audio.h"

namespace {

constexpr int kVoices = 32;
constexpr int kSeconds = 60;
constexpr int kChunk = 1024;  // frames per callback, as the SDL output asks

// Processor time of the calling thread, so waiting and other programs' work do not enter the
// figures.
double threadSeconds() {
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// Makes an interleaved sine wave. 16-bit samples are signed and peak at 6000; 8-bit ones are
// unsigned around 128, from 88 to 168.
std::vector<uint8_t> tone(int channels, int rate, int bits, int frames, double hz) {
    std::vector<uint8_t> out(size_t(frames) * size_t(channels) * size_t(bits / 8));
    for (int i = 0; i < frames; ++i) {
        double v = std::sin(2 * M_PI * hz * i / rate);
        for (int c = 0; c < channels; ++c) {
            // Byte offset of one sample: frame 2, channel 1 in 16-bit stereo gives (2 * 2 + 1) * 2
            // = 10.
            size_t at = (size_t(i) * size_t(channels) + size_t(c)) * size_t(bits / 8);
            if (bits == 16) {
                int16_t s = int16_t(v * 6000);
                std::memcpy(&out[at], &s, 2);
            } else {
                out[at] = uint8_t(128 + int(v * 40));
            }
        }
    }
    return out;
}

}  // namespace

int main() {
    plat::audioUseOffline(true);
    plat::AudioDevice* device = plat::audioCreateDevice();
    if (!device) {
        std::printf("mixer: no device\n");
        return 1;
    }
    const int rates[] = {11025, 22050, 44100};
    std::vector<plat::AudioBuffer*> buffers;
    for (int v = 0; v < kVoices; ++v) {
        // The rate changes with each voice and the channel count after every three, so six voices
        // in a row cover all pairs. Voices 0, 7, 14, 21 and 28 are 8-bit.
        int rate = rates[v % 3];
        int channels = 1 + (v / 3) % 2;
        int bits = v % 7 == 0 ? 8 : 16;
        // Each loop is half a second plus 37 frames per voice number, so loops of the same rate
        // differ in length and wrap at different moments.
        std::vector<uint8_t> pcm = tone(channels, rate, bits, rate / 2 + 37 * v, 110.0 * (1 + v % 5));
        // Voice 4, for example, is 22050 Hz 16-bit stereo: 88200 bytes per second, 4 per frame.
        plat::WaveFormat f{plat::WAVE_FORMAT_PCM,
                           uint16_t(channels),
                           uint32_t(rate),
                           uint32_t(rate * channels * bits / 8),
                           uint16_t(channels * bits / 8),
                           uint16_t(bits),
                           0};
        plat::AudioBuffer* b = device->createBuffer({plat::DSBCAPS_STATIC, DWORD(pcm.size()), &f});
        void *p1, *p2;
        DWORD n1, n2;
        b->lock(0, DWORD(pcm.size()), &p1, &n1, &p2, &n2);
        std::memcpy(p1, pcm.data(), n1);
        b->unlock(p1, n1, p2, n2);
        // Volumes run from 0 down to -900 and pans from -3000 to 3200, so the voices are not all
        // mixed with equal settings.
        b->setVolume(-100 * (v % 10));
        b->setPan(-3000 + 200 * v);
        b->play(plat::DSBPLAY_LOOPING);
        buffers.push_back(b);
    }

    const int totalFrames = plat::kOutputRate * kSeconds;
    std::vector<int16_t> out(size_t(kChunk) * 2);
    long long checksum = 0;
    double start = threadSeconds();
    // Renders whole chunks, so the last one may run past the 60 seconds; the peer's loop has the
    // same bounds and does as many.
    for (int done = 0; done < totalFrames; done += kChunk) {
        plat::audioRenderOffline(out.data(), kChunk);
        // The printed checksum makes use of each rendered chunk.
        checksum += out[0];
    }
    double ours = threadSeconds() - start;

    // The peer: SDL mixing 32 streams already in the output format.
    std::vector<std::vector<int16_t>> streams(kVoices);
    // One second of stereo per stream, filled before the clock is started again.
    for (int v = 0; v < kVoices; ++v) {
        streams[size_t(v)].resize(size_t(plat::kOutputRate) * 2);
        for (size_t i = 0; i < streams[size_t(v)].size(); ++i)
            streams[size_t(v)][i] = int16_t(3000 * std::sin(0.01 * double(i) * (v + 1)));
    }
    start = threadSeconds();
    for (int done = 0; done < totalFrames; done += kChunk) {
        // SDL_MixAudioFormat adds to what the buffer already holds, so each chunk starts from
        // silence.
        std::memset(out.data(), 0, out.size() * 2);
        // The remainder keeps the start frame below kOutputRate - kChunk, so a full chunk always
        // fits in the one-second stream. Times 2 turns frames into samples.
        size_t at = size_t(done % (plat::kOutputRate - kChunk)) * 2;
        for (int v = 0; v < kVoices; ++v)
            SDL_MixAudioFormat(reinterpret_cast<Uint8*>(out.data()),
                               reinterpret_cast<const Uint8*>(&streams[size_t(v)][at]), AUDIO_S16SYS,
                               Uint32(kChunk * 4), SDL_MIX_MAXVOLUME / 2);
        checksum += out[0];
    }
    double peer = threadSeconds() - start;

    for (plat::AudioBuffer* b : buffers) b->release();
    device->release();
    std::printf("checksum %lld\n", checksum);
    std::printf("32 voices, %d s of output: ours %.1f ms, SDL mix without resampling %.1f ms (ratio %.2f)\n",
                kSeconds, ours * 1000, peer * 1000, peer > 0 ? ours / peer : 0.0);
    // Mixing time against playing time: 0.6 s spent on 60 s of sound is 1.00 %.
    std::printf("mixer: %.2f %% of one core\n", 100.0 * ours / kSeconds);
    return 0;
}
