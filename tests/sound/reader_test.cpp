// Sound file readers: choosing by extension, the WAV chunk walker, and vorbisfile decoding.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "sound/reader.h"
#include "sound/sound_fixtures.h"

using namespace soundtest;

// Only the last extension counts, and it needs its dot: "a.wav.bak" and a bare "wav" get no
// reader, while ".ogg" alone is enough. A missing name gives null as well.
TEST(ReaderChoice, ByExtensionIgnoringCase) {
    struct Case {
        const char* name;
        const char* kind;  // "wav", "ogg" or null
    };
    const Case cases[] = {
        {"MUSIC.OGG", "ogg"}, {"x.Wav", "wav"},   {"a.wav.bak", nullptr}, {"data/snd/click.wav", "wav"},
        {"ab", nullptr},      {"noext", nullptr}, {".ogg", "ogg"},        {"wav", nullptr}};
    for (const Case& c : cases) {
        std::unique_ptr<SoundReader> r(sndCreateReader(c.name));
        SCOPED_TRACE(c.name);
        if (!c.kind) {
            EXPECT_EQ(r, nullptr);
        } else if (std::string(c.kind) == "wav") {
            EXPECT_NE(dynamic_cast<WavReader*>(r.get()), nullptr);
        } else {
            EXPECT_NE(dynamic_cast<OggReader*>(r.get()), nullptr);
        }
    }
    EXPECT_EQ(sndCreateReader(nullptr), nullptr);
}

// The two bytes beyond the plain 16 are the extension size that a longer format chunk carries,
// here 0. Three stereo frames of 4 bytes make dataSize 12.
TEST(WavReaderTest, EighteenByteFormatChunkReadsItsFirstSixteenBytes) {
    testsupport::ScratchDir dir;
    WavShape shape;
    shape.channels = 2;
    shape.rate = 22050;
    shape.fmtSize = 18;
    std::string pcm = pcm16({1, -1, 2, -2, 300, -300});
    testsupport::writeFile("a.wav", wavBytes(shape, pcm));
    WavReader r;
    ASSERT_EQ(r.open("a.wav"), 0);
    EXPECT_EQ(r.format.formatTag, 1);
    EXPECT_EQ(r.format.channels, 2);
    EXPECT_EQ(r.format.samplesPerSec, 22050u);
    EXPECT_EQ(r.format.avgBytesPerSec, 22050u * 4);
    EXPECT_EQ(r.format.blockAlign, 4);
    EXPECT_EQ(r.format.bitsPerSample, 16);
    EXPECT_EQ(r.format.extraSize, 0);
    EXPECT_EQ(r.dataSize, 12);

    // Reads stop at the end of the data (loop or not) and fill nothing; rewind starts over.
    char buf[32];
    std::memset(buf, 0x55, sizeof buf);
    EXPECT_EQ(r.read(buf, 8, true), 8);
    // The marker is laid again so that the byte behind the 4 remaining ones shows whether this
    // short read touched it.
    std::memset(buf, 0x55, sizeof buf);
    EXPECT_EQ(r.read(buf, 32, true), 4);
    EXPECT_EQ(std::string(buf, 4), pcm.substr(8, 4));
    EXPECT_EQ(buf[4], 0x55);
    EXPECT_EQ(r.read(buf, 32, false), 0);
    r.rewind();
    EXPECT_EQ(r.position, 0);
    EXPECT_EQ(r.read(buf, 32, false), 12);
    EXPECT_EQ(std::string(buf, 12), pcm);
}

TEST(WavReaderTest, SkipsUnknownChunksAndFindsDataBeforeFormat) {
    testsupport::ScratchDir dir;
    // LIST chunk of odd size (padded), then data, then fmt.
    std::string fmt = wavBytes(WavShape{}, "").substr(12, 24);
    std::string body = "WAVE";
    // The length is passed because the literal holds zero bytes. The size 3 does not count the pad
    // byte, so a walker that fails to round up to even would look for the next chunk one byte
    // early.
    body += std::string("LIST\x03\0\0\0abc\0", 12);
    body += std::string("data\x04\0\0\0", 8) + pcm16({7, 8});
    body += fmt;
    std::string file = "RIFF" + std::string("\0\0\0\0", 4) + body;
    // The RIFF size leaves out the 8 bytes of tag and size in front of body. The field is
    // little-endian, and memcpy copies the host's byte order, so the host must be little-endian
    // too.
    uint32_t size = uint32_t(body.size());
    std::memcpy(&file[4], &size, 4);
    testsupport::writeFile("b.wav", file);
    WavReader r;
    ASSERT_EQ(r.open("b.wav"), 0);
    EXPECT_EQ(r.dataSize, 4);
    int16_t s[2];
    EXPECT_EQ(r.read(s, 4, false), 4);
    EXPECT_EQ(s[1], 8);
}

TEST(WavReaderTest, BrokenFilesFailToOpen) {
    testsupport::ScratchDir dir;
    std::string good = wavBytes(WavShape{}, constantPcm16(100, 1, 5));
    // The RIFF header takes 12 bytes and the format chunk 8 + 16, so the data chunk starts at byte
    // 36. By the same count the low byte of the format chunk's size is at 16 and the format tag at
    // 20.
    std::string noData = wavBytes(WavShape{}, "").substr(0, 12 + 24);
    std::string noFmt = good.substr(0, 12) + good.substr(36);
    std::string adpcm = good;
    adpcm[20] = 2;  // format tag
    std::string shortFmt = good;
    shortFmt[16] = 12;  // "fmt " claims 12 bytes
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"truncated header", good.substr(0, 20)},
        {"junk", std::string(200, 'x')},
        {"empty", ""},
        {"no data chunk", noData},
        {"no fmt chunk", noFmt},
        {"not PCM", adpcm},
        {"short fmt chunk", shortFmt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::writeFile("bad.wav", c.bytes);
        WavReader r;
        EXPECT_NE(r.open("bad.wav"), 0);
        char buf[16];
        // After a failed open, read must still be callable and deliver no bytes.
        EXPECT_EQ(r.read(buf, 16, false), 0);
    }
    WavReader missing;
    // A missing file has a code of its own, 1; for the broken ones above it is enough that the
    // result is not 0.
    EXPECT_EQ(missing.open("missing.wav"), 1);
}

TEST(WavReaderTest, DataChunkLongerThanTheFileReadsTheBytesPresent) {
    testsupport::ScratchDir dir;
    std::string pcm = constantPcm16(100, 1, 5);
    std::string good = wavBytes(WavShape{}, pcm);
    std::string endless = good;
    // The data size field sits at 40, after 12 + 24 bytes and the 4 of its tag. All ones claims
    // about 4 GB, and would be -1 as a signed number.
    std::memset(&endless[40], 0xFF, 4);  // a writer that never came back to set the size
    struct Case {
        const char* what;
        std::string bytes;
        int32_t dataSize;
    };
    // The 100 mono frames are 200 bytes. Cutting 50 leaves 150; cutting 51 leaves 149, which is
    // rounded down to whole 2-byte frames, 148.
    const Case cases[] = {
        {"cut by 50 bytes", good.substr(0, good.size() - 50), 150},
        {"cut inside a frame", good.substr(0, good.size() - 51), 148},
        {"size never set", endless, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::writeFile("cut.wav", c.bytes);
        WavReader r;
        ASSERT_EQ(r.open("cut.wav"), 0);
        EXPECT_EQ(r.dataSize, c.dataSize);
        std::string got(400, '\x55');
        EXPECT_EQ(r.read(&got[0], 400, false), c.dataSize);
        EXPECT_EQ(got.substr(0, size_t(c.dataSize)), pcm.substr(0, size_t(c.dataSize)));
    }
}

TEST(OggReaderTest, MonoFormatAndLoopingAcrossTheEnd) {
    testsupport::ScratchDir dir;
    const int frames = 20000;
    writeOgg("m.ogg", 1, 22050, frames);
    OggReader r;
    ASSERT_EQ(r.open("m.ogg"), 0);
    EXPECT_EQ(r.format.channels, 1);
    EXPECT_EQ(r.format.samplesPerSec, 22050u);
    EXPECT_EQ(r.format.blockAlign, 2);
    EXPECT_EQ(r.format.avgBytesPerSec, 44100u);
    EXPECT_EQ(r.format.bitsPerSample, 16);
    ASSERT_EQ(r.dataSize, frames * 2);

    // The whole stream once, for comparing.
    std::vector<uint8_t> whole(size_t(r.dataSize));
    ASSERT_EQ(r.read(whole.data(), r.dataSize, false), r.dataSize);

    // 10000 bytes left, 65536 asked with loop: the end, then the start again (twice over).
    r.rewind();
    std::vector<uint8_t> skip(size_t(r.dataSize - 10000));
    ASSERT_EQ(r.read(skip.data(), int32_t(skip.size()), false), int32_t(skip.size()));
    // The 10000 bytes left and one full pass of 40000 do not fill the request, so the last 15536
    // come from yet another start. A looping read delivers all it was asked for.
    std::vector<uint8_t> buf(65536);
    EXPECT_EQ(r.read(buf.data(), 65536, true), 65536);
    EXPECT_TRUE(std::equal(buf.begin(), buf.begin() + 10000, whole.end() - 10000));
    EXPECT_TRUE(std::equal(buf.begin() + 10000, buf.begin() + 10000 + r.dataSize, whole.begin()));

    // Without loop: 10000 bytes and zeros behind them.
    r.rewind();
    ASSERT_EQ(r.read(skip.data(), int32_t(skip.size()), false), int32_t(skip.size()));
    // Non-zero filler proves that read itself writes the zeros. The return value counts only the
    // sound and not the padding; WavReader, by contrast, leaves the rest of the buffer alone.
    std::fill(buf.begin(), buf.end(), 0x77);
    EXPECT_EQ(r.read(buf.data(), 65536, false), 10000);
    EXPECT_TRUE(std::equal(buf.begin(), buf.begin() + 10000, whole.end() - 10000));
    EXPECT_TRUE(std::all_of(buf.begin() + 10000, buf.end(), [](uint8_t b) { return b == 0; }));
}

TEST(OggReaderTest, StereoFormat) {
    testsupport::ScratchDir dir;
    writeOgg("s.ogg", 2, 44100, 5000);
    OggReader r;
    ASSERT_EQ(r.open("s.ogg"), 0);
    EXPECT_EQ(r.format.blockAlign, 4);
    EXPECT_EQ(r.format.avgBytesPerSec, 176400u);
    EXPECT_EQ(r.dataSize, 5000 * 4);
}

// One reader is opened again and again here, so each open must replace the state left by the one
// before, a failed one included.
TEST(OggReaderTest, BrokenFiles) {
    testsupport::ScratchDir dir;
    OggReader r;
    EXPECT_EQ(r.open("missing.ogg"), 1);
    testsupport::writeFile("junk.ogg", std::string(5000, 'j'));
    EXPECT_EQ(r.open("junk.ogg"), 2);
    char buf[64];
    std::memset(buf, 1, sizeof buf);
    // Even with loop set, a reader whose open failed returns 0 and clears the buffer.
    EXPECT_EQ(r.read(buf, 64, true), 0);
    EXPECT_EQ(buf[10], 0);

    // A file cut short, and one damaged in the middle: the data ends where the decoder gives up, and a
    // looping read still comes back to the start and never hangs.
    writeOgg("full.ogg", 1, 22050, 60000);
    std::string bytes = testsupport::readFile("full.ogg");
    std::string damaged = bytes;
    // XOR with a non-zero value changes each of the four bytes whatever it held, so the damage is
    // certain.
    for (size_t i = damaged.size() * 6 / 10; i < damaged.size() * 6 / 10 + 4; ++i) damaged[i] ^= 0x5A;
    testsupport::writeFile("cut.ogg", bytes.substr(0, bytes.size() / 2));
    testsupport::writeFile("damaged.ogg", damaged);
    for (const char* name : {"cut.ogg", "damaged.ogg"}) {
        SCOPED_TRACE(name);
        // vorbisfile may refuse a file whose end is missing; that is a clean outcome too.
        if (r.open(name) != 0) {
            EXPECT_STREQ(name, "cut.ogg");
            continue;
        }
        // 400000 bytes are more than three times the 120000 of the undamaged stream, so the
        // looping read has to get past the early end several times.
        std::vector<uint8_t> out(400000);
        EXPECT_EQ(r.read(out.data(), int32_t(out.size()), true), int32_t(out.size()));
        EXPECT_LT(r.dataSize, 60000 * 2);
        r.rewind();
        int32_t got = r.read(out.data(), int32_t(out.size()), false);
        EXPECT_GT(got, 0);
        EXPECT_LT(got, 60000 * 2);
        EXPECT_TRUE(std::all_of(out.begin() + got, out.end(), [](uint8_t b) { return b == 0; }));
    }
}

// With no data, going back to the start never makes progress, so a looping read has to give up: it
// returns 0 and zeroes the buffer instead of spinning.
TEST(OggReaderTest, EmptyStreamLoopsIntoSilence) {
    testsupport::ScratchDir dir;
    writeOgg("empty.ogg", 1, 22050, 0);
    OggReader r;
    ASSERT_EQ(r.open("empty.ogg"), 0);
    EXPECT_EQ(r.dataSize, 0);
    std::vector<uint8_t> out(4096, 9);
    EXPECT_EQ(r.read(out.data(), 4096, true), 0);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](uint8_t b) { return b == 0; }));
}
