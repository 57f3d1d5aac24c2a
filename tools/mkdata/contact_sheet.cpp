/*
 * Turns a finished data pack into material a person can look through and listen to. The image side
 * walks the manifest, loads each readable picture into a cairo surface, lays the cells out in
 * rows, and only then creates the sheet, because its height depends on the layout. The sound side
 * walks the same manifest, writes a playlist, and joins the effects into one WAV before asking for
 * a mix report. Both report failure through their return value, though an image whose header can't
 * be read is left out without failing the sheet.
 */
#include "contact_sheet.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <vector>

#include "mix_report.h"
#include "palette.h"
#include "wav_writer.h"

namespace {

// Reads back the 32-bit TGAs mkdata wrote (top-down, BGRA).
bool readOwnTga(const std::string& path, int& w, int& h, std::vector<uint8_t>& bgra) {
    // Expects pixels straight after the 18-byte header, with no ID field or colour map between.
    // Returns false for a short file or a depth other than 32 bits; w and h may already be set by
    // then.
    std::ifstream in(path, std::ios::binary);
    uint8_t hdr[18];
    if (!in.read(reinterpret_cast<char*>(hdr), 18)) return false;
    // Sizes are stored low byte first: bytes 44 and 1 give 44 + 256 = 300.
    w = hdr[12] | hdr[13] << 8;
    h = hdr[14] | hdr[15] << 8;
    if (hdr[16] != 32) return false;
    bgra.resize(size_t(w) * h * 4);
    return bool(in.read(reinterpret_cast<char*>(bgra.data()), std::streamsize(bgra.size())));
}

// The sheet shows each image over a checker of water tones so alpha and glows are visible.
void checker(cairo_t* cr, double x, double y, double w, double h) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    // The clip cuts the last tiles, which would otherwise stick out wherever w or h isn't a
    // multiple of 8.
    cairo_clip(cr);
    for (int j = 0; j * 8 < h; ++j)
        for (int i = 0; i * 8 < w; ++i) {
            setColour(cr, ((i + j) & 1) ? pal::waterTop : pal::waterMid);
            cairo_rectangle(cr, x + i * 8, y + j * 8, 8, 8);
            cairo_fill(cr);
        }
    cairo_restore(cr);
}

}  // namespace

bool drawContactSheet(const Pack& pack, const std::string& pngPath) {
    // A cell owns its surface from loading until the drawing loop destroys it. cw and ch are the
    // space taken on the sheet, with the label's strip included in ch.
    struct Cell {
        const ManifestEntry* e;
        cairo_surface_t* img;
        int fw, fh, shown;
        double scale, cw, ch;
    };
    std::vector<Cell> cells;
    const double maxCell = 420;
    for (const auto& e : pack.manifest()) {
        if (e.kind == ManifestEntry::Sound || e.kind == ManifestEntry::Music) continue;
        std::string file = pack.fileName(e.path);
        cairo_surface_t* surf = nullptr;
        // A picture at data/gfx/reef.jpg is looked up as data/gfx/_reef.tga.
        if (e.kind == ManifestEntry::Jpeg) {
            // The JPEG's colour is shown through its alpha image; rebuild from the TGA alpha only.
            file = pack.fileName(e.path.substr(0, e.path.find_last_of('/') + 1) + "_" +
                                 e.path.substr(e.path.find_last_of('/') + 1,
                                               e.path.find_last_of('.') - e.path.find_last_of('/') - 1) +
                                 ".tga");
        }
        int w = 0, h = 0;
        std::vector<uint8_t> px;
        std::ifstream probe(file, std::ios::binary);
        uint8_t hdr[18];
        if (!probe.read(reinterpret_cast<char*>(hdr), 18)) continue;
        w = hdr[12] | hdr[13] << 8;
        h = hdr[14] | hdr[15] << 8;
        surf = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        unsigned char* data = cairo_image_surface_get_data(surf);
        int stride = cairo_image_surface_get_stride(surf);
        if (hdr[16] == 32 && readOwnTga(file, w, h, px)) {
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const uint8_t* p = &px[(size_t(y) * w + x) * 4];
                    uint32_t a = e.additive ? 255 : p[3];
                    // Cairo's ARGB32 wants colour already multiplied by alpha: 200 at alpha 128 is
                    // stored as 100. Additive images use 255 here, so their colour stays at full
                    // strength.
                    auto pm = [a](uint8_t c) { return uint32_t(c * a / 255); };
                    if (e.additive && p[3] == 0) a = 0;
                    reinterpret_cast<uint32_t*>(data + y * stride)[x] =
                        a << 24 | pm(p[2]) << 16 | pm(p[1]) << 8 | pm(p[0]);
                }
        } else {
            // Grey alpha image (JPEG's companion): show its shape in light cyan.
            std::vector<uint8_t> g(size_t(w) * h);
            // The probe stream already stands past the header, so this read starts at the first
            // pixel.
            probe.read(reinterpret_cast<char*>(g.data()), std::streamsize(g.size()));
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    uint32_t a = g[size_t(y) * w + x];
                    reinterpret_cast<uint32_t*>(data + y * stride)[x] =
                        a << 24 | (a * 0xbf / 255) << 16 | (a * 0xf6 / 255) << 8 | a;
                }
        }
        // Cairo has to be told that the pixels were written behind its back before the surface is
        // used as a source.
        cairo_surface_mark_dirty(surf);
        int fh = h / std::max(1, e.frames);
        // Frames are stacked down the image but shown side by side: a 96-wide strip of 8 shows
        // int(420 / 96) = 4. At least one fits, however wide the image.
        int shown = std::min(e.frames, std::max(1, int(maxCell / std::max(1, w))));
        if (e.kind == ManifestEntry::Font) {
            fh = h;
            shown = 1;
        }
        double scale = (w <= 40 && fh <= 40) ? 2.0 : 1.0;
        // The width limit comes first, then the height limit: one 1024 by 512 image drops to 0.82,
        // and as it would still be 420 high, to 300 / 512 = 0.59.
        if (w * shown * scale > maxCell * 2) scale = maxCell * 2 / (w * shown);
        if (fh * scale > 300) scale = std::min(scale, 300.0 / fh);
        cells.push_back({&e, surf, w, fh, shown, scale, std::max(120.0, w * shown * scale + (shown - 1) * 2),
                         fh * scale + 18});
    }
    const double sheetW = 1800, margin = 10;
    double x = margin, y = margin + 30, rowH = 0;
    std::vector<std::pair<double, double>> pos;
    const std::string* group = nullptr;
    for (auto& c : cells) {
        // Each group starts a row of its own, so what belongs together (the four bosses) sits side by side.
        const bool newGroup = group && *group != c.e->group;
        group = &c.e->group;
        // An empty row never wraps, so a cell wider than the sheet can't push the layout down for
        // nothing. Grouping compares neighbours, so a group stays together only if its entries are
        // adjacent in the manifest.
        if (x > margin && (newGroup || x + c.cw > sheetW - margin)) {
            x = margin;
            y += rowH + 10;
            rowH = 0;
        }
        pos.push_back({x, y});
        x += c.cw + 12;
        rowH = std::max(rowH, c.ch);
    }
    double sheetH = y + rowH + margin;
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, int(sheetW), int(sheetH));
    cairo_t* cr = cairo_create(sheet);
    setColour(cr, pal::waterDeep);
    cairo_paint(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 16);
    setColour(cr, pal::gold);
    cairo_move_to(cr, margin, margin + 16);
    cairo_show_text(cr, "Spindrel! data pack");
    cairo_set_font_size(cr, 10);
    for (size_t i = 0; i < cells.size(); ++i) {
        const Cell& c = cells[i];
        double cx = pos[i].first, cy = pos[i].second;
        setColour(cr, pal::light);
        cairo_move_to(cr, cx, cy + 10);
        // Drops the path's first five characters; substr throws if a path is shorter than that.
        std::string label = c.e->path.substr(5);
        if (c.e->frames > 1) label += "  x" + std::to_string(c.e->frames);
        cairo_show_text(cr, label.c_str());
        for (int f = 0; f < c.shown; ++f) {
            double fx = cx + f * (c.fw * c.scale + 2), fy = cy + 16;
            checker(cr, fx, fy, c.fw * c.scale, c.fh * c.scale);
            cairo_save(cr);
            cairo_rectangle(cr, fx, fy, c.fw * c.scale, c.fh * c.scale);
            cairo_clip(cr);
            // Shifts the whole strip up by f frames so that frame f lands in the clipped window:
            // for frame 2 of height 96 at scale 1, by 192.
            cairo_translate(cr, fx, fy - f * c.fh * c.scale);
            cairo_scale(cr, c.scale, c.scale);
            cairo_set_source_surface(cr, c.img, 0, 0);
            // The filter belongs to the source pattern, so it has to be set after the surface
            // becomes the source.
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
            if (c.e->additive) cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
            cairo_paint(cr);
            cairo_restore(cr);
        }
        cairo_surface_destroy(c.img);
    }
    cairo_destroy(cr);
    bool ok = cairo_surface_write_to_png(sheet, pngPath.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(sheet);
    return ok;
}

bool writeListening(const Pack& pack, const std::string& dir) {
    // If the directory already exists mkdir merely fails, and the writing goes on.
    mkdir(dir.c_str(), 0755);
    std::ofstream list(dir + "/playlist.m3u");
    list << "#EXTM3U\n";
    std::vector<float> joined;
    for (const auto& e : pack.manifest()) {
        if (e.kind != ManifestEntry::Sound && e.kind != ManifestEntry::Music) continue;
        list << "#EXTINF:-1," << e.path << "\n" << pack.fileName(e.path) << "\n";
        if (e.kind != ManifestEntry::Sound) continue;
        // Effects are joined into one file with half a second of silence between them.
        std::ifstream in(pack.fileName(e.path), std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Samples start after a 44-byte header, 16 bits each, low byte first: bytes 0x00 0x40 make
        // 16384, or 0.5. A file that can't be opened adds only the silence.
        for (size_t i = 44; i + 1 < bytes.size(); i += 2)
            joined.push_back(int16_t(uint8_t(bytes[i]) | uint8_t(bytes[i + 1]) << 8) / 32768.0f);
        joined.insert(joined.end(), kSampleRate / 2, 0.0f);
    }
    // Evaluation stops at the first failure, so no mix report is written if the WAV could not be.
    return bool(list) && writeWav(dir + "/all_effects.wav", joined) &&
           writeMixReport(pack, MKDATA_SOURCE_DATA, dir + "/mix.txt");
}
