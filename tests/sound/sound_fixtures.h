#pragma once
// Sound files made in the test (WAV bytes, Ogg Vorbis through libvorbisenc) and a fixture that runs the
// sound device on the offline backend with the worker driven by hand.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace soundtest {

struct WavShape {
    int channels = 1;
    int rate = 44100;
    int bits = 16;
    int fmtSize = 16;  // 18 adds an (empty) extra-size field
};

// A RIFF WAVE file holding `pcm` as its data chunk.
std::string wavBytes(const WavShape& shape, const std::string& pcm);
// 16-bit samples as little-endian bytes.
std::string pcm16(const std::vector<int16_t>& samples);
// `frames` frames of one constant 16-bit value in every channel.
std::string constantPcm16(int frames, int channels, int16_t value);

// Encodes `frames` frames of a quiet, slightly noisy tone to Ogg Vorbis and writes it to `path`.
void writeOgg(const std::string& path, int channels, int rate, int frames);

// The sound device on the offline backend, worker off; sndDone at the end.
class SoundFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    // Renders frames of the mixed output (interleaved stereo).
    std::vector<int16_t> render(int frames);
    // Largest absolute sample of the left or right channel in a rendering.
    static int peak(const std::vector<int16_t>& out, int channel);

    std::unique_ptr<testsupport::ScratchDir> dir_;
};

}  // namespace soundtest
