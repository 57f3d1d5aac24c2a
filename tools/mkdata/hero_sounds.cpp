// The hero's voice: little bubbly syllables (a buzzing source through two vowel formants, with a gliding
// pitch and a wobble), and the soft sounds of what it holds. All of them sit at the middle loudness of the
// effects, so the chatter never drowns the music.
#include <cmath>
#include <vector>

#include "assets.h"
#include "hero_art.h"
#include "synth.h"

namespace {

struct Vowel {
    double f1, f2;
};
constexpr Vowel kA{800, 1250}, kE{500, 1900}, kI{320, 2300}, kO{520, 900}, kU{340, 780};

struct Syllable {
    double hzStart, hzEnd, seconds;
    Vowel vowel;
    double gap = 0.03;  // silence after it
};

// One voiced syllable: the harmonics of a gliding pitch shaped by the vowel's two resonances.
Buffer syllable(const Syllable& s, uint32_t seed) {
    Buffer b(samplesFor(s.seconds));
    Svf f1, f2;
    Noise breath(seed);
    double phase = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / kSampleRate, k = t / s.seconds;
        double hz =
            s.hzStart * std::pow(s.hzEnd / s.hzStart, k) * (1 + 0.025 * std::sin(t * 2 * kTwoPi * 5.5));
        phase += hz / kSampleRate;
        phase -= std::floor(phase);
        // A soft buzz: a saw with its top rounded off, and a breath of noise.
        double src = (2 * phase - 1) * 0.8 + std::sin(phase * kTwoPi) * 0.5 + breath.next() * 0.05;
        double v = f1.process(float(src), s.vowel.f1, 4) * 1.0 + f2.process(float(src), s.vowel.f2, 6) * 0.6;
        double env = std::fmin(1.0, t / 0.018) * std::fmin(1.0, (s.seconds - t) / 0.05);
        b[i] = float(v * env);
    }
    // A bloop at the start of each syllable: the voice comes out as a bubble.
    mixInto(b, bloop(s.hzStart * 1.5, s.hzStart * 2.4, 0.06, 40), 0, 0.15);
    return b;
}

Buffer voice(std::initializer_list<Syllable> syllables, uint32_t seed) {
    Buffer b;
    double at = 0;
    for (const Syllable& s : syllables) {
        mixInto(b, syllable(s, seed++), at, 1.0);
        at += s.seconds + s.gap;
    }
    return b;
}

Buffer laughter() {
    // "hee-hee-hee-hah": quick rising and falling syllables, getting breathier.
    Buffer b = voice({{520, 600, 0.11, kI, 0.05},
                      {560, 640, 0.11, kI, 0.05},
                      {600, 660, 0.1, kE, 0.05},
                      {560, 600, 0.1, kE, 0.05},
                      {520, 420, 0.22, kA, 0.0}},
                     300);
    mixInto(b, bubbles(0.8, 20, 600, 1600, 301), 0.1, 0.2);
    return b;
}

Buffer chalk() {
    // Three short scratches of chalk on a slate.
    Buffer b;
    for (int k = 0; k < 3; ++k) {
        Buffer s(samplesFor(0.16));
        Noise n(310 + k);
        Svf f;
        for (size_t i = 0; i < s.size(); ++i) {
            double t = double(i) / kSampleRate;
            double env = std::sin(t / 0.16 * M_PI) * (0.6 + 0.4 * std::sin(t * 2 * kTwoPi * 40));
            s[i] = float(f.process(n.next(), 3200 + 800 * k, 2.5) * env);
        }
        mixInto(b, s, 0.3 + k * 0.45, 1.0);
    }
    return b;
}

Buffer clicks(int count, double spacing, double hz, uint32_t seed) {
    // A ratchet of small wooden clicks, as a shell dial turns.
    Buffer b;
    for (int k = 0; k < count; ++k) {
        Buffer c(samplesFor(0.05));
        Noise n(seed + k);
        Svf f;
        for (size_t i = 0; i < c.size(); ++i) {
            double t = double(i) / kSampleRate;
            c[i] =
                float(f.process(i < 40 ? n.next() : 0.0f, hz * (1 + 0.05 * (k % 2)), 12) * std::exp(-t * 90));
        }
        mixInto(b, c, k * spacing, 1.0);
    }
    return b;
}

}  // namespace

void makeHeroSounds(Pack& pack) {
    // "Hi-ya!" with a happy lift at the end.
    writeEffect(pack, "hero_hello", voice({{380, 470, 0.16, kA, 0.06}, {430, 560, 0.24, kE, 0}}, 200), 0);
    // Three little phrases of chatter for the speaking loops.
    writeEffect(pack, "hero_talk1",
                voice({{400, 430, 0.09, kA}, {430, 380, 0.08, kO}, {390, 450, 0.12, kE}}, 210), 0);
    writeEffect(
        pack, "hero_talk2",
        voice({{440, 400, 0.08, kE}, {380, 420, 0.1, kA}, {420, 360, 0.08, kU}, {370, 430, 0.1, kI}}, 220),
        0);
    writeEffect(pack, "hero_talk3",
                voice({{360, 420, 0.12, kO}, {420, 470, 0.09, kA}, {450, 380, 0.14, kE}}, 230), 0);
    writeEffect(pack, "hero_laugh", laughter(), 0);
    writeEffect(
        pack, "hero_pop",
        [] {
            Buffer b = bloop(300, 700, 0.5, 3);  // the bubble swelling...
            for (float& v : b) v *= 0.4f;
            mixInto(b, bloop(900, 1900, 0.08, 40), 1.75, 1.0);  // ...and popping
            return b;
        }(),
        0);
    writeEffect(pack, "hero_yawn", voice({{420, 300, 0.7, kA, 0.02}, {300, 260, 0.3, kO, 0}}, 240), 0);
    writeEffect(
        pack, "hero_juggle",
        [] {
            Buffer b;
            const double notes[] = {79, 83, 79, 86, 83, 79};
            for (int k = 0; k < 6; ++k) mixInto(b, marimba(midiHz(notes[k]), 0.3), 0.2 + k * 0.33, 0.8);
            return b;
        }(),
        0);
    writeEffect(pack, "hero_up", whoosh(500, 1800, 0.3, 0.5, 250, 1.4), 0);
    writeEffect(
        pack, "hero_start",
        [] {
            Buffer b = voice({{380, 620, 0.35, kO, 0}}, 260);  // "ooh!"
            mixInto(b, bubbles(0.6, 30, 500, 1800, 261), 0.2, 0.4);
            return b;
        }(),
        0);
    writeEffect(pack, "hero_dial", clicks(5, 0.09, 2400, 270), 0);
    writeEffect(pack, "hero_page", whoosh(1600, 700, 0.25, 0.2, 280, 1.0), 0);
    writeEffect(
        pack, "hero_sparkle",
        [] {
            Buffer b;
            mixInto(b, chime(midiHz(91), 0.6, 0.8), 0.0, 0.7);
            mixInto(b, chime(midiHz(95), 0.6, 0.8), 0.12, 0.6);
            mixInto(b, chime(midiHz(98), 0.8, 0.8), 0.24, 0.6);
            return b;
        }(),
        0, 0.3);
    writeEffect(pack, "hero_bye", voice({{470, 400, 0.16, kA, 0.1}, {420, 330, 0.24, kA, 0}}, 290), 0);
    writeEffect(pack, "hero_chalk", chalk(), 0);
    writeEffect(
        pack, "hero_swap",
        [] {
            Buffer b = marimba(midiHz(76), 0.3);
            mixInto(b, marimba(midiHz(81), 0.3), 0.25, 1.0);
            mixInto(b, marimba(midiHz(76), 0.3), 1.3, 1.0);
            mixInto(b, marimba(midiHz(81), 0.3), 1.55, 1.0);
            return b;
        }(),
        0);
}
