// Sound effects: soft and bubbly, each synthesised from a few voices, put in a small room and levelled
// against the others (peaks at -3 dBFS for the loud ones, quieter for the rare small ones; the frequent
// small ones by their loudness, up to the middle of the rest), their inaudible tails cut.
#include <cmath>
#include <functional>
#include <string>

#include "assets.h"
#include "loudness.h"
#include "synth.h"

namespace {

// The bloop climbs from 0.8 to 1.9 times hz, so 440 Hz sweeps from 352 to 836. The bubbles take
// seed + 1 so that their randomness differs from the pluck's.
Buffer popVoice(double hz, uint32_t seed) {
    // A pearl popping: a short rising bloop over a plucked tick.
    Buffer b = bloop(hz * 0.8, hz * 1.9, 0.16, 22);
    mixInto(b, pluck(hz * 2, 0.25, 0.7, seed), 0.0, 0.5);
    mixInto(b, bubbles(0.2, 60, 900, 2400, seed + 1), 0.02, 0.25);
    return b;
}

// variant indexes base unchecked and must be 0 to 3. The pops sit about a major third (1.26) and a
// fifth (1.5) apart, 45 ms after each other: variant 0 plays roughly 392, 494 and 588 Hz. Seeds in
// separate tens keep the three pops of one variant from sharing their noise.
Buffer collapse(int variant) {
    // Three quick pops climbing, each variant a step higher.
    const double base[] = {392, 440, 494, 523};
    double hz = base[variant];
    Buffer b;
    mixInto(b, popVoice(hz, 10 + variant), 0.0, 0.8);
    mixInto(b, popVoice(hz * 1.26, 20 + variant), 0.045, 0.7);
    mixInto(b, popVoice(hz * 1.5, 30 + variant), 0.09, 0.65);
    mixInto(b, chime(hz * 3, 0.5, 0.5), 0.09, 0.18);
    return b;
}

// variant must be 0 to 2, as it indexes hz unchecked. The menu clicks and the closing sound reuse
// these knocks, so a change here is heard there too.
Buffer collision(int variant) {
    // Two pearls knocking: a short resonant knock over a little round body, so it carries through music.
    const double hz[] = {620, 700, 560};
    Buffer b(samplesFor(0.2));
    Noise n(40 + variant);
    Svf f;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / kSampleRate;
        // Only the first 60 samples carry noise; after that the filter rings on by itself at
        // hz[variant], which gives the knock its pitch. The exponential has brought it down to
        // about a thousandth by the end of the 0.2 s.
        float x = i < 60 ? n.next() : 0.0f;
        b[i] = float(f.process(x, hz[variant], 14) * std::exp(-t * 34));
    }
    mixInto(b, bloop(hz[variant] * 2.1, hz[variant] * 1.9, 0.05, 80), 0, 0.25);
    mixInto(b, bloop(hz[variant] * 0.5, hz[variant] * 0.42, 0.2, 34), 0, 0.35);
    return b;
}

// Notes are MIDI numbers, started spacing seconds apart in the order given, so a rising list is
// strummed upwards. The buffer starts empty and relies on mixInto to lengthen it.
Buffer chord(std::initializer_list<double> notes, double spacing, double len, double brightness) {
    Buffer b;
    int i = 0;
    for (double n : notes) mixInto(b, chime(midiHz(n), len, brightness), spacing * i++, 1.0);
    return b;
}

Buffer rumble(double seconds, uint32_t seed) {
    Buffer b(samplesFor(seconds));
    Noise n(seed);
    OnePole lp, lp2;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / kSampleRate, k = t / seconds;
        // Swells over the first eighth of the length, about 0.31 s of a 2.5 s rumble, then falls
        // to nothing. k stays below 1, so pow never sees a negative base.
        double env = std::min(1.0, k * 8) * std::pow(1 - k, 1.2);
        // The product of the two sines stays within -1 to 1, so the gain moves between 0.5 and 1.5
        // and never flips sign. Their unrelated rates keep the shake from sounding regular.
        double wobble = 1 + 0.5 * std::sin(t * 2 * kTwoPi) * std::sin(t * 7.3);
        // Two low-pass filters in a row remove most of the noise's energy; the factor 9 brings the
        // level back up.
        b[i] = float(lp2.lowpass(lp.lowpass(n.next(), 120), 90) * 9 * env * wobble);
    }
    mixInto(b, bloop(55, 38, seconds, 1.2), 0, 0.5);
    return b;
}

Buffer boom(double seconds, double lowHz, uint32_t seed) {
    Buffer b = bloop(lowHz * 2.2, lowHz, seconds * 0.7, 7);
    Buffer body(samplesFor(seconds));
    Noise n(seed);
    OnePole lp;
    for (size_t i = 0; i < body.size(); ++i) {
        double t = double(i) / kSampleRate;
        // The cutoff slides from 580 Hz towards 80 Hz as the sound fades, so the blast starts
        // bright and ends as a thud; after half a second it is near 148 Hz.
        body[i] = float(lp.lowpass(n.next(), 500 * std::exp(-t * 4) + 80) * std::exp(-t * 6) * 3);
    }
    mixInto(b, body, 0, 0.8);
    mixInto(b, bubbles(seconds, 30, 300, 1400, seed + 5), 0.08, 0.5);
    return b;
}

// Each note is a marimba stroke with a chime an octave above. The last one rings for lastLen with
// a louder chime, to close the tune.
Buffer jingle(std::initializer_list<double> notes, double step, double lastLen) {
    Buffer b;
    int i = 0, count = int(notes.size());
    for (double n : notes) {
        // i is already raised here, so the note's start below is step * (i - 1). With five notes
        // and a step of 0.11 the last one begins at 0.44 s.
        bool last = ++i == count;
        mixInto(b, marimba(midiHz(n), last ? lastLen : 0.5), step * (i - 1), 0.9);
        mixInto(b, chime(midiHz(n + 12), last ? lastLen : 0.4, 0.4), step * (i - 1), last ? 0.35 : 0.15);
    }
    return b;
}

Buffer rollingLoop() {
    // The chain rolling: a bed of soft bubbling and a low churn; 2 s, seamless.
    Buffer b = bubbles(2.6, 35, 250, 900, 77);
    Buffer churn(samplesFor(2.6));
    Noise n(78);
    OnePole lp;
    for (size_t i = 0; i < churn.size(); ++i) {
        double t = double(i) / kSampleRate;
        // The swell runs at 2.5 Hz, five whole cycles in the 2 s loop, so it is at the same phase
        // on both sides of the seam.
        churn[i] = float(lp.lowpass(n.next(), 180) * (1.5 + 0.5 * std::sin(t * 5 * kTwoPi / 2.0)));
    }
    mixInto(b, churn, 0, 1.2);
    // The 0.6 s overlap is what the layers carry beyond the 2 s loop. Change their 2.6 s and this
    // value together, or the loop length changes.
    makeSeamless(b, 0.6);
    return b;
}

Buffer tickLoop() {
    // Bonus points counting up: bright ticks, 8 per second, 1 s loop.
    Buffer b(samplesFor(1.0));
    // An even number of ticks keeps the two notes alternating across the seam: the last is 91 and
    // the loop starts again on 96.
    for (int i = 0; i < 8; ++i) mixInto(b, chime(midiHz(i % 2 ? 91 : 96), 0.1, 0.3), i / 8.0, 0.6);
    // Cuts or pads to exactly one second, whatever the mixing did to the length, so that the ticks
    // stay evenly spaced when looped.
    b.resize(samplesFor(1.0));
    return b;
}

// One row of the table in makeSounds. A room of 0 skips the reverb, as both looped entries do to
// keep their exact length.
struct Effect {
    const char* name;
    double peakDb;  // the level of its peak; 0: levelled to kMiddleLufs instead
    std::function<Buffer()> make;
    double room = 0.18;
    bool loop = false;  // played looping by the game: no fades, exact length
};

// Where the middle of the effects sits as the game plays them (the median of `mkdata --listen`). Small
// frequent sounds are brought up to it: a click levelled by its peak is lost under the music.
constexpr double kMiddleLufs = -14.5;
// A linear sample value, as softLimit works on samples: 10^(-3/20) is 0.708.
constexpr double kCeiling = 0.708;  // -3 dBFS, where the loud effects peak

// Copies the mono samples into interleaved left and right for the meter. The loudest moment is
// used, not an average, so the quiet tail of a short click does not pull its reading down.
double loudnessOf(const Buffer& mono) {
    Buffer stereo(mono.size() * 2);
    for (size_t i = 0; i < mono.size(); ++i) stereo[2 * i] = stereo[2 * i + 1] = mono[i];
    return measureLoudness(stereo).momentaryMax;
}

// Scales to the loudness, rounding off the peaks that would not fit, until it holds.
void levelToMiddle(Buffer& b) {
    normalise(b, -12);
    // Limiting the peaks takes some loudness away again, so each pass measures anew and corrects
    // the rest. Six passes bound the work for a sound that cannot reach the target under the
    // ceiling.
    for (int pass = 0; pass < 6; ++pass) {
        double gap = kMiddleLufs - loudnessOf(b);
        if (std::fabs(gap) < 0.1) break;
        // Turns decibels into a linear gain: a gap of 6 dB gives about 2.
        float k = float(std::pow(10.0, gap / 20.0));
        for (float& v : b) v *= k;
        softLimit(b, kCeiling);
    }
}

}  // namespace

// Each row is synthesised by its make function, then passed to writeEffect for finishing and
// storing under its name. Seeds are fixed numbers, so the noise does not depend on the order of
// the rows.
void makeSounds(Pack& pack) {
    const Effect effects[] = {
        {"collapse1", -4, [] { return collapse(0); }},
        {"collapse2", -4, [] { return collapse(1); }},
        {"collapse3", -4, [] { return collapse(2); }},
        {"collapse4", -4, [] { return collapse(3); }},
        {"collision1", 0, [] { return collision(0); }, 0.04},
        {"collision2", 0, [] { return collision(1); }, 0.04},
        {"collision3", 0, [] { return collision(2); }, 0.04},
        {"shot", -8, [] { return whoosh(500, 2600, 0.22, 0.25, 3, 1.5); }},
        {"changegun", -9,
         [] {
             Buffer b = bloop(700, 520, 0.09, 30);
             // Starts 20 ms before the first bloop ends and at the pitch where that one lands, 520
             // Hz, so the two join into a dip and a rise.
             mixInto(b, bloop(520, 820, 0.1, 30), 0.07, 1.0);
             return b;
         }},
        {"ncollapse", -12,
         [] {
             Buffer b = bloop(380, 210, 0.22, 14);
             mixInto(b, whoosh(1500, 500, 0.25, 0.1, 4), 0, 0.5);
             return b;
         }},
        {"manyball", -3,
         [] {
             Buffer b;
             // Eight pops climb in whole tones from note 67 to 81, 40 ms apart, each with its own
             // seed.
             for (int i = 0; i < 8; ++i) mixInto(b, popVoice(midiHz(67 + i * 2), 50 + i), i * 0.04, 0.7);
             mixInto(b, chord({79, 83, 86, 91}, 0.05, 1.2, 0.8), 0.1, 0.5);
             return b;
         },
         0.3},
        {"aquabomb", -4,
         [] {
             Buffer b = bubbles(0.6, 40, 400, 1800, 61);
             mixInto(b, bloop(200, 900, 0.5, 4), 0, 0.6);
             mixInto(b, chord({72, 76, 79, 84}, 0.06, 0.9, 0.6), 0.2, 0.5);
             return b;
         },
         0.3},
        {"bomb_aqua", -3,
         [] {
             Buffer b = boom(1.0, 60, 62);
             mixInto(b, whoosh(3000, 600, 0.7, 0.05, 63, 0.8), 0, 0.6);
             return b;
         }},
        {"bomb", -3, [] { return boom(0.9, 48, 64); }},
        {"bomb_color", -3,
         [] {
             Buffer b = boom(0.6, 70, 65);
             // Steps of 5 within 12 semitones never repeat a note in eight turns: the offsets are
             // 0, 5, 10, 3, 8, 1, 6, 11.
             for (int i = 0; i < 8; ++i)
                 mixInto(b, chime(midiHz(84 + (i * 5) % 12), 0.5, 0.7), 0.05 + i * 0.035, 0.3);
             return b;
         },
         0.3},
        {"bonus_2", -4,
         [] {
             return chord({76, 83}, 0.08, 0.9, 0.7);
         }},
        {"bonus_3", -4,
         [] {
             return chord({76, 80, 83}, 0.07, 0.9, 0.7);
         }},
        {"bonus_prompt", -5,
         [] {
             Buffer b = chord({81, 88, 93}, 0.03, 1.0, 1.0);
             mixInto(b, whoosh(2000, 6000, 0.6, 0.3, 66, 3), 0, 0.3);
             return b;
         }},
        {"bonus_stop", -4,
         [] {
             return chord({84, 79, 72}, 0.09, 0.9, 0.6);
         }},
        {"bonus_color", -4,
         [] {
             return chord({72, 76, 79, 83, 86, 91}, 0.045, 0.8, 0.8);
         }},
        {"bonus_back", -4,
         [] {
             Buffer b = whoosh(4000, 400, 0.45, 0.6, 67, 2);
             mixInto(b, chord({83, 79, 76}, 0.06, 0.6, 0.5), 0.05, 0.6);
             return b;
         }},
        {"bonus_rock", -4,
         [] {
             Buffer b = whoosh(300, 3000, 0.5, 0.7, 68, 2);
             mixInto(b, chord({79, 86}, 0.1, 0.7, 0.8), 0.3, 0.6);
             return b;
         }},
        {"bonus_quake", -3, [] { return rumble(2.5, 69); }, 0.1},
        {"bonus_star", -4,
         [] {
             return chord({88, 91, 95, 100}, 0.05, 1.2, 1.0);
         },
         0.35},
        {"finish_star", -5,
         [] {
             return chord({96, 100}, 0.06, 0.9, 1.0);
         },
         0.3},
        {"rock_fly", -8, [] { return whoosh(800, 1800, 0.35, 0.3, 70, 1.0); }},
        {"close", -4.5,
         [] {
             Buffer b = collision(2);
             mixInto(b, bloop(180, 110, 0.25, 12), 0, 0.8);
             return b;
         }},
        {"open", -10,
         [] {
             Buffer b = bloop(260, 420, 0.18, 12);
             mixInto(b, bubbles(0.2, 40, 500, 1200, 71), 0.02, 0.4);
             return b;
         }},
        {"bubblestop", -7,
         [] {
             Buffer b = bubbles(0.5, 25, 300, 900, 72);
             mixInto(b, bloop(330, 200, 0.3, 9), 0.05, 0.6);
             return b;
         }},
        {"move", -8, rollingLoop, 0.0, true},
        {"move_forward", -6,
         [] {
             Buffer b = bloop(420, 140, 0.25, 10);  // the shell gulps a pearl
             mixInto(b, bubbles(0.2, 40, 200, 600, 73), 0.05, 0.4);
             return b;
         }},
        {"LevelUp", -3,
         [] {
             return jingle({72, 76, 79, 84, 88}, 0.11, 1.4);
         },
         0.35},
        {"Defeat", -4,
         [] {
             return jingle({76, 74, 71, 67, 64}, 0.22, 1.6);
         },
         0.35},
        {"ShowMessage", 0, [] { return whoosh(600, 2400, 0.25, 0.5, 74, 1.6); }},
        {"HideMessage", 0, [] { return whoosh(2400, 700, 0.2, 0.3, 75, 1.6); }},
        {"bonus_score", -10, tickLoop, 0.0, true},
        {"liveadd", -3,
         [] {
             return jingle({79, 84, 88, 91, 96}, 0.07, 1.0);
         },
         0.3},
        {"bubble_appear", -7, [] { return bloop(300, 900, 0.3, 8); }},
        {"bubble_pop", -5,
         [] {
             Buffer b = bloop(900, 1900, 0.08, 40);
             mixInto(b, chord({84, 88, 91}, 0.04, 0.6, 0.8), 0.03, 0.4);
             return b;
         }},
        {"boss_preshot", -5,
         [] {
             Buffer b = bloop(90, 260, 0.7, 1.5);  // a grumpy puff swelling up
             mixInto(b, whoosh(200, 1200, 0.7, 0.9, 76, 1), 0, 0.6);
             return b;
         }},
        {"boss_shot", -4,
         [] {
             Buffer b = bloop(300, 90, 0.3, 9);
             mixInto(b, whoosh(2500, 400, 0.3, 0.05, 79, 0.9), 0, 0.7);
             return b;
         }},
        {"aquatic_map", -6,
         [] {
             Buffer b = bubbles(1.2, 18, 300, 1500, 80);
             mixInto(b, chord({79, 84, 88}, 0.15, 0.9, 0.5), 0.2, 0.5);
             return b;
         },
         0.3},
        {"focus", -14, [] { return chime(midiHz(93), 0.12, 0.3); }, 0.05},
        {"press", 0,
         [] {
             Buffer b = bloop(600, 900, 0.08, 40);
             mixInto(b, collision(1), 0, 0.5);
             return b;
         },
         0.05},
        {"keyclick", 0, [] { return collision(0); }, 0.0},
    };
    for (const Effect& e : effects) writeEffect(pack, e.name, e.make(), e.peakDb, e.room, e.loop);
}

// Takes the buffer by value and works on it in place. The order matters: room, filter and fades
// all change the level, so levelling follows them.
void writeEffect(Pack& pack, const std::string& name, Buffer b, double peakDb, double room, bool loop) {
    if (room > 0) b = withRoom(b, room, 0.3);
    // Plucks and noise leave a little offset; a gentle high-pass takes it out.
    if (!loop) {
        OnePole dc;
        // Loops skip this because the filter starts from rest and would leave the first samples
        // out of step with the last, which is heard at the seam.
        for (float& v : b) v = dc.highpass(v, 25);
    }
    // Fades 1 ms in and 10 ms out against clicks; in a loop they would be a gap on every turn.
    if (!loop) fadeEdges(b, 0.001, 0.01);
    if (peakDb < 0) {
        normalise(b, peakDb);
    } else {
        levelToMiddle(b);
    }
    // Comes after levelling, so the threshold applies to the level that is written. A loop keeps
    // its full length.
    if (!loop) trimSilentTail(b, kTailDb, 0.005);
    pack.sound(std::string("data/snd/") + name + ".wav", b);
}
