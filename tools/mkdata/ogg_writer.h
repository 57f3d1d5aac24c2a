#pragma once
// Ogg Vorbis through libvorbisenc, stereo at 44100 Hz, with a fixed stream serial so the bytes repeat.
#include <string>
#include <vector>

// Interleaved stereo samples in -1..1.
bool writeOgg(const std::string& path, const std::vector<float>& stereo, float quality = 0.45f);
