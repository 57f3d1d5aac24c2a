/*
 * Puts a level pack built in memory onto disk, compares it with what is there, or prints it as
 * tables. Writing and checking turn pack names into paths the same way and compare whole files
 * byte for byte, so a check after a successful write of the same pack should find nothing to
 * report.
 */
#include "writer.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace {

// Makes each parent folder in turn: "out/maps/a" makes "out", then "out/maps", and leaves the last
// part alone. Starting at 1 skips a leading slash. On failure errno still holds mkdir's reason,
// which the caller prints.
bool makeDirs(const std::string& path) {
    for (size_t i = 1; i < path.size(); ++i)
        if (path[i] == '/') {
            std::string dir = path.substr(0, i);
            if (mkdir(dir.c_str(), 0755) != 0 && errno != EEXIST) return false;
        }
    return true;
}

// Returns false when the file cannot be opened, leaving *out untouched. An empty file is a success
// with an empty string.
bool readAll(const std::string& path, std::string* out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    *out = s.str();
    return true;
}

}  // namespace

int writeLevelPack(const LevelPack& pack, const std::string& dataDir) {
    for (const auto& [name, bytes] : pack.files) {
        // Names start with "data/"; the folder given is the data folder itself.
        std::string path = dataDir + "/" + name.substr(5);
        std::string old;
        // Files that already match are not rewritten, so their modification times stay as they
        // were.
        if (readAll(path, &old) && old == bytes) continue;
        if (!makeDirs(path)) {
            std::fprintf(stderr, "levelgen: cannot make the folder of %s: %s\n", path.c_str(),
                         std::strerror(errno));
            // Stops at the first failure; files written before it stay in place.
            return 1;
        }
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        if (!out) {
            std::fprintf(stderr, "levelgen: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}

// Unlike the writer, it carries on after a mismatch, so one run lists them all. A file that cannot
// be opened counts as missing.
int checkLevelPack(const LevelPack& pack, const std::string& dataDir) {
    int bad = 0;
    for (const auto& [name, bytes] : pack.files) {
        // The first five characters are the "data/" prefix; a shorter name would make substr
        // throw.
        std::string path = dataDir + "/" + name.substr(5), have;
        if (!readAll(path, &have)) {
            std::fprintf(stderr, "levelgen: %s is missing\n", path.c_str());
            ++bad;
        } else if (have != bytes) {
            std::fprintf(stderr, "levelgen: %s differs from the generator's output\n", path.c_str());
            ++bad;
        }
    }
    if (bad)
        std::fprintf(
            stderr, "levelgen: %d file(s) out of date; run `build/tools/levelgen/levelgen data` and commit\n",
            bad);
    return bad ? 1 : 0;
}

void printReport(const LevelPack& pack, FILE* out) {
    std::fprintf(out, "%-4s %-14s %2s %6s %6s %5s %5s %6s %6s %6s %6s\n", "geo", "shape", "tr", "len", "gunD",
                 "sep", "minR", "shellC", "field", "xmin", "sum/32");
    for (const Geometry& g : pack.geometries) {
        Measures m = measure(g);
        // Name, space and two mirror flags fill 11 + 1 + 2 columns, matching the header's 14 for
        // "shape". Change the widths in both places together.
        std::fprintf(out, "%-4s %-11s %c%c %2zu %6d %6.0f %5.0f %5.0f %6.0f %6d %6d %6d\n", g.name.c_str(),
                     g.shape.c_str(), g.mirrorX ? 'x' : '-', g.mirrorY ? 'y' : '-', g.tracks.size(),
                     m.lengthSum, m.gunDistance, m.separation, m.radius, m.shellClear, m.outsideField,
                     m.lengthMin, m.lengthSum / 32);
    }
    // Indexed directly by a row's mode, which must be 0 to 3 in this order.
    static const char* kModes[] = {"adventure", "puzzle", "strategy", "endless"};
    std::fprintf(out, "\n%-9s %2s %-4s %2s %5s %5s %4s %4s %3s %7s\n", "mode", "i", "geo", "tr", "vMax",
                 "vMin", "V", "nEl", "col", "loss2 s");
    for (const LevelRow& r : pack.rows)
        std::fprintf(out, "%-9s %2d %-4s %2d %5.2f %5.2f %4.1f %4d %3d %7.1f\n", kModes[r.mode], r.index,
                     r.geometry.c_str(), r.tracks, r.vMaxStart, r.vMinStart, r.rush, r.nElem, r.colours,
                     r.lossSeconds);
}
