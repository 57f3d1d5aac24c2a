#pragma once
// RIFF WAVE files of 16-bit PCM at 44100 Hz, the rate the game's frequency factor 1.0 stands for.
#include <string>
#include <vector>

constexpr int kSampleRate = 44100;

// Mono or interleaved stereo samples in -1..1; values beyond are clipped.
bool writeWav(const std::string& path, const std::vector<float>& samples, int channels = 1);
