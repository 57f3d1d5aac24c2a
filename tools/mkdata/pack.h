#pragma once
// Where the pack goes and what went into it: every writer records its file in the manifest, which the
// contact sheet and the listening playlist read back.
#include <functional>
#include <string>
#include <vector>

#include "image.h"

struct ManifestEntry {
    enum Kind { Sprite, Jpeg, Font, Sound, Music } kind;
    std::string path;  // relative to the data folder's parent, e.g. "data/shell.tga"
    int frames = 1;
    int width = 0, height = 0;  // whole image
    std::string group;
    bool additive = false;  // drawn by adding its colour: the sheet shows it that way
};

class Pack {
  public:
    explicit Pack(std::string dataDir) : dataDir_(std::move(dataDir)) {}

    // Only groups whose name is listed run; an empty list runs everything.
    void setOnly(std::vector<std::string> groups) { only_ = std::move(groups); }
    bool wants(const std::string& group) const;
    void beginGroup(const std::string& group) { group_ = group; }

    // path is the game's own name, "data/..."; folders are created as needed.
    // A colour TGA carries its alpha in 32 bits; withAlpha also writes the separate "_name.tga" beside it.
    void sprite(const std::string& path, const Image& img, int frames = 1, bool withAlpha = false);
    void jpegWithAlpha(const std::string& path, const Image& img, int frames = 1);
    // A full-screen picture with nothing to see through: the colour only, no alpha image.
    void jpeg(const std::string& path, const Image& img);
    // A PNG with straight alpha, for the launcher and the desktop. Not in the manifest: the review tools
    // read only the game's own formats.
    void png(const std::string& path, const Image& img);
    // A text file as it stands (the scalable desktop icon); not in the manifest either.
    void text(const std::string& path, const std::string& contents);
    void font(const std::string& path, const Image& img, const std::string& metrics);
    void sound(const std::string& path, const std::vector<float>& mono);
    void music(const std::string& path, const std::vector<float>& stereo);

    void markAdditive() {
        if (!manifest_.empty()) manifest_.back().additive = true;
    }
    const std::vector<ManifestEntry>& manifest() const { return manifest_; }
    std::string fileName(const std::string& path) const;  // on disk
    bool ok() const { return ok_; }

  private:
    void record(ManifestEntry::Kind kind, const std::string& path, int frames, int w, int h);
    void check(bool written, const std::string& path);

    std::string dataDir_;
    std::string group_;
    std::vector<std::string> only_;
    std::vector<ManifestEntry> manifest_;
    bool ok_ = true;
};

// "data/fx/flare.tga" -> "data/fx/_flare.tga"
std::string alphaNameOf(const std::string& path);
