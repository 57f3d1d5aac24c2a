/*
 * Mixes voices into a float stereo buffer and turns the sum into 16-bit output. mixVoice picks the
 * mixer for the voice's sample format, mixTyped moves the gains towards their targets, and mixRun
 * steps through the sound, blending neighbouring frames. Each voice carries its own position,
 * gains and lap count from one call to the next. Voices add to the buffer, so it must be cleared
 * before the first of them, and mixToPcm16 runs after the last.
 */
#include "platform/mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/audio.h"

namespace plat {

namespace {

constexpr float kFracScale = 1.0f / 4294967296.0f;

template <int Bits>
inline float sampleAt(const uint8_t* p) {
    if constexpr (Bits == 16) {
        int16_t v;
        std::memcpy(&v, p, 2);
        return float(v);
    } else {
        // 8-bit samples are unsigned around 128: 128 gives 0, 0 gives -32768 and 255 gives 32512,
        // on the same scale as 16-bit ones.
        return float((int(*p) - 128) * 256);
    }
}

// One output frame from frame `idx` towards `nextFrame` (null: silence follows).
template <int Channels, int Bits>
inline void mixFrame(const uint8_t* frame, const uint8_t* nextFrame, float f, float gl, float gr,
                     float* out) {
    constexpr int kSample = Bits / 8;
    if constexpr (Channels == 1) {
        float s0 = sampleAt<Bits>(frame);
        float s1 = nextFrame ? sampleAt<Bits>(nextFrame) : 0.0f;
        float s = s0 + (s1 - s0) * f;
        out[0] += s * gl;
        out[1] += s * gr;
    } else {
        float l0 = sampleAt<Bits>(frame), r0 = sampleAt<Bits>(frame + kSample);
        float l1 = nextFrame ? sampleAt<Bits>(nextFrame) : 0.0f;
        float r1 = nextFrame ? sampleAt<Bits>(nextFrame + kSample) : 0.0f;
        out[0] += (l0 + (l1 - l0) * f) * gl;
        out[1] += (r0 + (r1 - r0) * f) * gr;
    }
}

template <int Channels, int Bits>
void mixRun(Voice& v, float* acc, int n) {
    constexpr int kFrame = Channels * Bits / 8;
    const uint8_t* data = v.data;
    const uint32_t frames = v.frames;
    const uint64_t step = v.step;
    // Positions are 32.32 fixed point, with the frame index in the high half and the fraction in
    // the low.
    const uint64_t span = uint64_t(frames) << 32;
    // Below this position the next frame is still inside the data: no wrap tests in the hot loop.
    const uint64_t safeEnd = uint64_t(frames - 1) << 32;
    const float gl = v.gainLeft, gr = v.gainRight;
    uint64_t pos = v.pos;
    int i = 0;
    while (i < n) {
        if (pos >= span) {
            // A large step can pass the end several times at once, hence the division. This test
            // runs only when another output frame is wanted, so a voice that ends exactly with the
            // buffer still counts as playing until the next call.
            v.laps += pos / span;
            if (!v.looping) {
                v.playing = false;
                pos = 0;
                break;
            }
            pos %= span;
            continue;
        }
        if (pos < safeEnd) {
            // Rounds up to count the steps that start below safeEnd. With 4 frames, a step of 1.5
            // and position 0, safeEnd is 3 and fit is 2, for positions 0 and 1.5; position 3 takes
            // the branch below.
            uint64_t fit = (safeEnd - pos + step - 1) / step;
            int run = fit < uint64_t(n - i) ? int(fit) : n - i;
            float* out = acc + 2 * i;
            for (int k = 0; k < run; ++k) {
                const uint8_t* frame = data + size_t(pos >> 32) * kFrame;
                mixFrame<Channels, Bits>(frame, frame + kFrame, float(uint32_t(pos)) * kFracScale, gl, gr,
                                         out + 2 * k);
                pos += step;
            }
            i += run;
        } else {
            const uint8_t* frame = data + size_t(pos >> 32) * kFrame;
            // The last frame blends into the first when looping, which avoids a jump at the seam.
            mixFrame<Channels, Bits>(frame, v.looping ? data : nullptr, float(uint32_t(pos)) * kFracScale, gl,
                                     gr, acc + 2 * i);
            pos += step;
            ++i;
        }
    }
    v.pos = pos;
}

template <int Channels, int Bits>
void mixTyped(Voice& v, float* acc, int n) {
    int i = 0;
    // The glide goes frame by frame; the rest runs at constant gains.
    for (; i < n && v.ramp > 0 && v.playing; ++i) {
        // Dividing by the frames left makes the glide linear: from 0 to 1 with a ramp of 4, the
        // gains are 0.25, 0.5, 0.75 and then exactly the target.
        if (--v.ramp == 0) {
            v.gainLeft = v.targetLeft;
            v.gainRight = v.targetRight;
        } else {
            v.gainLeft += (v.targetLeft - v.gainLeft) / float(v.ramp + 1);
            v.gainRight += (v.targetRight - v.gainRight) / float(v.ramp + 1);
        }
        mixRun<Channels, Bits>(v, acc + 2 * i, 1);
    }
    if (i < n && v.playing) mixRun<Channels, Bits>(v, acc + 2 * i, n - i);
}

}  // namespace

uint64_t mixerStep(uint32_t hz) {
    // A sound at half the output rate gets 0x80000000, half a source frame per output frame.
    return (uint64_t(hz) << 32) / uint64_t(kOutputRate);
}

void setVoiceGains(Voice& voice, float left, float right) {
    voice.targetLeft = left;
    voice.targetRight = right;
    // A jump in gain would click in a voice already sounding, so it glides from its present gain;
    // an unheard one starts at the target.
    if (voice.playing && voice.heard) {
        voice.ramp = kGainRampFrames;
        return;
    }
    voice.gainLeft = left;
    voice.gainRight = right;
    voice.ramp = 0;
}

void mixVoice(Voice& voice, float* acc, int frames) {
    // mixRun relies on this: it computes frames - 1 and divides by the length and the step.
    if (!voice.playing || !voice.data || voice.frames == 0 || voice.step == 0) return;
    voice.heard = true;
    bool stereo = voice.channels == 2;
    if (voice.bits == 16) {
        stereo ? mixTyped<2, 16>(voice, acc, frames) : mixTyped<1, 16>(voice, acc, frames);
    } else {
        stereo ? mixTyped<2, 8>(voice, acc, frames) : mixTyped<1, 8>(voice, acc, frames);
    }
}

void mixToPcm16(const float* acc, int16_t* out, int frames, Limiter& limiter) {
    // 60 dB a second, per output frame: a 6 dB cut is gone 100 ms after the last peak.
    const float release = std::pow(10.0f, 3.0f / float(kOutputRate));
    float gain = limiter.gain;
    for (int i = 0; i < frames; ++i) {
        float l = acc[2 * i], r = acc[2 * i + 1];
        const float peak = std::max(std::fabs(l), std::fabs(r));
        // The cut is immediate and shared by both channels, which keeps the stereo balance. A peak
        // at twice the threshold halves the gain, and the recovery carries on across calls through
        // limiter.gain.
        if (peak * gain > kLimiterThreshold) gain = kLimiterThreshold / peak;
        if (gain < 1.0f) {
            l *= gain;
            r *= gain;
            gain = std::min(1.0f, gain * release);
        }
        // Round to nearest so unity gain reproduces the samples exactly.
        out[2 * i] = int16_t(l >= 0.0f ? int(l + 0.5f) : -int(-l + 0.5f));
        out[2 * i + 1] = int16_t(r >= 0.0f ? int(r + 0.5f) : -int(-r + 0.5f));
    }
    limiter.gain = gain;
}

}  // namespace plat
