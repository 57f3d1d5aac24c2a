// Music: three looping pieces played from notes in code with pads, marimba, soft bass and light
// percussion. Each piece is rendered with the room's tail running past its end; the tail is then folded
// onto the start, so the loop joins exactly as if the piece had been playing round and round.
#include <algorithm>
#include <cmath>
#include <vector>

#include "assets.h"
#include "loudness.h"
#include "shading.h"
#include "synth.h"

namespace {

struct Stereo {
    Buffer l, r;
    explicit Stereo(size_t n) : l(n, 0.0f), r(n, 0.0f) {}
    void add(const Buffer& b, double at, double gain, double pan) {
        // Equal-power pan, -1 left .. 1 right.
        double a = (pan + 1) * M_PI / 4;
        mixInto(l, b, at, gain * std::cos(a));
        mixInto(r, b, at, gain * std::sin(a));
    }
};

Buffer padVoice(double hz, double seconds, double detuneCents, double bright) {
    Buffer b(samplesFor(seconds + 1.2));
    double attack = std::min(0.8, seconds * 0.4), release = 1.2;
    double d = std::pow(2.0, detuneCents / 1200.0);
    for (size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / kSampleRate;
        double env =
            t < attack ? t / attack : (t < seconds ? 1.0 : std::max(0.0, 1 - (t - seconds) / release));
        double v = 0;
        for (int h = 1; h <= 4; ++h) {
            double amp = (h == 1 ? 1.0 : bright / (h * h));
            v += amp * (std::sin(kTwoPi * hz * h * t) + std::sin(kTwoPi * hz * d * h * t + h));
        }
        b[i] = float(v * env * 0.25);
    }
    return b;
}

Buffer bassVoice(double hz, double seconds) {
    Buffer b(samplesFor(seconds + 0.1));
    for (size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / kSampleRate;
        double env =
            std::min(1.0, t * 200) * std::exp(-t * 1.6) * (t < seconds ? 1.0 : std::exp(-(t - seconds) * 40));
        double v = std::sin(kTwoPi * hz * t) + 0.25 * std::sin(kTwoPi * hz * 2 * t) +
                   0.08 * std::sin(kTwoPi * hz * 3 * t);
        b[i] = float(v * env * 0.8);
    }
    return b;
}

Buffer kick() {
    Buffer b = bloop(130, 45, 0.25, 14);
    for (float& v : b) v *= 1.2f;
    return b;
}

Buffer shaker(uint32_t seed, double len) {
    Buffer b(samplesFor(len));
    Noise n(seed);
    OnePole hp;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / kSampleRate;
        b[i] = float(hp.highpass(n.next(), 5000) * std::min(1.0, t * 300) * std::exp(-t * 40) * 0.5);
    }
    return b;
}

Buffer rim(uint32_t seed) {
    Buffer b(samplesFor(0.15));
    Noise n(seed);
    Svf f;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / kSampleRate;
        b[i] = float(f.process(n.next(), 1800, 3) * std::exp(-t * 30) * 0.8);
    }
    mixInto(b, bloop(330, 300, 0.08, 40), 0, 0.3);
    return b;
}

// Chord tones as MIDI notes; the melody picks the chord tone nearest to where its line wants to go.
struct Bar {
    std::vector<int> chord;  // low to high, the first is the bass note
};

int nearestTone(const std::vector<int>& chord, double target, const std::vector<int>& scale) {
    int best = 0;
    double bd = 1e9;
    for (int oct = -1; oct <= 3; ++oct) {
        for (int n : scale) {
            int note = n + 12 * oct;
            bool inChord = false;
            for (int c : chord)
                if ((note - c) % 12 == 0) inChord = true;
            double d = std::fabs(note - target) - (inChord ? 1.5 : 0.0);
            if (d < bd) {
                bd = d;
                best = note;
            }
        }
    }
    return best;
}

struct Piece {
    double bpm;
    int bars;
    std::vector<Bar> progression;  // repeated over the bars
    std::vector<int> scale;        // melody scale (pitch classes + 60)
    // Rhythms of the melody, in beats: start and length. Chosen per bar by a fixed pattern.
    std::vector<std::vector<std::pair<double, double>>> rhythms;
    double melodyCentre;
    bool drums;
    bool arpeggio;
    double swing;
};

Stereo renderPiece(const Piece& p, uint32_t seed) {
    double beat = 60.0 / p.bpm, barLen = beat * 4;
    double total = barLen * p.bars;
    Stereo out(samplesFor(total + 3.0));
    Rng rng(seed);
    double melodyAt = p.melodyCentre;
    for (int bar = 0; bar < p.bars; ++bar) {
        const Bar& b = p.progression[size_t(bar) % p.progression.size()];
        double t0 = bar * barLen;
        int section = bar / 8;  // layers come and go every eight bars
        // Pad: the chord's upper notes, held for the bar.
        for (size_t i = 1; i < b.chord.size(); ++i)
            out.add(padVoice(midiHz(b.chord[i]), barLen, 7 + 3 * i, 0.6), t0, 0.16, i % 2 ? -0.5 : 0.5);
        // Bass: root on beat 1 and a passing note on beat 3 (or the fifth).
        int root = b.chord[0] - 24 + (b.chord[0] - 24 < 36 ? 12 : 0);
        out.add(bassVoice(midiHz(root), beat * 1.8), t0, 0.55, 0);
        out.add(bassVoice(midiHz(root + (bar % 2 ? 7 : 12)), beat * 1.6), t0 + beat * 2, 0.42, 0);
        if (p.drums) {
            for (int k = 0; k < 4; ++k) {
                if (k == 0 || k == 2)
                    out.add(kick(), t0 + k * beat, section == 3 && bar % 8 < 4 ? 0.0 : 0.6, 0);
                if (k == 1 || k == 3) out.add(rim(uint32_t(bar * 4 + k)), t0 + k * beat, 0.28, 0.2);
            }
            for (int k = 0; k < 8; ++k) {
                double sw = (k % 2) ? p.swing * beat : 0;
                out.add(shaker(uint32_t(1000 + bar * 8 + k), 0.08), t0 + k * beat / 2 + sw,
                        k % 2 ? 0.16 : 0.24, k % 2 ? 0.6 : -0.6);
            }
        }
        if (p.arpeggio && section != 0 && !(section == 3 && bar % 8 < 4)) {
            // Marimba broken chords in eighths.
            for (int k = 0; k < 8; ++k) {
                int note = b.chord[1 + size_t(k) % (b.chord.size() - 1)] + (k >= 4 ? 12 : 0);
                out.add(marimba(midiHz(note), 0.5), t0 + k * beat / 2, 0.18, 0.45);
            }
        }
        // Melody from the second section on (the first eight bars set the scene).
        if (section >= 1 || !p.drums) {
            const auto& rhythm = p.rhythms[size_t(bar * 7 + bar / 4) % p.rhythms.size()];
            // The line rises through a phrase of four bars and falls back.
            double phrase = (bar % 4) / 4.0;
            double target = p.melodyCentre + 5 * std::sin(phrase * M_PI) + (section == 2 ? 5 : 0);
            for (const auto& [start, len] : rhythm) {
                melodyAt = melodyAt * 0.5 + (target + rng.range(-4, 4)) * 0.5;
                int note = nearestTone(b.chord, melodyAt, p.scale);
                double at = t0 + start * beat;
                out.add(marimba(midiHz(note), std::max(0.4, len * beat * 1.5)), at, 0.34, -0.25);
                out.add(chime(midiHz(note + 12), len * beat + 0.3, 0.2), at, 0.05, -0.25);
            }
        }
    }
    // Room: a different size per side keeps the reverb wide.
    Buffer l = withRoom(out.l, 0.32, 0.7), r = withRoom(out.r, 0.32, 0.75);
    // Fold everything past the loop's end back onto its start.
    size_t loop = samplesFor(total);
    Stereo folded(loop);
    for (size_t i = 0; i < l.size(); ++i) folded.l[i % loop] += l[i];
    for (size_t i = 0; i < r.size(); ++i) folded.r[i % loop] += r[i];
    return folded;
}

Buffer interleave(Stereo& s, double peakDb) {
    // Centred by ear: the pans and the rooms of the arrangement leave one side louder, so the channels
    // are trimmed to equal loudness before the peak is set.
    Buffer both(s.l.size() * 2);
    for (size_t i = 0; i < s.l.size(); ++i) {
        both[2 * i] = s.l[i];
        both[2 * i + 1] = s.r[i];
    }
    float side = float(std::pow(10.0, measureLoudness(both).balanceDb / 40));
    for (float& v : s.l) v *= side;
    for (float& v : s.r) v /= side;
    float peak = 0;
    for (size_t i = 0; i < s.l.size(); ++i) peak = std::max({peak, std::fabs(s.l[i]), std::fabs(s.r[i])});
    float k = peak > 0 ? float(std::pow(10.0, peakDb / 20) / peak) : 1.0f;
    Buffer out(s.l.size() * 2);
    for (size_t i = 0; i < s.l.size(); ++i) {
        out[2 * i] = s.l[i] * k;
        out[2 * i + 1] = s.r[i] * k;
    }
    return out;
}

}  // namespace

void makeMusic(Pack& pack) {
    const std::vector<int> major = {60, 62, 64, 67, 69};       // C major pentatonic
    const std::vector<int> fMajor = {60, 62, 65, 67, 69, 72};  // F major pentatonic (C D F G A)
    const std::vector<int> aMinor = {60, 62, 64, 67, 69, 71};  // A minor, no F

    Piece menu{84,
               24,
               {{{48, 55, 64, 67, 71}},
                {{45, 57, 60, 64, 67}},
                {{41, 57, 60, 64, 69}},
                {{43, 55, 62, 64, 67}},
                {{40, 55, 59, 62, 67}},
                {{45, 55, 60, 64, 69}},
                {{38, 57, 60, 62, 65}},
                {{43, 53, 59, 62, 67}}},
               major,
               {{{0, 1.5}, {1.5, 0.5}, {2, 2}},
                {{0, 1}, {1, 1}, {2, 1.5}, {3.5, 0.5}},
                {{0, 3}, {3, 1}},
                {{0.5, 1}, {1.5, 1}, {2.5, 1.5}}},
               74,
               false,
               false,
               0};
    Stereo m = renderPiece(menu, 11);
    pack.music("data/snd/menu.ogg", interleave(m, -4));

    Piece game{112,
               32,
               {{{53, 57, 60, 65, 69}},
                {{52, 55, 60, 64, 67}},
                {{50, 57, 62, 65, 69}},
                {{46, 58, 62, 65, 70}},
                {{53, 57, 60, 65, 69}},
                {{48, 55, 60, 64, 67}},
                {{46, 58, 62, 65, 69}},
                {{48, 55, 60, 64, 70}}},
               fMajor,
               {{{0, 0.5}, {0.5, 0.5}, {1, 1}, {2.5, 0.5}, {3, 1}},
                {{0, 1}, {1.5, 0.5}, {2, 0.5}, {2.5, 1.5}},
                {{0, 0.5}, {0.5, 0.5}, {1, 0.5}, {1.5, 0.5}, {2, 2}},
                {{0.5, 0.5}, {1, 1}, {2, 0.5}, {3, 0.5}, {3.5, 0.5}}},
               77,
               true,
               true,
               0.06};
    Stereo g = renderPiece(game, 22);
    pack.music("data/snd/gameplay.ogg", interleave(g, -4));

    Piece over{72,
               18,
               {{{45, 57, 60, 64, 67}},
                {{41, 57, 60, 64, 65}},
                {{48, 55, 60, 64, 67}},
                {{43, 55, 59, 62, 67}},
                {{45, 57, 60, 64, 69}},
                {{38, 57, 62, 65, 69}},
                {{40, 56, 59, 62, 64}},
                {{40, 56, 59, 64, 68}},
                {{45, 57, 60, 64, 69}}},
               aMinor,
               {{{0, 2}, {2, 2}}, {{0, 1.5}, {1.5, 0.5}, {2, 2}}, {{0, 3}, {3, 1}}},
               72,
               false,
               false,
               0};
    Stereo o = renderPiece(over, 33);
    pack.music("data/snd/gameover.ogg", interleave(o, -5));
}
