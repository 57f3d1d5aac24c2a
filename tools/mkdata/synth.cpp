/*
 * Computes sound effects sample by sample. The generators return a new Buffer of the requested
 * length, and the remaining functions mix, fade, level, limit or trim such a buffer. bubbles is
 * built from bloop and mixInto, and withRoom returns a longer copy, while the other processing
 * functions change the caller's buffer in place. Nothing here keeps state between calls, and noise
 * starts from a seed the caller passes in.
 */
#include "synth.h"

#include <algorithm>

// Plucked string by the Karplus-Strong method: a ring one period long is filled with filtered
// noise and played round and round. Each pass averages neighbouring samples, so high tones die
// away first.
Buffer pluck(double hz, double seconds, double brightness, uint32_t seed) {
    Buffer out(samplesFor(seconds));
    size_t period = std::max<size_t>(2, size_t(kSampleRate / hz + 0.5));
    std::vector<float> ring(period);
    Noise n(seed);
    OnePole shape;
    for (auto& v : ring) v = shape.lowpass(n.next(), 2000 + 8000 * brightness);
    // Must stay below 0.5, or the averaging would no longer lose energy. Brightness 1 gives
    // 0.4997, a long ring.
    float damping = float(0.4985 + 0.0012 * brightness);
    size_t idx = 0;
    float prev = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        float cur = ring[idx];
        float next = damping * (cur + prev);
        prev = cur;
        ring[idx] = next;
        out[i] = cur;
        idx = (idx + 1) % period;
    }
    return out;
}

Buffer bloop(double hzStart, double hzEnd, double seconds, double decay) {
    Buffer out(samplesFor(seconds));
    double phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = double(i) / kSampleRate;
        double k = std::min(1.0, t / seconds);
        // The glide is even in musical steps: from 200 to 800 Hz it passes 400 halfway. Both
        // frequencies must be above zero.
        double hz = hzStart * std::pow(hzEnd / hzStart, k);
        // The phase is summed step by step, so the changing pitch causes no jumps in the wave.
        phase += kTwoPi * hz / kSampleRate;
        double env = std::exp(-t * decay) * std::min(1.0, t * 800.0);
        out[i] = float(std::sin(phase) * env);
    }
    return out;
}

Buffer chime(double hz, double seconds, double brightness) {
    Buffer out(samplesFor(seconds));
    // The overtones are not whole multiples of the base, which gives the metallic ring. Higher
    // ones fade faster, and brightness scales only those above the first.
    const double ratio[] = {1.0, 2.76, 5.40, 8.93};
    const double amp[] = {1.0, 0.45, 0.25, 0.12};
    const double decay[] = {2.2, 4.0, 7.0, 11.0};
    for (size_t i = 0; i < out.size(); ++i) {
        double t = double(i) / kSampleRate;
        double v = 0;
        for (int p = 0; p < 4; ++p)
            v += std::sin(kTwoPi * hz * ratio[p] * t) * amp[p] * (p ? brightness : 1.0) *
                 std::exp(-t * decay[p]);
        out[i] = float(v * std::min(1.0, t * 2000.0) * 0.55);
    }
    return out;
}

Buffer marimba(double hz, double seconds) {
    Buffer out(samplesFor(seconds));
    for (size_t i = 0; i < out.size(); ++i) {
        double t = double(i) / kSampleRate;
        // The upper two partials die quickly and leave mostly the base tone after the knock.
        double v = std::sin(kTwoPi * hz * t) * std::exp(-t * 5.5) +
                   0.35 * std::sin(kTwoPi * hz * 3.93 * t) * std::exp(-t * 14) +
                   0.15 * std::sin(kTwoPi * hz * 9.2 * t) * std::exp(-t * 40);
        out[i] = float(v * std::min(1.0, t * 3000.0) * 0.6);
    }
    return out;
}

Buffer whoosh(double hzStart, double hzEnd, double seconds, double attack, uint32_t seed, double q) {
    Buffer out(samplesFor(seconds));
    Noise n(seed);
    Svf f;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = double(i) / kSampleRate, k = t / seconds;
        double hz = hzStart * std::pow(hzEnd / hzStart, k);
        // The attack is a fraction of the length, not seconds: 0.25 in a 2 second sound peaks at
        // 0.5 s. It must be below 1.
        double env = k < attack ? k / attack : std::pow(1.0 - (k - attack) / (1.0 - attack), 1.6);
        out[i] = float(f.process(n.next(), hz, q) * env);
    }
    return out;
}

Buffer bubbles(double seconds, double density, double lowHz, double highHz, uint32_t seed) {
    Buffer out(samplesFor(seconds));
    Noise n(seed);
    double t = 0;
    while (t < seconds) {
        double u = (n.next() + 1) * 0.5;
        double hz = lowHz * std::pow(highHz / lowHz, u);
        double len = 0.03 + 0.05 * (n.next() + 1) * 0.5;
        // A bubble's pitch rises as it frees itself.
        Buffer b = bloop(hz, hz * 1.6, len, 60);
        mixInto(out, b, t, 0.3 + 0.2 * (n.next() + 1) * 0.5);
        // The gap averages 1 / density, so a density of 10 gives 0.05 to 0.15 s. Density must be
        // positive or t would not advance.
        t += (0.5 + (n.next() + 1) * 0.5) / density;
    }
    // mixInto lengthens the buffer when a late bubble runs over, so the excess is cut here.
    out.resize(samplesFor(seconds));
    return out;
}

// Adds to what is already there and grows dst with silence if needed. atSeconds must not be
// negative.
void mixInto(Buffer& dst, const Buffer& src, double atSeconds, double gain) {
    size_t at = samplesFor(atSeconds);
    if (dst.size() < at + src.size()) dst.resize(at + src.size(), 0.0f);
    for (size_t i = 0; i < src.size(); ++i) dst[at + i] += float(src[i] * gain);
}

void fadeEdges(Buffer& b, double in, double out) {
    size_t ni = samplesFor(in), no = samplesFor(out);
    for (size_t i = 0; i < ni && i < b.size(); ++i) b[i] *= float(i) / ni;
    for (size_t i = 0; i < no && i < b.size(); ++i) b[b.size() - 1 - i] *= float(i) / no;
}

void normalise(Buffer& b, double peakDb) {
    float peak = 0;
    for (float v : b) peak = std::max(peak, std::fabs(v));
    // A silent or empty buffer is left as it is, which avoids dividing by zero.
    if (peak <= 0) return;
    float k = float(std::pow(10.0, peakDb / 20.0) / peak);
    for (float& v : b) v *= k;
}

void trimSilentTail(Buffer& b, double belowDb, double fadeSeconds) {
    const float floor = float(std::pow(10.0, belowDb / 20.0));
    size_t end = b.size();
    while (end > 0 && std::fabs(b[end - 1]) < floor) --end;
    size_t fade = samplesFor(fadeSeconds);
    // Keeps at most one fade length after the last sample that reaches the threshold.
    b.resize(std::min(b.size(), end + fade));
    for (size_t i = 0; i < fade && i < b.size(); ++i) b[b.size() - 1 - i] *= float(i) / float(fade);
}

void softLimit(Buffer& b, double ceiling) {
    // Linear up to the knee, then a tanh curve that approaches the ceiling.
    const double knee = ceiling * 0.6, room = ceiling - knee;
    for (float& v : b) {
        double a = std::fabs(v);
        if (a <= knee) continue;
        // With a ceiling of 1 the knee is 0.6, and an input of 1.0 becomes about 0.905.
        double shaped = knee + room * std::tanh((a - knee) / room);
        v = float(v < 0 ? -shaped : shaped);
    }
}

namespace {

// An echo that feeds back through a low-pass, so repeats grow duller. buf must not be empty, as
// its size is the divisor for the index.
struct Comb {
    std::vector<float> buf;
    size_t i = 0;
    float store = 0;
    float process(float x, float feedback, float damp) {
        float y = buf[i];
        store = y * (1 - damp) + store * damp;
        buf[i] = x + store * feedback;
        i = (i + 1) % buf.size();
        return y;
    }
};

struct AllPass {
    std::vector<float> buf;
    size_t i = 0;
    float process(float x) {
        float y = buf[i];
        buf[i] = x + y * 0.5f;
        i = (i + 1) % buf.size();
        return y - x;
    }
};

}  // namespace

// Four combs side by side build the echoes, and two all-pass stages in a row thicken them. The
// feedback must stay below 1, so size must be under 1.2.
Buffer withRoom(const Buffer& dry, double wet, double size) {
    const size_t combLen[] = {1116, 1188, 1277, 1356};
    const size_t apLen[] = {556, 441};
    std::vector<Comb> combs;
    for (size_t l : combLen) combs.push_back({std::vector<float>(size_t(l * (0.6 + size * 0.6)), 0.0f)});
    std::vector<AllPass> aps;
    for (size_t l : apLen) aps.push_back({std::vector<float>(l, 0.0f)});
    Buffer out(dry.size() + samplesFor(0.4 + size), 0.0f);
    float fb = float(0.7 + 0.25 * size);
    for (size_t i = 0; i < out.size(); ++i) {
        float x = i < dry.size() ? dry[i] : 0.0f;
        float r = 0;
        for (auto& c : combs) r += c.process(x * 0.25f, fb, 0.3f);
        for (auto& a : aps) r = a.process(r);
        out[i] = float(x * (1 - wet * 0.5) + r * wet);
    }
    // Trim the silent end of the tail.
    size_t end = out.size();
    while (end > dry.size() && std::fabs(out[end - 1]) < 1e-4f) --end;
    // Trimming stops at the dry length, so only the added tail can be shortened.
    out.resize(end);
    return out;
}

// The first sample becomes the one that followed the new end, so the wrap carries straight on. The
// buffer loses n samples: 10 s with a 1 s cross leaves 9. One shorter than two crosses is left
// unchanged.
void makeSeamless(Buffer& b, double crossSeconds) {
    size_t n = samplesFor(crossSeconds);
    if (b.size() < 2 * n) return;
    size_t len = b.size() - n;
    // The tail beyond the loop length is faded into the start: the loop wraps onto itself.
    for (size_t i = 0; i < n; ++i) {
        float k = float(i) / n;
        b[i] = b[i] * k + b[len + i] * (1 - k);
    }
    b.resize(len);
}
