#include "rules/levellint.h"

#include <unistd.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "base/files.h"
#include "config/ini.h"
#include "rules/levelconfig.h"

namespace {

constexpr const char* kModeNames[] = {"adventure", "puzzle", "strategy", "endless"};

struct Lint {
    std::string root;
    std::vector<std::string> problems;

    void add(int mode, int level, const char* fmt, ...) __attribute__((format(printf, 4, 5))) {
        char text[512];
        va_list ap;
        va_start(ap, fmt);
        vsnprintf(text, sizeof text, fmt, ap);
        va_end(ap);
        char line[640];
        snprintf(line, sizeof line, "%s level %d: %s", kModeNames[mode], level, text);
        problems.push_back(line);
    }
    std::string path(const char* name) const { return root + name; }
    // Names as the game opens them: backslashes and letter case forgiven.
    bool exists(const char* name) const {
        return name && *name && access(fileResolvePath(path(name).c_str()).c_str(), R_OK) == 0;
    }
};

// A key that has no useful default must be written out.
const char* const kRequiredKeys[] = {
    "level",     "xmul",      "ymul",        "nElem",      "VelocityStartMin", "VelocityStartMax",
    "vMinStart", "vMaxStart", "BubbleStart", "BonusStart", "BonusTrack"};

bool markerPasses(const Track* tracks, int count, FxPoint target) {
    for (int k = 0; k < count; ++k) {
        const Track& t = tracks[k];
        int32_t len = trackLength(t);
        // The marker moves at most L/240 units a tick; sampling every 4 units finds every place it shows.
        for (int32_t u = 0; u < len; u += 4) {
            FxPoint p, dir;
            if (!trackPointAt(t, Fixed12(u) << 12, &p, &dir)) continue;
            bool visible = true;
            uint8_t size = 32;
            trackTunnelLook(t, Fixed12(u) << 12, &visible, &size);
            if (!visible) continue;
            if (std::abs(p.x - target.x) <= fxFromInt(20) && std::abs(p.y - target.y) <= fxFromInt(20))
                return true;
        }
    }
    return false;
}

void lintLevel(Lint& lint, int mode, int level, LevelConfig& cfg, Track* tracks) {
    char section[16];
    snprintf(section, sizeof section, "%d", level);
    std::string modeFile = lint.path(levelModeFile(mode));
    for (const char* key : kRequiredKeys)
        if (!*iniGetString(modeFile.c_str(), section, key)) {
            lint.add(mode, level, "%s has no %s", levelModeFile(mode), key);
            if (key == kRequiredKeys[0]) return;
        }
    int trackCount = 0;
    loadLevelConfig(lint.root.c_str(), mode, level, 1, 0, cfg, tracks, &trackCount);
    std::string levels = lint.path("data/levels.ini");
    if (!*iniGetString(levels.c_str(), cfg.level, "track0")) {
        lint.add(mode, level, "geometry [%s] is missing from data/levels.ini or has no track0", cfg.level);
        return;
    }
    for (int k = 0; k < kMaxTracks; ++k) {
        char key[8];
        snprintf(key, sizeof key, "track%d", k);
        char trackSection[128];
        snprintf(trackSection, sizeof trackSection, "%s", iniGetString(levels.c_str(), cfg.level, key));
        if (!*trackSection) break;
        const char* file = iniGetString(levels.c_str(), trackSection, "track");
        if (!lint.exists(file)) lint.add(mode, level, "track file %s of [%s] is missing", file, trackSection);
    }
    if (trackCount == 0) {
        lint.add(mode, level, "no usable track");
        return;
    }
    int shortest = 1 << 30;
    for (int k = 0; k < trackCount; ++k) shortest = std::min(shortest, trackLength(tracks[k]));
    // The entry rush pushes the chain for 80 ticks at up to VelocityStartMax before anyone can shoot.
    double rush = 80.0 * fxToDouble(std::max(cfg.velocityStartMin, cfg.velocityStartMax));
    if (rush + 64 >= shortest)
        lint.add(mode, level, "the entry rush (%.0f units) does not fit a %d-unit track", rush, shortest);
    if (cfg.nElem < 1) lint.add(mode, level, "nElem %d: the level would be won on its first tick", cfg.nElem);
    if (cfg.bubbleStart < 1 || cfg.bubbleFinish > 8)
        lint.add(mode, level, "colours %d..%d outside 1..8", cfg.bubbleStart, cfg.bubbleFinish);
    if (cfg.bonusFinish > 11) lint.add(mode, level, "BonusFinish %d above 11", cfg.bonusFinish);
    if (cfg.bonusTrack % 25 != 0)
        lint.add(mode, level, "BonusTrack %d is not a multiple of 25", cfg.bonusTrack);
    if (cfg.back[0] && !lint.exists(cfg.back)) lint.add(mode, level, "background %s is missing", cfg.back);
    if (mode == 1 && cfg.nShot < 2) lint.add(mode, level, "nShot %d leaves no shot", cfg.nShot);
    if (cfg.boss[0]) {
        if (!lint.exists(cfg.boss)) {
            lint.add(mode, level, "boss file %s is missing", cfg.boss);
        } else {
            std::string boss = lint.path(cfg.boss);
            int period = iniGetInt(boss.c_str(), "properties", "PeriodAttack");
            if (period <= 0 || period % 25 != 0)
                lint.add(mode, level, "%s: PeriodAttack %d is not a positive multiple of 25", cfg.boss,
                         period);
            const char* path = iniGetString(boss.c_str(), "properties", "track");
            if (!lint.exists(path)) lint.add(mode, level, "%s: path %s is missing", cfg.boss, path);
            for (const char* state : {"move", "attack"}) {
                const char* picture = iniGetString(boss.c_str(), state, "name");
                if (*picture && !lint.exists(picture))
                    lint.add(mode, level, "%s: [%s] picture %s is missing", cfg.boss, state, picture);
            }
        }
    }
    if (mode == 2) {
        if (cfg.targetCount < 1) lint.add(mode, level, "no target bubbles: the level would be won at once");
        for (int i = 0; i < cfg.targetCount; ++i)
            if (!markerPasses(tracks, trackCount, cfg.targets[i].point))
                lint.add(mode, level, "target %d at (%d, %d) never meets the preview's marker", i,
                         cfg.targets[i].point.x >> 12, cfg.targets[i].point.y >> 12);
    }
    if (cfg.live && cfg.livePointCount < 1)
        lint.add(mode, level, "live is set but livepoint gives no points");
    for (const char* key : {"flevel", "fgun"}) {
        const char* file = iniGetString(key[1] == 'l' ? levels.c_str() : modeFile.c_str(),
                                        key[1] == 'l' ? cfg.level : section, key);
        if (*file && !lint.exists(file)) lint.add(mode, level, "%s file %s is missing", key, file);
    }
}

}  // namespace

std::vector<std::string> lintLevelPack(const char* root, int onlyMode) {
    Lint lint;
    lint.root = root ? root : "";
    // Big tables: on the heap, once.
    auto cfg = std::make_unique<LevelConfig>();
    auto tracks = std::make_unique<Track[]>(kMaxTracks);
    for (int mode = 0; mode < 4; ++mode) {
        if (onlyMode >= 0 && mode != onlyMode) continue;
        std::string file = lint.path(levelModeFile(mode));
        if (!lint.exists(levelModeFile(mode))) {
            lint.problems.push_back(std::string(kModeNames[mode]) + ": " + levelModeFile(mode) +
                                    " is missing");
            continue;
        }
        if (iniGetInt(file.c_str(), "multicolors", "nShotsElem") < 1)
            lint.problems.push_back(std::string(kModeNames[mode]) + ": [multicolors] nShotsElem is missing");
        for (int level = 0; level <= kLastLevelIndex; ++level)
            lintLevel(lint, mode, level, *cfg, tracks.get());
    }
    return lint.problems;
}
