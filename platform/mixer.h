#pragma once
// The inner loop of the sound device: one voice (a playing buffer) resampled with linear interpolation
// into a stereo float accumulator at the output rate, and the accumulator limited into 16-bit output.
// Nothing here allocates or locks; the device calls it with its own lock held.
#include <cstdint>

namespace plat {

// A change of volume or pan glides over this many output frames (5 ms): stepped at once, a fade in
// 50 ms steps would zipper.
constexpr int kGainRampFrames = 220;

struct Voice {
    const uint8_t* data = nullptr;
    uint32_t frames = 0;  // whole sample frames in data
    uint16_t channels = 2;
    uint16_t bits = 16;
    uint64_t pos = 0;       // read position in frames, 32.32 fixed point
    uint64_t step = 0;      // advance per output frame, 32.32 fixed point
    uint64_t laps = 0;      // times the read position came back to the start (or reached the end)
    float gainLeft = 1.0f;  // the gains now
    float gainRight = 1.0f;
    float targetLeft = 1.0f;  // the gains a glide is heading for
    float targetRight = 1.0f;
    int ramp = 0;        // output frames left of the glide
    bool heard = false;  // has given output since it was started
    bool playing = false;
    bool looping = false;
    // The device's list of playing voices.
    bool linked = false;
    Voice* next = nullptr;
};

// The 32.32 step that plays `hz` at the output rate.
uint64_t mixerStep(uint32_t hz);
// Adds `frames` output frames of the voice into `acc` (interleaved left, right). A voice without loop
// that reaches its end stops and rewinds to its first frame; a looping one wraps, the last frame
// interpolating towards the first so the seam does not click. While a glide runs the gains move
// towards their targets by a step per frame.
// Sets new gains: at once for a voice not yet heard, else gliding towards them.
void setVoiceGains(Voice& voice, float left, float right);
void mixVoice(Voice& voice, float* acc, int frames);
// Keeps the sum of many voices under full scale: a peak above the threshold lowers the gain at once (both
// channels alike, so the balance stays), and the gain comes back at 60 dB a second. Below the threshold
// and at rest it is exactly 1.
struct Limiter {
    float gain = 1.0f;
};
constexpr float kLimiterThreshold = 32000.0f;  // -0.2 dBFS

// The accumulator into interleaved 16-bit output, through the limiter.
void mixToPcm16(const float* acc, int16_t* out, int frames, Limiter& limiter);

}  // namespace plat
