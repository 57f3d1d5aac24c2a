#include "tunepace.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "pace.h"
#include "puzzleshots.h"

namespace {

constexpr int kModes = 4, kLevels = 40;
constexpr const char* kModeNames[kModes] = {"adventure", "puzzle", "strategy", "endless"};
// One step moves a level's pace by at most this much either way, so a single unlucky run cannot swing it,
// and the table stays within what the strong bot was seen to win.
constexpr double kStepMin = 0.75, kStepMax = 1.3, kPaceMin = 0.3, kPaceMax = 2.5;
// Adventure's boss levels (every tenth) end only when the boss falls: at 0.32 the strong bot fought the last
// one for 20 minutes without an end, at 0.40 it won.
constexpr double kBossPaceMin = 0.4;
// Far from its target a level moves firmly; near it, where a few runs' noise is most of the gap, gently.
constexpr double kGain = 0.8, kNearGain = 0.5, kNear = 0.15, kMostlyLostStep = 0.8;
// A puzzle level that ran out of shots gains up to this share more of them (all runs out of shots).
constexpr double kShotsGain = 0.3, kShotsMax = 2.0;

struct Samples {
    double sum = 0;
    int count = 0, lost = 0;
    int outOfShots = 0;  // puzzle runs lost with every shot spent, the chains short of the shell
    int shotsLeft = 0, shotsCounted = 0;  // puzzle, from reports that have the shots_left column
};

std::vector<std::string> splitCsv(const std::string& line) {
    std::vector<std::string> cells;
    std::stringstream in(line);
    std::string cell;
    while (std::getline(in, cell, ',')) cells.push_back(cell);
    return cells;
}

int modeIndex(const std::string& name) {
    for (int m = 0; m < kModes; ++m)
        if (name == kModeNames[m]) return m;
    return -1;
}

// Adds one report's levels; false (with a message) when it cannot be read or a row makes no sense.
bool readReport(const std::string& path, Samples (&samples)[kModes][kLevels]) {
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "levelgen: cannot read %s\n", path.c_str());
        return false;
    }
    std::string line;
    std::getline(in, line);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Columns by name, so a report that gains columns still reads.
    std::vector<std::string> head = splitCsv(line);
    auto column = [&](const char* name) {
        auto it = std::find(head.begin(), head.end(), name);
        return it == head.end() ? -1 : int(it - head.begin());
    };
    int cMode = column("mode"), cLevel = column("level"), cWon = column("won"), cClosest = column("closest");
    int cShotsLeft = column("shots_left");
    if (cMode < 0 || cLevel < 0 || cWon < 0 || cClosest < 0) {
        std::fprintf(stderr, "levelgen: %s: no mode, level, won and closest columns\n", path.c_str());
        return false;
    }
    int row = 1;
    while (std::getline(in, line)) {
        ++row;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        std::vector<std::string> cells = splitCsv(line);
        int need = std::max(std::max(cMode, cLevel), std::max(cWon, cClosest));
        int mode = int(cells.size()) > need ? modeIndex(cells[cMode]) : -1;
        int level = -1, won = -1;
        double closest = -1;
        if (mode >= 0) {
            level = std::atoi(cells[cLevel].c_str());
            won = std::atoi(cells[cWon].c_str());
            closest = std::atof(cells[cClosest].c_str());
        }
        if (mode < 0 || level < 0 || level >= kLevels || (won != 0 && won != 1) || closest < 0 ||
            closest > 1.5) {
            std::fprintf(stderr, "levelgen: %s:%d: not a level's row\n", path.c_str(), row);
            return false;
        }
        Samples& s = samples[mode][level];
        bool hasShots = cShotsLeft >= 0 && int(cells.size()) > cShotsLeft && !cells[cShotsLeft].empty();
        int shotsLeft = hasShots ? std::atoi(cells[cShotsLeft].c_str()) : -1;
        if (hasShots) {
            s.shotsLeft += shotsLeft;
            ++s.shotsCounted;
        }
        // Out of shots is not the chain's doing: its approach is what the pace made of it, and more shots
        // are the answer, not a slower chain.
        bool outOfShots = !won && shotsLeft == 0 && closest < 0.95;
        // A front can pass the shell by part of a tick before the level ends.
        s.sum += won || outOfShots ? std::min(closest, 1.0) : 1.0;
        s.lost += !won && !outOfShots;
        s.outOfShots += outOfShots;
        ++s.count;
    }
    return true;
}

// A generated table's source file: its header, the table between the formatter's off/on marks, and the
// function that reads it.
std::string tableSource(const char* header, const char* declaration, const std::string& rows,
                        const char* accessor) {
    return std::string("#include \"") + header +
           "\"\n"
           "\n"
           "namespace {\n"
           "\n"
           "// Written by `levelgen --tune-pace`; edit by hand only to try a level.\n"
           "// clang-format off\n" +
           declaration + " = {\n" + rows +
           "};\n"
           "// clang-format on\n"
           "\n"
           "}  // namespace\n"
           "\n" +
           accessor;
}

std::string paceSource(const double (&pace)[kModes][kLevels]) {
    std::string rows;
    char buf[16];
    for (int m = 0; m < kModes; ++m) {
        rows += std::string("    // ") + kModeNames[m] + "\n";
        for (int half = 0; half < 2; ++half) {
            rows += half == 0 ? "    {" : "     ";
            for (int i = half * 20; i < half * 20 + 20; ++i) {
                std::snprintf(buf, sizeof buf, "%.2f", pace[m][i]);
                rows += buf;
                if (i == kLevels - 1)
                    rows += "},\n";
                else
                    rows += i == half * 20 + 19 ? ",\n" : (i % 10 == 9 ? ",  " : ", ");
            }
        }
    }
    return tableSource("pace.h", "const double kPace[4][40]", rows,
                       "double playtestPace(int mode, int level) {\n"
                       "    if (mode < 0 || mode > 3 || level < 0 || level > 39) return 1.0;\n"
                       "    return kPace[mode][level];\n"
                       "}\n");
}

std::string shotsSource(const double (&shots)[kLevels]) {
    std::string rows;
    char buf[16];
    for (int i = 0; i < kLevels; ++i) {
        std::snprintf(buf, sizeof buf, "%.2f", shots[i]);
        rows += (i % 10 == 0 ? "    " : " ") + std::string(buf) + (i == kLevels - 1 ? "\n" : ",");
        if (i % 10 == 9 && i != kLevels - 1) rows += "\n";
    }
    return tableSource("puzzleshots.h", "const double kShots[40]", rows,
                       "double playtestShots(int level) {\n"
                       "    if (level < 0 || level > 39) return 1.0;\n"
                       "    return kShots[level];\n"
                       "}\n");
}

bool writeSource(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.flush()) {
        std::fprintf(stderr, "levelgen: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace

double paceTarget(int level) {
    return 0.45 + 0.42 * (level % 10) / 9.0 + 0.02 * (level / 10);
}

int tunePace(const std::string& pacePath, const std::vector<std::string>& reports) {
    Samples samples[kModes][kLevels];
    for (const std::string& r : reports)
        if (!readReport(r, samples)) return 2;
    double pace[kModes][kLevels], shots[kLevels];
    int outside = 0, unplayed = 0;
    std::printf("mode       level  runs  lost  mean  target   pace -> new   shots left (out of shots)\n");
    for (int m = 0; m < kModes; ++m)
        for (int i = 0; i < kLevels; ++i) {
            const Samples& s = samples[m][i];
            double old = playtestPace(m, i);
            if (m == 1) shots[i] = playtestShots(i);
            if (s.count == 0) {  // not in any report: left as it was
                pace[m][i] = old;
                ++unplayed;
                continue;
            }
            double mean = s.sum / s.count, target = paceTarget(i);
            double gain = std::fabs(target - mean) <= kNear ? kNearGain : kGain;
            double step = std::min(kStepMax, std::max(kStepMin, 1 + gain * (target - mean)));
            // A level lost in most runs is past the cliff, where the mean understates how far: a firmer step.
            if (2 * s.lost > s.count) step = std::min(step, kMostlyLostStep);
            // Rounded as written, so the account below shows the table's own numbers.
            double floor = m == 0 && i % 10 == 9 ? kBossPaceMin : kPaceMin;
            pace[m][i] = std::round(std::min(kPaceMax, std::max(floor, old * step)) * 100) / 100;
            if (m == 1 && s.outOfShots > 0)
                shots[i] =
                    std::round(std::min(kShotsMax, shots[i] * (1 + kShotsGain * s.outOfShots / s.count)) *
                               100) /
                    100;
            bool out = mean < 0.40 || mean > 0.95 || 2 * (s.lost + s.outOfShots) > s.count;
            outside += out;
            std::printf("%-9s  %5d  %4d  %4d  %.2f  %.2f    %.2f -> %.2f", kModeNames[m], i, s.count, s.lost,
                        mean, target, old, pace[m][i]);
            if (s.shotsCounted > 0)
                std::printf("   %5.1f (%d)", double(s.shotsLeft) / s.shotsCounted, s.outOfShots);
            std::printf("%s\n", out ? "  outside" : "");
        }
    std::printf("levelgen: %d level(s) outside 0.40-0.95 or mostly lost", outside);
    if (unplayed) std::printf(", %d not in any report (unchanged)", unplayed);
    std::printf("\n");
    // The shot table lives beside the pace table.
    std::string::size_type slash = pacePath.find_last_of('/');
    std::string shotsPath =
        (slash == std::string::npos ? "" : pacePath.substr(0, slash + 1)) + "puzzleshots.cpp";
    return writeSource(pacePath, paceSource(pace)) && writeSource(shotsPath, shotsSource(shots)) ? 0 : 2;
}
