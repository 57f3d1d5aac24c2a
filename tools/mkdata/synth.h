#pragma once
// Building blocks for synthesised sound: oscillators, envelopes, filters, a small reverb and levels.
// Everything is mono float at 44100 Hz unless a function says stereo.
#include <cmath>
#include <cstdint>
#include <vector>

#include "wav_writer.h"

using Buffer = std::vector<float>;

constexpr double kTwoPi = 6.283185307179586;

inline size_t samplesFor(double seconds) {
    return size_t(seconds * kSampleRate + 0.5);
}
inline double midiHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

// White noise with its own fixed seed.
class Noise {
  public:
    explicit Noise(uint32_t seed) : s_(seed) {}
    float next() {
        s_ = s_ * 1103515245u + 12345u;
        return float((s_ >> 9) & 0x3FFF) / 8192.0f - 1.0f;
    }

  private:
    uint32_t s_;
};

// One-pole low-pass and high-pass, cutoff may change per sample.
struct OnePole {
    float z = 0;
    float lowpass(float x, double hz) {
        float a = float(1.0 - std::exp(-kTwoPi * hz / kSampleRate));
        z += a * (x - z);
        return z;
    }
    float highpass(float x, double hz) { return x - lowpass(x, hz); }
};

// State-variable filter: band-pass and low-pass outputs with resonance q (0.5 .. 10).
struct Svf {
    float low = 0, band = 0;
    float process(float x, double hz, double q, bool bandOut = true) {
        float f = float(2.0 * std::sin(M_PI * std::min(hz, kSampleRate / 6.0) / kSampleRate));
        float damp = float(1.0 / q);
        low += f * band;
        float high = x - low - damp * band;
        band += f * high;
        return bandOut ? band : low;
    }
};

// A plucked string (Karplus-Strong) note: bright attack, warm decay.
Buffer pluck(double hz, double seconds, double brightness, uint32_t seed);
// Sine with an exponential pitch glide and an exponential decay; the basic "pop" and "bloop".
Buffer bloop(double hzStart, double hzEnd, double seconds, double decay);
// A bell/chime: inharmonic partials with their own decays.
Buffer chime(double hz, double seconds, double brightness = 1.0);
// Marimba-like bar: fundamental and the 4th partial, short mallet click.
Buffer marimba(double hz, double seconds);
// Filtered noise sweep (whoosh): band centre moves from hzStart to hzEnd, shaped by attack and release.
Buffer whoosh(double hzStart, double hzEnd, double seconds, double attack, uint32_t seed, double q = 1.2);
// A cloud of small random bubbles over the duration.
Buffer bubbles(double seconds, double density, double lowHz, double highHz, uint32_t seed);

// Adds src into dst at a time offset, scaled; dst grows as needed.
void mixInto(Buffer& dst, const Buffer& src, double atSeconds, double gain = 1.0);
// Fades in and out over the given times (seconds).
void fadeEdges(Buffer& b, double in, double out);
// Scales so the peak is at the level in dBFS.
void normalise(Buffer& b, double peakDb);
// Cuts the end of a sound after its last sample above `belowDb` (dBFS), fading out over `fadeSeconds`:
// a tail nobody hears would keep the sound playing (and sndPlayOnce waiting) for nothing.
void trimSilentTail(Buffer& b, double belowDb, double fadeSeconds);
// Rounds off peaks above the ceiling (linear, below 1) softly; quieter samples pass almost untouched.
void softLimit(Buffer& b, double ceiling);
// A light room: a few comb and all-pass stages, wet mix 0..1, tail appended.
Buffer withRoom(const Buffer& dry, double wet, double size = 0.5);
// A loop that joins without a click: the last part is cross-faded into the start.
void makeSeamless(Buffer& b, double crossSeconds);
