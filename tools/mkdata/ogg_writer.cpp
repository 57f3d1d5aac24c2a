/*
 * Encodes interleaved stereo floats into an Ogg Vorbis file at a variable bitrate. Samples go to
 * the Vorbis analyser in chunks, finished blocks come back as packets, the packets are gathered
 * into Ogg pages and the pages are written out. Three header packets must come before the audio.
 */
#include "ogg_writer.h"

#include <vorbis/vorbisenc.h>

#include <cstdio>

#include "wav_writer.h"

namespace {

// With flush set, part-filled pages go out too; otherwise packets wait until libogg has enough for
// a page.
void writePages(ogg_stream_state& os, FILE* f, bool flush) {
    ogg_page page;
    while (flush ? ogg_stream_flush(&os, &page) : ogg_stream_pageout(&os, &page)) {
        std::fwrite(page.header, 1, size_t(page.header_len), f);
        std::fwrite(page.body, 1, size_t(page.body_len), f);
    }
}

}  // namespace

bool writeOgg(const std::string& path, const std::vector<float>& stereo, float quality) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, 2, kSampleRate, quality) != 0) {
        vorbis_info_clear(&vi);
        std::fclose(f);
        return false;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "TITLE", path.substr(path.find_last_of('/') + 1).c_str());
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 0x5350494E);

    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&vd, &vc, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &headerComment);
    ogg_stream_packetin(&os, &headerCode);
    // Flushing here makes the audio start on a page of its own, as Vorbis in Ogg requires.
    writePages(os, f, true);

    const size_t frames = stereo.size() / 2;
    const size_t chunk = 4096;
    for (size_t pos = 0;; pos += chunk) {
        // 10000 frames go in as 4096, 4096, 1808 and then 0; that last empty round lets the
        // encoder release its remaining blocks before the loop ends.
        size_t n = pos < frames ? std::min(chunk, frames - pos) : 0;
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&vd, int(n));
            for (size_t i = 0; i < n; ++i) {
                buffer[0][i] = stereo[(pos + i) * 2];
                buffer[1][i] = stereo[(pos + i) * 2 + 1];
            }
        }
        vorbis_analysis_wrote(&vd, int(n));  // 0 marks the end of the stream
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet)) {
                ogg_stream_packetin(&os, &packet);
                writePages(os, f, false);
            }
        }
        if (n == 0) break;
    }
    writePages(os, f, true);
    ogg_stream_clear(&os);
    // Block and analysis state go before the vorbis_info they were set up from.
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return std::fclose(f) == 0;
}
