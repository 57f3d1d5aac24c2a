#pragma once
// Loudness as a listener hears it: K-weighted momentary loudness (400 ms windows) of a stereo signal,
// the left/right balance, and how long a sound runs on below hearing at its end.
#include <vector>

struct Loudness {
    double momentaryMax = -100;  // LUFS: the loudest 400 ms window
    double balanceDb = 0;        // K-weighted energy of the right channel over the left, in dB
    double tailMs = 0;           // time after the last sample above kTailDb
};

// The level below which the end of a sound counts as silent tail.
constexpr double kTailDb = -60.0;

// Interleaved stereo at 44100 Hz, full scale 1.0.
Loudness measureLoudness(const std::vector<float>& stereo);
