/*
 * Makes sound files for the tests and runs the sound system without a real output device. WAV
 * files are put together byte by byte in memory, so tests can bend their shape, while Ogg files go
 * through the libvorbis encoder straight to disk. The fixture sets up a scratch directory, offline
 * output and a sound system without its worker thread, so a test decides itself when frames are
 * rendered.
 */
#include "sound/sound_fixtures.h"

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/audio.h"
#include "sound/sound.h"

namespace soundtest {

namespace {
// Writes the low byte first, as RIFF requires, whatever the host's byte order: 44100 = 0xAC44
// gives 44 AC 00 00.
void put32(std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(char((v >> (8 * i)) & 0xFF));
}
void put16(std::string& s, uint32_t v) {
    for (int i = 0; i < 2; ++i) s.push_back(char((v >> (8 * i)) & 0xFF));
}
}  // namespace

// A fmtSize above 16 lengthens the format chunk with zeros; a smaller one changes nothing, as the
// six fields already take 16 bytes.
std::string wavBytes(const WavShape& shape, const std::string& pcm) {
    int block = shape.channels * shape.bits / 8;
    std::string fmt;
    put16(fmt, 1);
    put16(fmt, uint32_t(shape.channels));
    put32(fmt, uint32_t(shape.rate));
    put32(fmt, uint32_t(shape.rate * block));
    put16(fmt, uint32_t(block));
    put16(fmt, uint32_t(shape.bits));
    while (int(fmt.size()) < shape.fmtSize) fmt.push_back(0);
    std::string body = "WAVE";
    body += "fmt ";
    put32(body, uint32_t(fmt.size()));
    body += fmt;
    body += "data";
    put32(body, uint32_t(pcm.size()));
    body += pcm;
    // Chunks start at even offsets. The pad byte counts in the RIFF size below but not in the data
    // size above.
    if (pcm.size() & 1) body.push_back(0);
    std::string file = "RIFF";
    put32(file, uint32_t(body.size()));
    return file + body;
}

std::string pcm16(const std::vector<int16_t>& samples) {
    std::string s;
    for (int16_t v : samples) put16(s, uint16_t(v));
    return s;
}

std::string constantPcm16(int frames, int channels, int16_t value) {
    return pcm16(std::vector<int16_t>(size_t(frames) * size_t(channels), value));
}

void writeOgg(const std::string& path, int channels, int rate, int frames) {
    vorbis_info vi;
    vorbis_info_init(&vi);
    ASSERT_EQ(vorbis_encode_init_vbr(&vi, channels, rate, 0.4f), 0);
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 1234);
    ogg_packet header, comment, code;
    vorbis_analysis_headerout(&vd, &vc, &header, &comment, &code);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comment);
    ogg_stream_packetin(&os, &code);
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    ogg_page page;
    // Flushing closes the page after the three headers, since Vorbis in Ogg wants audio to start
    // on a new page.
    while (ogg_stream_flush(&os, &page)) {
        fwrite(page.header, 1, size_t(page.header_len), f);
        fwrite(page.body, 1, size_t(page.body_len), f);
    }
    int done = 0;
    bool eos = false;
    uint32_t noise = 1;
    while (!eos) {
        // 5000 frames go in as four lots of 1024 and one of 904; then n is 0 and the zero-length
        // write tells the encoder that the stream ends. With frames 0 that happens at once, which
        // gives an empty stream.
        int n = frames - done < 1024 ? frames - done : 1024;
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&vd, n);
            for (int i = 0; i < n; ++i)
                for (int c = 0; c < channels; ++c) {
                    // A tone with some noise, so the stream spreads over many pages.
                    noise = noise * 1664525u + 1013904223u;
                    // The top 24 bits give 0 to 2^24 - 1, moved to -1 up to just below 1, so tone
                    // and hiss together stay within 0.3 of full scale.
                    float hiss = float(int32_t(noise >> 8) - (1 << 23)) / float(1 << 23);
                    buffer[c][i] =
                        0.25f * float(std::sin(2.0 * M_PI * 440.0 * (done + i) / rate)) + 0.05f * hiss;
                }
            vorbis_analysis_wrote(&vd, n);
            done += n;
        } else {
            vorbis_analysis_wrote(&vd, 0);
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet)) {
                ogg_stream_packetin(&os, &packet);
                while (!eos && ogg_stream_pageout(&os, &page)) {
                    fwrite(page.header, 1, size_t(page.header_len), f);
                    fwrite(page.body, 1, size_t(page.body_len), f);
                    if (ogg_page_eos(&page)) eos = true;
                }
            }
        }
    }
    std::fclose(f);
    ogg_stream_clear(&os);
    // libvorbis wants the block cleared before the state it was made from, and the info last.
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
}

// The output mode and the worker setting have to be in place before sndInit starts the sound
// system.
void SoundFixture::SetUp() {
    dir_ = std::make_unique<testsupport::ScratchDir>();
    plat::audioUseOffline(true);
    sndRunWorkerThread(false);
    ASSERT_TRUE(sndInit(nullptr));
}

// The sound system shuts down while the output is still offline; only then are both settings put
// back and the directory dropped.
void SoundFixture::TearDown() {
    sndDone();
    sndRunWorkerThread(true);
    plat::audioUseOffline(false);
    dir_.reset();
}

std::vector<int16_t> SoundFixture::render(int frames) {
    std::vector<int16_t> out(size_t(frames) * 2);
    plat::audioRenderOffline(out.data(), frames);
    return out;
}

int SoundFixture::peak(const std::vector<int16_t>& out, int channel) {
    int best = 0;
    for (size_t i = size_t(channel); i < out.size(); i += 2) best = std::max(best, std::abs(int(out[i])));
    return best;
}

}  // namespace soundtest
