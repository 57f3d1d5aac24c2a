/*
 * Works out how loud each packed effect and piece of music is when played, and tabulates it. The
 * INI files are first turned into a map from lower-cased file path to volume and entry name. The
 * pack's manifest is then walked: each file is decoded to interleaved stereo floats, scaled by its
 * volume and measured. The median needs the whole set of effects, so rows are collected first and
 * formatted afterwards.
 */
#include "mix_report.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <vector>

#include "loudness.h"

namespace {

std::string lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r"), b = s.find_last_not_of(" \t\r");
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

using Section = std::map<std::string, std::string>;

// The few INI rules the libraries use: [section], key=value, ';' comments; names compared without case.
std::map<std::string, Section> readIni(const std::string& path) {
    std::map<std::string, Section> out;
    std::ifstream in(path);
    std::string line, section;
    while (std::getline(in, line)) {
        line = trim(line);
        if (line.empty() || line[0] == ';') continue;
        if (line[0] == '[') {
            section = lower(trim(line.substr(1, line.find(']') - 1)));
            // Registers the section even if no key follows; a repeated section name merges, and a
            // repeated key keeps its last value.
            out[section];
        } else if (size_t eq = line.find('='); eq != std::string::npos) {
            out[section][lower(trim(line.substr(0, eq)))] = trim(line.substr(eq + 1));
        }
    }
    return out;
}

// The game's volume curve (sound/sound.cpp): a linear amount to decibels.
double curveDb(double amount) {
    // The amount is first rounded to one of 256 steps: 1.0 gives g = 255, log2(256) = 8, log10(10)
    // = 1 and so 0 dB; 0.5 gives g = 128 and -5.12 dB; 0 gives -100 dB, not minus infinity.
    double g = std::round(std::clamp(amount, 0.0, 1.0) * 255.0);
    return (std::lround(10000.0 * std::log10(1.0 + 9.0 * std::log2(g + 1.0) / 8.0)) - 10000) / 100.0;
}

struct Played {
    double volume = 1;  // the library's linear volume
    std::string entry;  // the library entry or track name
};

// Every sound file the game plays, with the volume it is played at.
std::map<std::string, Played> playedVolumes(const std::string& textDataDir) {
    std::map<std::string, Played> out;
    // Read in this order, a file named in both libraries keeps the snd2 entry, and music.ini below
    // overrides either.
    for (const char* lib : {"snd/snd1.ini", "snd/snd2.ini"}) {
        auto ini = readIni(textDataDir + "/" + lib);
        const Section& main = ini["main"];
        for (auto& [name, keys] : ini) {
            if (name == "main" || keys["name"].empty()) continue;
            // An effect takes its own maxvolume, then the one in [main], then 0, which the curve
            // turns into -100 dB.
            std::string v = keys["maxvolume"].empty() ? (main.count("maxvolume") ? main.at("maxvolume") : "0")
                                                      : keys["maxvolume"];
            out[lower(keys["name"])] = {std::atof(v.c_str()), name};
        }
    }
    for (auto& [name, keys] : readIni(textDataDir + "/snd/music.ini")) {
        double v = std::atof(keys["maxvolume"].c_str());
        // Unlike effects, music with a missing volume, or one of 0.01 or less, counts as full
        // volume.
        out[lower(keys["name"])] = {v > 0.01 ? v : 1.0, name};
    }
    return out;
}

// mkdata's own 16-bit mono WAV (44-byte header), as stereo at centre.
bool readEffect(const std::string& file, std::vector<float>& stereo) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 44) return false;
    stereo.clear();
    for (size_t i = 44; i + 1 < bytes.size(); i += 2) {
        // Low byte first; the cast to int16_t brings the sign back, so bytes 00 80 become -32768
        // and then -1.0.
        float v = int16_t(uint8_t(bytes[i]) | uint8_t(bytes[i + 1]) << 8) / 32768.0f;
        stereo.push_back(v);
        stereo.push_back(v);
    }
    return true;
}

bool readMusic(const std::string& file, std::vector<float>& stereo) {
    OggVorbis_File vf;
    if (ov_fopen(file.c_str(), &vf) != 0) return false;
    stereo.clear();
    // Mono or surround data would break the left/right pairing of the buffer, so it is refused.
    bool ok = ov_info(&vf, -1)->channels == 2;
    char buf[8192];
    int section = 0;
    for (long n; ok && (n = ov_read(&vf, buf, sizeof buf, 0, 2, 1, &section)) > 0;)
        for (long i = 0; i + 1 < n; i += 2)
            stereo.push_back(int16_t(uint8_t(buf[i]) | uint8_t(buf[i + 1]) << 8) / 32768.0f);
    ov_clear(&vf);
    return ok;
}

struct Row {
    std::string path, entry;
    bool music;
    double libraryDb;
    Loudness l;
};

}  // namespace

// Stops at the first unreadable file, before the table is printed or the report is opened.
bool writeMixReport(const Pack& pack, const std::string& textDataDir, const std::string& reportPath) {
    auto volumes = playedVolumes(textDataDir);
    std::vector<Row> rows;
    std::vector<float> stereo;
    for (const auto& e : pack.manifest()) {
        bool music = e.kind == ManifestEntry::Music;
        if (e.kind != ManifestEntry::Sound && !music) continue;
        std::string file = pack.fileName(e.path);
        if (!(music ? readMusic(file, stereo) : readEffect(file, stereo))) {
            std::fprintf(stderr, "mkdata: cannot read back %s\n", file.c_str());
            return false;
        }
        auto found = volumes.find(lower(e.path));
        Row row{e.path, found != volumes.end() ? found->second.entry : "(in no library)", music, 0, {}};
        // A file in no library is still measured, at 0 dB, so its samples stay unscaled.
        row.libraryDb = found != volumes.end() ? curveDb(found->second.volume) : 0.0;
        float gain = float(std::pow(10.0, row.libraryDb / 20));
        for (float& v : stereo) v *= gain;
        row.l = measureLoudness(stereo);
        rows.push_back(row);
    }
    std::vector<double> effects;
    for (const Row& r : rows)
        if (!r.music) effects.push_back(r.l.momentaryMax);
    std::sort(effects.begin(), effects.end());
    // With an even count this is the upper of the two middle values: of four effects, the third.
    // With no effects, the median column shows plain LUFS.
    double median = effects.empty() ? 0 : effects[effects.size() / 2];

    std::string text;
    char line[512];
    std::snprintf(
        line, sizeof line,
        "Mix as played: loudest 400 ms (K-weighted LUFS) at the library's volume, against the median effect "
        "(%.1f LUFS);\nbalance is right over left; tail is the time below %.0f dBFS at the end.\n\n"
        "%-30s %-16s %8s %8s %8s %9s %8s\n",
        median, kTailDb, "file", "entry", "library", "LUFS", "median", "balance", "tail ms");
    text += line;
    for (const Row& r : rows) {
        std::snprintf(line, sizeof line, "%-30s %-16s %+7.1f %8.1f %+8.1f %+8.2f %8.0f\n", r.path.c_str(),
                      r.entry.c_str(), r.libraryDb, r.l.momentaryMax, r.l.momentaryMax - median,
                      r.l.balanceDb, r.l.tailMs);
        text += line;
    }
    std::fputs(text.c_str(), stdout);
    std::ofstream out(reportPath);
    out << text;
    return bool(out);
}
