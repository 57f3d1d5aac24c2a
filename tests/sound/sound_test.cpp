// The sound table: curve, pan and frequency, static and streaming sounds, copies, levels, fades and
// the worker, all heard through the offline backend.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "base/log.h"
#include "base/strings.h"
#include "platform/audio.h"
#include "platform/mixer.h"
#include "sound/reader.h"
#include "sound/sound.h"
#include "sound/sound_fixtures.h"

using namespace soundtest;

namespace {

constexpr int kPassFrames = 2205;  // 50 ms of output: one worker pass
// Number of frames a volume change takes to glide to its new value. Tests that change the level of
// a playing sound render this many first, since samples inside the glide match neither the old nor
// the new level.
constexpr int kGlide = plat::kGainRampFrames;

// The output amplitude of a full-scale value at a linear amount, as the device applies it.
int amplitudeAt(int value, float amount) {
    int32_t hundredths = sndVolumeCurve(amount);
    if (hundredths <= -10000) return 0;
    // Dividing by 100 gives decibels and by 20 the exponent of 10, hence 2000. An amount of 0.5
    // gives -512, the factor is 10^-0.256 = 0.555, and a value of 1000 comes out as 555.
    return int(std::lround(value * std::pow(10.0, hundredths / 2000.0)));
}

// Every sample holds the same value, so a single output sample shows the gain applied, or by its
// sum how many copies are sounding.
void writeWav(const char* path, int frames, int channels, int16_t value, int rate = 44100) {
    WavShape shape;
    shape.channels = channels;
    shape.rate = rate;
    testsupport::writeFile(path, wavBytes(shape, constantPcm16(frames, channels, value)));
}

// A global, because the fade callback takes no arguments. Tests reset it before the fade they
// count; while the real worker thread runs, it is reset and polled under SoundLock.
int fadeEnds = 0;
void countFadeEnd() {
    ++fadeEnds;
}

}  // namespace

TEST(SoundCurve, FixedPointsAndClamps) {
    struct Case {
        float amount;
        int32_t hundredths;
    };
    // The curve differs from plain amplitude: half gives -5.12 dB, where a halved amplitude would
    // be -6.02 dB. Amounts outside 0 to 1 clamp to the ends. NAN fails every ordered comparison,
    // so a clamp has to treat it specially to end in silence.
    const Case cases[] = {{1.0f, 0},      {0.5f, -512}, {0.25f, -1093},  {0.1f, -1973},
                          {0.0f, -10000}, {2.0f, 0},    {-1.0f, -10000}, {NAN, -10000}};
    for (const Case& c : cases) EXPECT_EQ(sndVolumeCurve(c.amount), c.hundredths) << c.amount;
}

TEST_F(SoundFixture, PanAndFrequencyTables) {
    writeWav("a.wav", 100, 1, 1000);
    Sound* s = sndLoad("a.wav", SNDTYPE_SOUND);
    ASSERT_NE(s->buffer, nullptr);
    struct PanCase {
        float factor, pan;
        LONG expect;
    };
    // Factor times pan is clamped to -1..1, and the size of the result is the curve's loss at 1
    // minus that product. Factor 0.5 with pan 1 leaves 0.5, where the curve is -512, so the pan is
    // 512. Factor 3 with pan 1 clamps to 1 and gives the full 10000.
    const PanCase pans[] = {{1, 0, 0},        {1, 1, 10000},  {1, -1, -10000}, {1, 0.5f, 512},
                            {1, -0.5f, -512}, {0.5f, 1, 512}, {0, 1, 0},       {3, 1, 10000}};
    for (const PanCase& c : pans) {
        s->panFactor = c.factor;
        sndSetPan(s, c.pan);
        EXPECT_EQ(s->buffer->getPan(), c.expect) << c.factor << " " << c.pan;
    }
    struct FreqCase {
        float factor;
        DWORD hz;
    };
    // The factor scales the file's own 44100 Hz and the result is held within 100 to 100000. A
    // factor of 0.001 would be 44 Hz and becomes 100; a factor of 3 would be 132300 Hz and becomes
    // 100000.
    const FreqCase freqs[] = {{0.001f, 100}, {3, 100000}, {1, 44100}, {0.5f, 22050}, {-1, 100}};
    for (const FreqCase& c : freqs) {
        sndSetFrequency(s, c.factor);
        EXPECT_EQ(s->buffer->getFrequency(), c.hz) << c.factor;
    }
}

TEST_F(SoundFixture, LongDataAndMusicStreamShortEffectsAreStatic) {
    // A stereo 16-bit frame is 4 bytes, so the byte size divided by 4 is the number of frames.
    writeWav("big.wav", 2 * 1024 * 1024 / 4, 2, 1);  // 2 MB
    writeWav("mid.wav", 500 * 1024 / 4, 2, 1);       // 500 KB
    writeWav("edge.wav", 0x100000 / 4, 2, 1);        // exactly 1 MB: still static
    struct Case {
        const char* path;
        int category;
        bool streams;
        DWORD bufferBytes;
    };
    // An effect streams only above 0x100000 bytes, while music streams even at 500 KB. A static
    // buffer is as large as the data; a stream gets a ring of 0x20000 bytes, which is 32768 stereo
    // frames or about 0.74 seconds.
    const Case cases[] = {{"big.wav", SNDTYPE_SOUND, true, 0x20000},
                          {"mid.wav", SNDTYPE_MUSIC, true, 0x20000},
                          {"mid.wav", SNDTYPE_SOUND, false, 500 * 1024},
                          {"edge.wav", SNDTYPE_SOUND, false, 0x100000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.path << " " << c.category);
        Sound* s = sndLoad(c.path, c.category);
        ASSERT_NE(s->buffer, nullptr);
        EXPECT_EQ(s->reader != nullptr, c.streams);
        EXPECT_EQ(s->buffer->size(), c.bufferBytes);
        if (c.streams) {
            // Loading already fills the whole ring, before any start or worker pass.
            EXPECT_EQ(s->fed, 0x20000);
            // 44100 frames of 4 bytes make 176400 bytes a second, so 2 MB lasts about 11.89
            // seconds and 500 KB about 2.90.
            EXPECT_NEAR(sndDuration(s), c.path[0] == 'b' ? 2 * 1024 * 1024 / 176400.0 : 500 * 1024 / 176400.0,
                        1e-3);
        } else {
            // A static sound reports no duration, so 0 here does not mean that the load failed.
            EXPECT_EQ(sndDuration(s), 0.0f);
        }
        sndFree(s);
    }
}

TEST_F(SoundFixture, EffectCopiesOverlapAndAreCollectedOnceStopped) {
    writeWav("click.wav", 1000, 1, 1000);
    Sound* first = sndPlay("click.wav", SNDTYPE_SOUND);
    // Puts the first copy 300 frames ahead, so the two end at different times. After the 10 frames
    // below it has 690 left and the second 990, and rendering 1000 more finishes both.
    render(300);
    Sound* second = sndPlay("click.wav", SNDTYPE_SOUND);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_TRUE(first->flags.bAuto && second->flags.bAuto);
    std::vector<int16_t> out = render(10);
    EXPECT_EQ(out[0], 2000);  // both copies at once
    EXPECT_TRUE(sndIsPlaying(first));
    render(1000);
    EXPECT_FALSE(sndIsPlaying(first));
    EXPECT_FALSE(sndIsPlaying(second));
    // The second copy came from the first (a duplicate), which is a copy too: all go at the next play.
    Sound* third = sndPlay("click.wav", SNDTYPE_SOUND);
    // The lookup by name reaches the third copy because the two stopped ones have left the table.
    // The collection that follows must spare it, as it is still playing.
    EXPECT_EQ(sndFind("click.wav"), third);
    sndCollect();
    EXPECT_EQ(sndFind("click.wav"), third);
    render(2000);
    sndCollect();
    EXPECT_EQ(sndFind("click.wav"), nullptr);
}

TEST_F(SoundFixture, PlayOnceWaitsForThePlayingCopy) {
    writeWav("hit.wav", 1000, 1, 1000);
    Sound* lib = sndLoad("hit.wav", SNDTYPE_SOUND);  // a template that never plays itself
    // A group's copies carry their member's name, yet they play for the group.
    auto* group = new SoundGroup();
    strCopy(group->name, "hits", sizeof group->name);
    for (const char* member : {"hit1", "hit2", "hit3"}) {
        Sound* m = sndLoad("hit.wav", SNDTYPE_SOUND);
        strCopy(m->name, member, sizeof m->name);
        group->members[group->flags.members] = m;
        group->flags.members = group->flags.members + 1;
    }
    sndAddEntry(group);
    for (const char* name : {"hit.wav", "hits", "HITS"}) {
        SCOPED_TRACE(name);
        // The first call starts a copy and the next two find it still playing, so the output is
        // 1000 and not 3000. Once 1000 more frames have run the copy out, the next call is heard
        // again.
        sndPlayOnce(name);
        sndPlayOnce(name);
        sndPlayOnce(name);
        std::vector<int16_t> out = render(10);
        EXPECT_EQ(out[0], 1000);
        render(1000);
        sndPlayOnce(name);
        out = render(10);
        EXPECT_EQ(out[0], 1000);
        render(1000);
    }
    // Collecting finished copies must leave the loaded template in the table, since it is not
    // marked bAuto.
    EXPECT_EQ(sndFind("hit.wav"), lib);
}

TEST_F(SoundFixture, MutedCategorySilencesPlayingEffectsAndPlaysNothing) {
    writeWav("loop.wav", 1000, 1, 1000);
    Sound* s = sndLoad("loop.wav", SNDTYPE_SOUND);
    sndStart(s, 1);
    sndSetLevel(0.5f, SNDTYPE_SOUND);
    // The level was set before the first frame was rendered, so there is no glide to wait for and
    // sample 0 already has the new gain.
    EXPECT_EQ(render(10)[0], amplitudeAt(1000, 0.5f));
    sndSetLevel(0.0f, SNDTYPE_SOUND);
    render(kGlide);
    EXPECT_EQ(peak(render(100), 0), 0);
    // At level 0 no copy is made at all, so callers of sndPlay must expect a null result.
    EXPECT_EQ(sndPlay("loop.wav", SNDTYPE_SOUND), nullptr);
    EXPECT_EQ(sndPlay("", SNDTYPE_MUSIC), nullptr);
    EXPECT_FLOAT_EQ(sndGetLevel(SNDTYPE_SOUND), 0.0f);
    sndSetLevel(1.0f, SNDTYPE_SOUND);
    // The loop kept running while muted, so raising the level brings it back without a new start.
    // Output is interleaved stereo: index 2 * kGlide is the left sample of the first frame after
    // the glide.
    EXPECT_EQ(render(kGlide + 10)[2 * kGlide], 1000);
    sndStopCategory(SNDTYPE_MUSIC);
    EXPECT_TRUE(sndIsPlaying(s));
    sndStopCategory(SNDTYPE_SOUND);
    EXPECT_FALSE(sndIsPlaying(s));
}

// Besides a loop its owner holds (above), every other kind of effect already playing falls silent when the
// level goes to 0: a throw-away copy, a stream, and one in the middle of a fade in.
TEST_F(SoundFixture, EffectsLevelZeroSilencesEveryKindOfPlayingEffect) {
    // Each case renders five passes, 11025 frames in all, so 20000 frames keep the unlooped copy
    // playing up to the last check.
    writeWav("short.wav", 20000, 1, 1000);
    writeWav("long.wav", 600000, 1, 1000);  // past the static limit: it streams
    struct Case {
        const char* what;
        SoundEntry* (*start)();
    } cases[] = {
        {"throw-away copy", []() -> SoundEntry* { return sndPlay("short.wav", SNDTYPE_SOUND); }},
        {"stream",
         [] {
             SoundEntry* s = sndLoad("long.wav", SNDTYPE_SOUND);
             sndStart(s, 1);
             return s;
         }},
        {"fading in",
         [] {
             SoundEntry* s = sndGet("short.wav", SNDTYPE_SOUND);
             sndStart(s, 1);
             sndFade(s, 1, nullptr);
             // Ten steps of 50 thousandths bring the fade in to half volume, leaving steps still
             // to come after the level drops to 0.
             for (int i = 0; i < 10; ++i) sndWorkerPass();
             return s;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sndSetLevel(1.0f, SNDTYPE_SOUND);
        SoundEntry* s = c.start();
        ASSERT_NE(s, nullptr);
        EXPECT_GT(peak(render(kPassFrames), 0), 100);
        sndSetLevel(0.0f, SNDTYPE_SOUND);
        // The worker keeps feeding the stream and stepping the fade here. A step that set the
        // volume without the category level would make the sound audible again.
        for (int pass = 0; pass < 3; ++pass) {
            render(kPassFrames);
            sndWorkerPass();
        }
        EXPECT_EQ(peak(render(kPassFrames), 0), 0);
        // Muting changes the volume and leaves the sound running.
        EXPECT_TRUE(sndIsPlaying(s));
        sndStop(s);
    }
    sndSetLevel(1.0f, SNDTYPE_SOUND);
}

TEST_F(SoundFixture, NonLoopingStreamPlaysItsDataThenStopsByItself) {
    struct Case {
        int frames;
        int stallFrames;  // after ten passes the worker is held up this long (longer than the ring lasts)
    };
    // Shorter than the ring, long enough to wrap it several times, and a starved worker.
    const Case cases[] = {{20000, 0}, {150000, 0}, {150000, 50000}};
    // The ring holds 32768 frames: 20000 fit in it, 150000 pass through it more than four times,
    // and a stall of 50000 outlasts it.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frames << " " << c.stallFrames);
        int frames = c.frames;
        std::vector<int16_t> pcm(size_t(frames) * 2);
        // Left counts up and right is its negative, so a skipped, repeated or swapped sample shows
        // up as a wrong value.
        for (int i = 0; i < frames; ++i) {
            pcm[2 * size_t(i)] = int16_t(i % 30000);
            pcm[2 * size_t(i) + 1] = int16_t(-(i % 30000));
        }
        testsupport::writeFile("m.wav", wavBytes(WavShape{2, 44100, 16, 16}, pcm16(pcm)));
        Sound* s = sndLoad("m.wav", SNDTYPE_MUSIC);
        ASSERT_NE(s->reader, nullptr);
        sndStart(s, 0);
        std::vector<int16_t> heard;
        int passes = 0;
        size_t stallFrom = 0, stallTo = 0;
        // 200 passes are 441000 frames, well beyond the longest case, so a stream that fails to
        // stop ends in a failed check and not in an endless loop.
        while (sndIsPlaying(s) && passes < 200) {
            int n = kPassFrames;
            // Ten passes have played 22050 frames, or 44100 samples. The stall then covers samples
            // 44100 to 144100, and the comparisons below leave that span out.
            if (passes == 10 && c.stallFrames) {
                n = c.stallFrames;
                stallFrom = heard.size();
                stallTo = stallFrom + 2 * size_t(n);
            }
            std::vector<int16_t> out = render(n);
            heard.insert(heard.end(), out.begin(), out.end());
            sndWorkerPass();
            ++passes;
        }
        EXPECT_FALSE(sndIsPlaying(s));
        ASSERT_GE(heard.size(), pcm.size());
        // Everything in order and on time (the stall replays old data, then what it missed is
        // skipped), then silence, and it stopped within a pass of its end.
        EXPECT_TRUE(std::equal(pcm.begin(), pcm.begin() + long(stallFrom), heard.begin()));
        // Playback picks up where the track would have been without the stall: sample 144100 of
        // the output is sample 144100 of the file. With no stall both marks are 0, so this
        // comparison covers the whole track.
        EXPECT_TRUE(std::equal(pcm.begin() + long(stallTo), pcm.end(), heard.begin() + long(stallTo)));
        EXPECT_TRUE(
            std::all_of(heard.begin() + long(pcm.size()), heard.end(), [](int16_t v) { return v == 0; }));
        EXPECT_LT(heard.size() - pcm.size(), size_t(2 * kPassFrames * 2));
        EXPECT_EQ(s->flags.bQuant, 0u);
        sndFree(s);
    }
}

TEST_F(SoundFixture, StoppedStreamStartsAgainFromTheBeginning) {
    std::vector<int16_t> pcm(300000);
    // Values run from 1 to 1000 and skip 0, so silence cannot pass for data and the first samples
    // identify the start of the file.
    for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = int16_t(i % 1000 + 1);
    testsupport::writeFile("long.wav", wavBytes(WavShape{1, 44100, 16, 16}, pcm16(pcm)));
    Sound* s = sndLoad("long.wav", SNDTYPE_MUSIC);
    sndStart(s, 1);
    for (int i = 0; i < 30; ++i) {
        render(kPassFrames);
        sndWorkerPass();
    }
    sndStop(s);
    EXPECT_EQ(peak(render(100), 0), 0);
    // The ring holds data from the middle of the file by now, so a restart has to rewind the
    // reader and refill the ring before anything is heard.
    sndStart(s, 1);
    std::vector<int16_t> out = render(5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(out[2 * size_t(i)], pcm[size_t(i)]);
}

TEST_F(SoundFixture, FadesStepEveryFiftyMillisecondsOverOneSecond) {
    writeWav("tone.wav", 4410, 1, 16000);
    Sound* s = sndLoad("tone.wav", SNDTYPE_SOUND);
    sndSetVolume(s, 0.8f);
    sndStart(s, 1);
    fadeEnds = 0;
    sndFade(s, 2, countFadeEnd);
    for (int step = 0; step < 20; ++step) {
        // The volume in thousandths: full during the first pass, 950 after one worker pass and 50
        // after nineteen. The twentieth pass ends the fade.
        int p = step == 0 ? 1000 : 1000 - 50 * step;
        // The last frame of the pass is compared because a volume step glides in at the start of
        // the pass.
        EXPECT_EQ(render(kPassFrames)[2 * (kPassFrames - 1)], amplitudeAt(16000, 0.8f * p / 1000.0f)) << step;
        sndWorkerPass();
    }
    EXPECT_EQ(fadeEnds, 1);
    EXPECT_FALSE(sndIsPlaying(s));
    EXPECT_EQ(s->flags.bQuant, 0u);
    EXPECT_EQ(s->buffer->getVolume(), sndVolumeCurve(0.8f));  // back to its own volume for the next start
    // A finished fade must not report its end a second time.
    sndWorkerPass();
    EXPECT_EQ(fadeEnds, 1);

    // A fade in set up before the start makes the sound begin at silence; the first pass is
    // expected at 0.
    sndFade(s, 1, nullptr);
    sndStart(s, 1);
    // One round more than the fade out, because the sound goes on at full volume after the
    // twentieth step and that is checked too.
    for (int step = 0; step < 21; ++step) {
        int p = step == 0 ? 0 : (step == 20 ? 1000 : 50 * step);
        EXPECT_EQ(render(kPassFrames)[2 * (kPassFrames - 1)], amplitudeAt(16000, 0.8f * p / 1000.0f)) << step;
        sndWorkerPass();
    }
    EXPECT_TRUE(sndIsPlaying(s));
}

TEST_F(SoundFixture, DumpListsEveryUsedSlot) {
    writeWav("a.wav", 100, 1, 1);
    sndLoad("a.wav", SNDTYPE_SOUND);
    // A file that does not exist still takes a slot. Freeing it leaves slot 1 empty, and the next
    // load goes there, ahead of third.wav in slot 2.
    Sound* b = sndLoad("missing.ogg", SNDTYPE_MUSIC);
    sndLoad("third.wav", SNDTYPE_OTHER);
    sndFree(b);
    b = sndLoad("a.wav", SNDTYPE_MUSIC);
    b->flags.bAuto = 1;
    sndStart(b, 1);
    logClose();
    sndDBGOut();
    // Closes the log so that its text is in the file before it is read back.
    logClose();
    std::string log = testsupport::readFile("gerr.log");
    size_t start = log.find("--------------- sndDBGOut() - START -------------\n");
    ASSERT_NE(start, std::string::npos);
    // The comparison runs to the end of the log, so the dump must be the last thing written. The
    // SNDTYPE_OTHER entry has no sndMode line.
    EXPECT_EQ(log.substr(start),
              "--------------- sndDBGOut() - START -------------\n"
              "SoundLib[0]\nname=a.wav\nsndMode=SNDTYPE_SOUND\nbQuant=0\nbAuto=0\nIsPlay=0\n"
              "SoundLib[1]\nname=a.wav\nsndMode=SNDTYPE_MUSIC\nbQuant=1\nbAuto=1\nIsPlay=1\n"
              "SoundLib[2]\nname=third.wav\nbQuant=0\nbAuto=0\nIsPlay=0\n"
              "--------------- sndDBGOut() - FINISH -------------\n");
}

TEST(SoundWithoutDevice, EveryCallIsHarmless) {
    testsupport::ScratchDir dir;
    plat::audioUseOffline(false);
    const char* old = std::getenv("SDL_AUDIODRIVER");
    // A copy, because the pointer from getenv may no longer be valid after setenv. The variable is
    // put back right after sndInit, as other tests in this process open SDL audio too.
    std::string saved = old ? old : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_FALSE(sndInit(nullptr));
    if (old) {
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    } else {
        unsetenv("SDL_AUDIODRIVER");
    }
    EXPECT_FALSE(sndAvailable());
    writeWav("a.wav", 100, 1, 1);
    Sound* s = sndLoad("a.wav", SNDTYPE_SOUND);
    EXPECT_EQ(s->buffer, nullptr);
    // Without a device sndPlay still returns an entry, one with nothing playing. The calls below
    // must all cope with its missing buffer.
    Sound* p = sndPlay("a.wav", SNDTYPE_SOUND);
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(sndIsPlaying(p));
    sndSetPan(p, 1);
    sndSetFrequency(p, 2);
    sndSetParams(p, 0.5f, 0.5f);
    sndFade(p, 2, nullptr);
    sndWorkerPass();
    sndSetLevel(0.3f, SNDTYPE_MUSIC);
    EXPECT_EQ(sndDuration(p), 0.0f);
    sndCollect();
    // Collecting leaves the loaded entry in place; sndDone then empties the table even though
    // sndInit had failed.
    EXPECT_EQ(sndFind("a.wav"), s);
    sndStop(nullptr);
    sndFree(nullptr);
    EXPECT_STREQ(sndName(nullptr), "");
    sndDone();
    EXPECT_EQ(sndFind("a.wav"), nullptr);
}

TEST(SoundWorkerThread, FeedsAndFadesOnItsOwnAndEndsCleanly) {
    testsupport::ScratchDir dir;
    plat::audioUseOffline(true);
    ASSERT_TRUE(sndInit(nullptr));
    writeOgg("m.ogg", 2, 44100, 44100);
    Sound* s = sndLoad("m.ogg", SNDTYPE_MUSIC);
    ASSERT_NE(s->reader, nullptr);
    {
        // Holding the lock across the reset, the start and the fade keeps the worker from running
        // between them. The block ends before the loop, so the worker can get the lock again.
        SoundLock lock;
        fadeEnds = 0;
        sndStart(s, 1);
        sndFade(s, 2, countFadeEnd);
    }
    std::vector<int16_t> out(2 * 4410);
    // Each round renders 100 ms of sound and sleeps 10 ms, giving the worker at least 5 seconds of
    // real time to finish a fade of one second.
    for (int i = 0; i < 500; ++i) {
        plat::audioRenderOffline(out.data(), 4410);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // Taken after the sleep and released at the end of the round, so the worker is not shut
        // out while this thread waits.
        SoundLock lock;
        if (fadeEnds) break;
    }
    EXPECT_EQ(fadeEnds, 1);
    EXPECT_FALSE(sndIsPlaying(s));
    sndDone();
    plat::audioUseOffline(false);
}

TEST(SoundThroughSdl, TheOutputCallbackPlaysBuffers) {
    // ctest runs with SDL's dummy audio driver, which still calls the mixer in real time.
    testsupport::ScratchDir dir;
    plat::audioUseOffline(false);
    if (!sndInit(nullptr)) GTEST_SKIP() << "no SDL audio driver here";
    writeWav("loop.wav", 44100, 2, 100);
    Sound* s = sndLoad("loop.wav", SNDTYPE_SOUND);
    sndStart(s, 1);
    DWORD cursor = 0;
    // Polls for up to about 3 seconds until the play cursor moves, which shows that the output
    // callback is consuming the buffer.
    for (int i = 0; i < 300 && cursor == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        s->buffer->getCurrentPosition(&cursor, nullptr);
    }
    EXPECT_GT(cursor, 0u);
    sndDone();
}
