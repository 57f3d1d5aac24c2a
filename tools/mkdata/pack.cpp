/*
 * Turns finished images, samples and text into files on disk. Each writer maps its pack name to a
 * disk path, creates the folders, encodes the data and hands the outcome to check. A failed write
 * is reported but does not stop the run, and the manifest entry is still added, so callers learn
 * of failures from ok().
 */
#include "pack.h"

#include <sys/stat.h>

#include <cstdio>
#include <fstream>

#include "jpeg_writer.h"
#include "ogg_writer.h"
#include "tga_writer.h"
#include "wav_writer.h"

namespace {

// Creates folders from the outside in, since mkdir makes one level at a time: "out/fx/a.tga" gives
// "out", then "out/fx". Starting at 1 skips the root slash of an absolute path. Results are
// ignored because existing folders also make mkdir fail.
void makeParents(const std::string& file) {
    for (size_t i = 1; i < file.size(); ++i)
        if (file[i] == '/') mkdir(file.substr(0, i).c_str(), 0755);
}

}  // namespace

std::string alphaNameOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    std::string dir = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    // Searched in the base name only, so a dot in a folder name cannot cut the path.
    size_t dot = base.find_last_of('.');
    if (dot != std::string::npos) base = base.substr(0, dot);
    return dir + "_" + base + ".tga";
}

bool Pack::wants(const std::string& group) const {
    if (only_.empty()) return true;
    for (const auto& g : only_)
        if (g == group) return true;
    return false;
}

std::string Pack::fileName(const std::string& path) const {
    // The pack's names start with "data/"; the data folder given on the command line stands for it.
    std::string rest = path.compare(0, 5, "data/") == 0 ? path.substr(5) : path;
    return dataDir_ + "/" + rest;
}

// Entries take the group of the latest beginGroup. markAdditive changes the last entry, so it must
// directly follow the writer it concerns.
void Pack::record(ManifestEntry::Kind kind, const std::string& path, int frames, int w, int h) {
    manifest_.push_back({kind, path, frames, w, h, group_});
}

void Pack::check(bool written, const std::string& path) {
    if (!written) {
        std::fprintf(stderr, "mkdata: cannot write %s\n", path.c_str());
        // Never set back to true, so one failure marks the whole run.
        ok_ = false;
    }
}

void Pack::sprite(const std::string& path, const Image& img, int frames, bool withAlpha) {
    std::string file = fileName(path);
    makeParents(file);
    // bleedColour changes its argument, so it gets a copy and the caller's image stays as it was.
    Image out = img;
    bleedColour(out);
    check(writeTgaColour(file, out), file);
    if (withAlpha) check(writeTgaAlpha(fileName(alphaNameOf(path)), out), alphaNameOf(path));
    record(ManifestEntry::Sprite, path, frames, img.w, img.h);
}

void Pack::jpegWithAlpha(const std::string& path, const Image& img, int frames) {
    std::string file = fileName(path);
    makeParents(file);
    Image out = img;
    bleedColour(out);
    check(writeJpeg(file, out), file);
    // JPEG has no alpha channel, so transparency always goes into the separate TGA.
    check(writeTgaAlpha(fileName(alphaNameOf(path)), out), alphaNameOf(path));
    record(ManifestEntry::Jpeg, path, frames, img.w, img.h);
}

void Pack::jpeg(const std::string& path, const Image& img) {
    std::string file = fileName(path);
    makeParents(file);
    check(writeJpeg(file, img), file);
    record(ManifestEntry::Jpeg, path, 1, img.w, img.h);
}

void Pack::png(const std::string& path, const Image& img) {
    std::string file = fileName(path);
    makeParents(file);
    Canvas canvas(img);
    check(cairo_surface_write_to_png(cairo_get_target(canvas.cr()), file.c_str()) == CAIRO_STATUS_SUCCESS,
          file);
}

void Pack::text(const std::string& path, const std::string& contents) {
    std::string file = fileName(path);
    makeParents(file);
    FILE* out = std::fopen(file.c_str(), "wb");
    bool written = out && std::fwrite(contents.data(), 1, contents.size(), out) == contents.size();
    // fclose comes first so the file is closed even after a short write; it also flushes, so a
    // full disk may show only here.
    if (out) written = std::fclose(out) == 0 && written;
    check(written, file);
}

void Pack::font(const std::string& path, const Image& img, const std::string& metrics) {
    std::string file = fileName(path);
    makeParents(file);
    Image out = img;
    bleedColour(out);
    check(writeTgaColour(file, out), file);
    check(writeTgaAlpha(fileName(alphaNameOf(path)), out), alphaNameOf(path));
    std::string fh = file.substr(0, file.find_last_of('.')) + ".fh";
    std::ofstream m(fh, std::ios::binary | std::ios::trunc);
    m << metrics;
    check(bool(m), fh);
    record(ManifestEntry::Font, path, 1, img.w, img.h);
}

void Pack::sound(const std::string& path, const std::vector<float>& mono) {
    std::string file = fileName(path);
    makeParents(file);
    check(writeWav(file, mono), file);
    // For audio, width holds samples per channel and height the channel count.
    record(ManifestEntry::Sound, path, 1, int(mono.size()), 1);
}

void Pack::music(const std::string& path, const std::vector<float>& stereo) {
    std::string file = fileName(path);
    makeParents(file);
    check(writeOgg(file, stereo), file);
    // Samples are interleaved: 88200 floats make 44100 per channel.
    record(ManifestEntry::Music, path, 1, int(stereo.size() / 2), 2);
}
