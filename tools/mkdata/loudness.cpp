#include "loudness.h"

#include <algorithm>
#include <cmath>

#include "wav_writer.h"

namespace {

// One biquad section, direct form I.
struct Biquad {
    double b0, b1, b2, a1, a2;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double run(double x) {
        double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// The two stages of the K curve (a head-shaped shelf near 1.7 kHz, a high-pass near 38 Hz), designed
// for our rate from their analogue prototypes.
Biquad shelfStage() {
    const double gainDb = 3.999843853973347, hz = 1681.974450955533, q = 0.7071752369554196;
    double a = std::pow(10.0, gainDb / 40), w = 2 * M_PI * hz / kSampleRate;
    double alpha = std::sin(w) / (2 * q), c = std::cos(w), s = 2 * std::sqrt(a) * alpha;
    double a0 = (a + 1) - (a - 1) * c + s;
    return {a * ((a + 1) + (a - 1) * c + s) / a0, -2 * a * ((a - 1) + (a + 1) * c) / a0,
            a * ((a + 1) + (a - 1) * c - s) / a0, 2 * ((a - 1) - (a + 1) * c) / a0,
            ((a + 1) - (a - 1) * c - s) / a0};
}

Biquad highPassStage() {
    const double hz = 38.13547087602444, q = 0.5003270373238773;
    double w = 2 * M_PI * hz / kSampleRate, alpha = std::sin(w) / (2 * q), c = std::cos(w);
    double a0 = 1 + alpha;
    return {(1 + c) / 2 / a0, -(1 + c) / a0, (1 + c) / 2 / a0, -2 * c / a0, (1 - alpha) / a0};
}

double lufs(double energy) {
    return energy > 1e-12 ? -0.691 + 10 * std::log10(energy) : -100.0;
}

}  // namespace

Loudness measureLoudness(const std::vector<float>& stereo) {
    Loudness out;
    size_t frames = stereo.size() / 2;
    if (frames == 0) return out;
    // K-weighted squares per frame and channel.
    std::vector<double> sq[2];
    double total[2] = {0, 0};
    size_t lastLoud = 0;
    const double tail = std::pow(10.0, kTailDb / 20);
    for (int ch = 0; ch < 2; ++ch) {
        Biquad shelf = shelfStage(), hp = highPassStage();
        sq[ch].resize(frames);
        for (size_t i = 0; i < frames; ++i) {
            double x = stereo[2 * i + size_t(ch)];
            if (std::fabs(x) > tail) lastLoud = std::max(lastLoud, i + 1);
            double k = hp.run(shelf.run(x));
            sq[ch][i] = k * k;
            total[ch] += k * k;
        }
    }
    out.tailMs = double(frames - lastLoud) * 1000.0 / kSampleRate;
    out.balanceDb = total[0] > 0 && total[1] > 0 ? 10 * std::log10(total[1] / total[0]) : 0;
    // Sliding 400 ms windows in 10 ms hops; a sound shorter than a window is heard with silence after it.
    const size_t window = size_t(0.4 * kSampleRate), hop = size_t(0.01 * kSampleRate);
    std::vector<double> prefix(frames + 1, 0.0);
    for (size_t i = 0; i < frames; ++i) prefix[i + 1] = prefix[i] + sq[0][i] + sq[1][i];
    for (size_t start = 0; start == 0 || start + window <= frames; start += hop) {
        size_t end = std::min(frames, start + window);
        out.momentaryMax = std::max(out.momentaryMax, lufs((prefix[end] - prefix[start]) / double(window)));
        if (end == frames) break;
    }
    return out;
}
