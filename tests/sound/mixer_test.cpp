// The sound device itself: buffers in their own formats mixed into 44.1 kHz 16-bit stereo.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "platform/audio.h"
#include "platform/mixer.h"

namespace {

using namespace plat;

// Plays buffers through an offline audio device and checks the samples that come out, so no sound
// hardware is involved. A test builds buffers with make, starts them, and pulls output with
// render; time advances only by the frames pulled, and each render goes on where the last one
// ended. Output is interleaved stereo, the left sample at even indexes and the right at odd ones.
// The fixture owns the buffers and releases them before the device, so a test that releases one
// itself must first take it out of buffers_.
class MixerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The offline switch comes before the device is created and is turned back after its
        // release.
        audioUseOffline(true);
        device_ = audioCreateDevice();
        ASSERT_NE(device_, nullptr);
    }
    void TearDown() override {
        for (AudioBuffer* b : buffers_) b->release();
        device_->release();
        audioUseOffline(false);
    }
    // The byte rate and block size are worked out from the other arguments: 16-bit mono at 22050
    // gives 2-byte blocks and 44100 bytes a second. The size of the data is given in bytes, not
    // samples.
    AudioBuffer* make(int channels, int rate, int bits, const void* data, DWORD bytes, DWORD flags = 0) {
        WaveFormat f{WAVE_FORMAT_PCM,
                     uint16_t(channels),
                     uint32_t(rate),
                     uint32_t(rate * channels * bits / 8),
                     uint16_t(channels * bits / 8),
                     uint16_t(bits),
                     0};
        AudioBuffer* b = device_->createBuffer({flags, bytes, &f});
        EXPECT_NE(b, nullptr);
        if (!b) return nullptr;
        void *p1, *p2;
        DWORD n1, n2;
        EXPECT_TRUE(b->lock(0, bytes, &p1, &n1, &p2, &n2));
        // A lock of the whole buffer from offset 0 does not wrap, so the first part holds
        // everything.
        std::memcpy(p1, data, n1);
        b->unlock(p1, n1, p2, n2);
        buffers_.push_back(b);
        return b;
    }
    std::vector<int16_t> render(int frames) {
        std::vector<int16_t> out(size_t(frames) * 2);
        audioRenderOffline(out.data(), frames);
        return out;
    }
    AudioDevice* device_ = nullptr;
    std::vector<AudioBuffer*> buffers_;
};

TEST_F(MixerTest, FullRateStereoPlaysExactlyOnceThenStopsAndRewinds) {
    std::vector<int16_t> pcm = {100, -100, 200, -200, 300, -300, 29000, -29000};
    AudioBuffer* b = make(2, 44100, 16, pcm.data(), DWORD(pcm.size() * 2));
    b->play(0);
    EXPECT_EQ(b->getStatus(), DSBSTATUS_PLAYING);
    std::vector<int16_t> out = render(8);
    // The last frame slides towards silence (nothing follows it).
    std::vector<int16_t> expect = {100, -100, 200, -200, 300, -300, 29000, -29000, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(out, expect);
    EXPECT_EQ(b->getStatus(), 0u);
    // Started at 1 so that the check for 0 proves the position was really written.
    DWORD play = 1, write = 0;
    b->getCurrentPosition(&play, &write);
    EXPECT_EQ(play, 0u);
}

TEST_F(MixerTest, HalfRateMonoInterpolatesLinearly) {
    std::vector<int16_t> pcm = {0, 1000, -1000, 3000};
    AudioBuffer* b = make(1, 22050, 16, pcm.data(), 8);
    b->play(DSBPLAY_LOOPING);
    // At half the output rate each output frame moves half a source frame. Ten of them cover five
    // source frames, one more than the buffer holds, so the seam is crossed: halfway from 3000
    // back to 0 is 1500.
    std::vector<int16_t> out = render(10);
    // Every second output frame lies halfway; the loop seam leads from the last sample to the first.
    const int16_t expect[] = {0, 500, 1000, 0, -1000, 1000, 3000, 1500, 0, 500};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(out[2 * i], expect[i]) << i;
        EXPECT_EQ(out[2 * i + 1], expect[i]) << i;
    }
    DWORD play = 0;
    b->getCurrentPosition(&play, nullptr);
    EXPECT_EQ(play, 2u);               // five source frames played: back at frame 1
    EXPECT_EQ(b->playedBytes(), 10u);  // the lap counts
    b->setCurrentPosition(0);
    EXPECT_EQ(b->playedBytes(), 0u);
}

TEST_F(MixerTest, LoopSeamHasNoClick) {
    // 50 periods of a sine in a looping buffer played at a rate that never lines up with the output.
    const int frames = 1000;
    std::vector<int16_t> pcm(frames);
    for (int i = 0; i < frames; ++i)
        pcm[size_t(i)] = int16_t(std::lround(20000 * std::sin(2 * M_PI * 50 * i / frames)));
    AudioBuffer* b = make(1, 31337, 16, pcm.data(), frames * 2);
    b->play(DSBPLAY_LOOPING);
    // 20000 output frames use about 14200 source frames, so the 1000-frame loop passes its seam
    // some 14 times. The buffer holds whole periods, so the wave itself has no jump there.
    std::vector<int16_t> out = render(20000);
    int biggestStep = 0;
    // Only the left channel is compared, each sample with the one a frame earlier.
    for (size_t i = 2; i < out.size(); i += 2)
        biggestStep = std::max(biggestStep, std::abs(out[i] - out[i - 2]));
    // The steepest slope of the sine is about 20000 * 2pi * 50 / 1000 * (31337 / 44100) per output frame.
    EXPECT_LT(biggestStep, 4700);
    // The formula gives about 4465. The lower bound makes sure the sine is really sounding, as
    // silence would pass the upper one.
    EXPECT_GT(biggestStep, 4000);
    EXPECT_EQ(b->getStatus(), DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);
}

TEST_F(MixerTest, VolumePanAndEightBitSamples) {
    std::vector<uint8_t> pcm(64, 0xC0);  // 8-bit unsigned: 64 above the middle
    AudioBuffer* b = make(1, 44100, 8, pcm.data(), 64);
    struct Case {
        LONG volume, pan;
        double left, right;  // gains
    };
    // Volume and pan are in hundredths of a decibel: -600 is a gain of 10^(-6/20), about 0.501. A
    // positive pan lowers only the left channel, a negative one only the right.
    const Case cases[] = {
        {0, 0, 1, 1},      {-600, 0, 0.501, 0.501}, {0, 10000, 0, 1},
        {0, -10000, 1, 0}, {0, 600, 0.501, 1},      {-10000, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.volume << " " << c.pan);
        b->setVolume(c.volume);
        b->setPan(c.pan);
        b->setCurrentPosition(0);
        b->play(DSBPLAY_LOOPING);
        std::vector<int16_t> out = render(4);
        // 0xC0 is 192, 64 above the middle value 128, and scaled to 16 bits that is 64 * 256 =
        // 16384; at gain 0.501 it is about 8208. The samples read belong to the second frame.
        EXPECT_NEAR(out[2], 64 * 256 * c.left, 40);
        EXPECT_NEAR(out[3], 64 * 256 * c.right, 40);
        b->stop();
    }
    // Volume can only lower, so 1 is refused, as are a pan beyond 10000 and a frequency of 99;
    // 100000 is still accepted.
    EXPECT_FALSE(b->setVolume(1));
    EXPECT_FALSE(b->setPan(10001));
    EXPECT_FALSE(b->setFrequency(99));
    EXPECT_TRUE(b->setFrequency(100000));
}

TEST_F(MixerTest, VolumeAndPanChangesGlideWhileAStartIsAtOnce) {
    std::vector<int16_t> pcm(64, 10000);
    AudioBuffer* b = make(1, 44100, 16, pcm.data(), 128);
    struct Case {
        LONG volume, pan;
        int left, right;  // where the glide ends
    };
    const Case cases[] = {{-600, 0, 5012, 5012}, {0, 10000, 0, 10000}, {-10000, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.volume << " " << c.pan);
        b->setVolume(0);
        b->setPan(0);
        b->play(DSBPLAY_LOOPING);
        // The case before ended at a lower gain, yet the first frame after play is at full level.
        EXPECT_EQ(render(4)[0], 10000);  // no glide into a start
        b->setVolume(c.volume);
        b->setPan(c.pan);
        std::vector<int16_t> out = render(kGainRampFrames + 20);
        for (int ch = 0; ch < 2; ++ch) {
            int target = ch ? c.right : c.left;
            int first = out[size_t(ch)];
            if (target != 10000) {
                // The first frame of a glide must still lie close to the old level: for a target
                // of 5012 the bound is 10000 - 4988 / 50 = 9901.
                EXPECT_GT(first, 10000 - (10000 - target) / 50) << ch;
            }
            for (int i = 1; i < kGainRampFrames; ++i) {
                int step = std::abs(out[2 * size_t(i) + size_t(ch)] - out[2 * size_t(i - 1) + size_t(ch)]);
                // No step may exceed that of a full fall to silence spread evenly over the ramp;
                // the 2 leaves room for rounding.
                EXPECT_LE(step, 10000 / kGainRampFrames + 2) << ch << " " << i;
            }
            // The target is reached exactly on the ramp's last frame and held for the 20 frames
            // rendered after it.
            for (int i = kGainRampFrames - 1; i < kGainRampFrames + 20; ++i)
                EXPECT_EQ(out[2 * size_t(i) + size_t(ch)], target) << ch << " " << i;
        }
        b->stop();
    }
}

TEST_F(MixerTest, DuplicatesShareSamplesButNotPositionsAndVoicesAdd) {
    std::vector<int16_t> pcm(100, 1000);
    AudioBuffer* a = make(1, 44100, 16, pcm.data(), 200, DSBCAPS_STATIC);
    a->setVolume(-600);
    AudioBuffer* d = device_->duplicateBuffer(a);
    ASSERT_NE(d, nullptr);
    buffers_.push_back(d);
    EXPECT_EQ(d->getVolume(), -600);
    // The duplicate took over the volume of -600; raising its own leaves the original at 501,
    // hence the sum of 1501.
    d->setVolume(0);
    a->play(0);
    render(50);
    d->play(0);
    std::vector<int16_t> out = render(10);
    EXPECT_NEAR(out[0], 1000 + 501, 2);
    DWORD pa = 0, pd = 0;
    a->getCurrentPosition(&pa, nullptr);
    d->getCurrentPosition(&pd, nullptr);
    // The original has played 50 + 10 frames of 2 bytes, the duplicate only 10.
    EXPECT_EQ(pa, 120u);
    EXPECT_EQ(pd, 20u);
    // Releasing the original leaves the duplicate playing its samples.
    buffers_.erase(buffers_.begin());
    a->release();
    out = render(10);
    EXPECT_EQ(out[0], 1000);
}

TEST_F(MixerTest, LoudSumsAreLimitedUnderFullScaleAndTheGainComesBack) {
    // Two loud voices that add up past full scale, a full-scale one alone, and a quiet one under them.
    std::vector<int16_t> loud(4410, 20000), full(4410, -32768), quiet(44100, 1000);
    AudioBuffer* a = make(1, 44100, 16, loud.data(), DWORD(loud.size() * 2));
    AudioBuffer* b = make(1, 44100, 16, loud.data(), DWORD(loud.size() * 2));
    AudioBuffer* f = make(1, 44100, 16, full.data(), DWORD(full.size() * 2));
    AudioBuffer* q = make(1, 44100, 16, quiet.data(), DWORD(quiet.size() * 2));
    q->play(0);
    a->play(0);
    b->play(0);
    std::vector<int16_t> out = render(4410);
    // The loud voices hold 4410 frames each and have just run out, so only the quiet one sounds
    // along with this one.
    f->play(0);
    const std::vector<int16_t> alone = render(4410);
    out.insert(out.end(), alone.begin(), alone.end());
    for (size_t i = 0; i < out.size(); ++i) {
        // The two loud voices and the quiet one add up to 41000, well past the 16-bit limit of
        // 32767.
        ASSERT_LE(std::abs(int(out[i])), int(kLimiterThreshold) + 1) << i;
        if (i % 2) {
            ASSERT_EQ(out[i], out[i - 1]) << i;  // both channels alike
        }
    }
    EXPECT_GT(out[2 * 100], 31000);  // limited, not thrown to silence
    // 100 ms after the last peak the quiet voice is heard at its own level again.
    render(4410);
    // The quiet buffer of 44100 frames is still playing here, after 13230.
    EXPECT_EQ(render(10)[0], 1000);
}

TEST_F(MixerTest, LockWrapsIntoTwoParts) {
    std::vector<int16_t> pcm(8, 0);
    AudioBuffer* b = make(1, 44100, 16, pcm.data(), 16);
    void *p1, *p2;
    DWORD n1, n2;
    // Eight bytes from offset 12 of a 16-byte buffer give 4 bytes up to the end and 4 from the
    // start, so the first part is frames 6 and 7 and the second is frames 0 and 1.
    ASSERT_TRUE(b->lock(12, 8, &p1, &n1, &p2, &n2));
    EXPECT_EQ(n1, 4u);
    EXPECT_EQ(n2, 4u);
    const int16_t tail[] = {5, 6}, head[] = {1, 2};
    std::memcpy(p1, tail, 4);
    std::memcpy(p2, head, 4);
    EXPECT_FALSE(b->lock(0, 4, &p1, &n1, &p2, &n2));  // already locked
    b->unlock(p1, n1, p2, n2);
    // An offset equal to the buffer's size is already outside, and so is a length greater than it.
    EXPECT_FALSE(b->lock(16, 4, &p1, &n1, &p2, &n2));
    EXPECT_FALSE(b->lock(0, 17, &p1, &n1, &p2, &n2));
    b->play(0);
    std::vector<int16_t> out = render(8);
    const int16_t expect[] = {1, 2, 0, 0, 0, 0, 5, 6};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(out[2 * i], expect[i]) << i;
}

TEST_F(MixerTest, BadDescriptionsGiveNoBuffer) {
    // Rate and block size agree with three channels, so only the channel count can be the reason
    // for refusal.
    WaveFormat f{WAVE_FORMAT_PCM, 3, 44100, 44100 * 6, 6, 16, 0};
    EXPECT_EQ(device_->createBuffer({0, 600, &f}), nullptr);
    WaveFormat ok{WAVE_FORMAT_PCM, 2, 44100, 176400, 4, 16, 0};
    // Two bytes are less than one 4-byte frame.
    EXPECT_EQ(device_->createBuffer({0, 2, &ok}), nullptr);
    EXPECT_EQ(device_->createBuffer({0, 100, nullptr}), nullptr);
    WaveFormat odd = ok;
    // Two 16-bit channels need 4 bytes a frame, so 3 contradicts the other fields.
    odd.blockAlign = 3;
    EXPECT_EQ(device_->createBuffer({0, 600, &odd}), nullptr);
}

}  // namespace
