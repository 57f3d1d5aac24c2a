// Level and mode files: a mode file and data/levels.ini from one input (split at the marker), loaded for
// each mode, a few levels and every difficulty, over small valid track, point and sequence files; then
// the ramps read over the whole game clock and the tracks walked.
#include <algorithm>
#include <climits>
#include <cstdlib>

#include "config/ini.h"
#include "fuzz/fuzzinput.h"
#include "rules/levelconfig.h"

namespace {

void writeText(const char* path, const std::string& text) {
    fuzzing::writeInput(path, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

}  // namespace

FUZZ_TARGET(levelconfig) {
    fuzzing::beginInput([] {
        writeText("data/tracks/a.trk", "4 10\n100 100\n200 100\n200 200\n300 250\n");
        writeText("data/tracks/b.trk", "2 512\n0 0\n640 480\n");
        writeText("data/points/a.pts", "2\n100 100 1 -1\n200 150 0 1\n");
        writeText("data/points/b.pts", "3\n10 10\n20 20\n30 30\n");
        writeText("data/seq/a.lvl", std::string(40, '\2'));
    });
    const std::vector<std::string> parts = fuzzing::splitParts(data, size, 2);
    static LevelConfig cfg;
    static Track tracks[kMaxTracks];
    iniFreeAll();
    for (int mode = 0; mode < 4; ++mode) writeText(levelModeFile(mode), parts[0]);
    writeText("data/levels.ini", parts[1]);
    // One load per mode, each with another level, difficulty and restart flag.
    static const int kLevels[4] = {0, 1, 7, 0};
    for (int mode = 0; mode < 4; ++mode) {
        int trackCount = -1;
        loadLevelConfig("", mode, kLevels[mode], mode, mode & 1, cfg, tracks, &trackCount);
        if (trackCount < 0 || trackCount > kMaxTracks || cfg.targetCount < 0 ||
            cfg.targetCount > kMaxTargetPoints || cfg.livePointCount < 0 ||
            cfg.livePointCount > kMaxLivePoints)
            abort();
        cfg.pearlPoints();
        // The game clock runs from 0 to a little past the ramp's end.
        for (int i = 0; i <= 10; ++i) {
            const int32_t t = int32_t(std::min<int64_t>(int64_t(cfg.timeGamePlay) * i / 8, INT32_MAX));
            cfg.colourCount(t);
            cfg.bonusCount(t);
            cfg.vMin(t);
            cfg.vMax(t);
        }
        for (int k = 0; k < trackCount; ++k) {
            for (int i = 0; i <= 16; ++i) {
                const Fixed12 pos = Fixed12(int64_t(trackLength(tracks[k])) * 4096 / 16 * i);
                FxPoint point, dir;
                trackPointAt(tracks[k], pos, &point, &dir);
                bool visible;
                uint8_t drawSize;
                trackTunnelLook(tracks[k], pos, &visible, &drawSize);
            }
        }
    }
    iniFreeAll();
    return 0;
}
