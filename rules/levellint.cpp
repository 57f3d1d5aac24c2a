/*
 * Checks the game's data by loading every level through loadLevelConfig, as play does, and
 * measuring what comes out. lintGameData first has DataLint check the files themselves, then runs
 * one LevelLint for each wanted mode. LevelLint compares the section numbers with levelCount,
 * loads each level into a shared LevelConfig and track array, and tests the tracks, ramps, shots,
 * targets and boss path. The findings gather in one LintReport, whose problems are returned.
 */
#include "rules/levellint.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "base/gamestep.h"
#include "base/picture.h"
#include "base/strings.h"
#include "config/ini.h"
#include "rules/boss.h"
#include "rules/datalint.h"
#include "rules/levelconfig.h"
#include "rules/lintnumbers.h"

namespace {

// True as soon as one visible sample comes near the target. Nearness is a square and not a circle:
// a target 20 pixels off in both x and y still counts, though it is about 28 pixels away.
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

// The field a boss swims over: clear of the heads-up bands, and of the gun's snail with its ring of beads
// and the shells, which the player must always see.
constexpr int kFieldTop = 44, kFieldBottom = 444, kGunClear = 48;

// From the box (x1, y1)-(x2, y2) to a rectangle, 0 when they touch or overlap.
int gapToRect(int x1, int y1, int x2, int y2, int rx1, int ry1, int rx2, int ry2) {
    // On each axis at most one of the two differences is positive, and 0 stands for overlap. The
    // box (0, 0)-(10, 10) and the rectangle (13, 14)-(20, 20) give dx 3 and dy 4, so 5. Each box
    // needs its smaller corner first.
    const int dx = std::max({rx1 - x2, 0, x1 - rx2}), dy = std::max({ry1 - y2, 0, y1 - ry2});
    return int(std::lround(std::sqrt(double(dx) * dx + double(dy) * dy)));
}

// Checks the levels of one mode. It keeps references to the DataLint and its report, so both must
// outlive it. cfg and tracks are lent by the caller and overwritten for each level.
class LevelLint {
  public:
    LevelLint(DataLint& data, int mode) : data_(data), report_(data.report()), mode_(mode) {
        file_ = levelModeFile(mode);
        scan_ = data.scan(file_, FileKind::ModeFile);
    }

    void run(LevelConfig& cfg, Track* tracks) {
        // Without a scan there are no lines to point at, so the mode's levels are not checked.
        if (!scan_) return;
        const int count = levelCount("", mode_);
        if (count == 0)
            report_.error(scan_->shown(), scan_->lineOf("0"),
                          "the mode has no level, expected [0] with a level= naming its geometry");
        for (const IniSectionLines& s : scan_->sections) {
            char* end = nullptr;
            long n = std::strtol(s.name.c_str(), &end, 10);
            // Only names that are a whole number are levels, so a section such as multicolors is
            // passed over. With sections 0, 1 and 3 the count is 2, and 3 is reported with level 2
            // expected before it.
            if (!s.readable || s.name.empty() || *end || n < count) continue;
            if (n > kLastLevelIndex)
                report_.warning(scan_->shown(), s.line, "level %ld is never played, expected levels 0 to %d",
                                n, kLastLevelIndex);
            else
                report_.error(scan_->shown(), s.line,
                              "level %ld is never played: the levels end at %d, expected level %d before it",
                              n, count - 1, count);
        }
        for (int level = 0; level < count; ++level) lintLevel(level, cfg, tracks);
    }

  private:
    int line(int level, const char* key = nullptr) const {
        char section[16];
        std::snprintf(section, sizeof section, "%d", level);
        return scan_->lineOf(section, key);
    }
    // An empty value counts as absent, the same test levelCount uses for the level key.
    bool has(int level, const char* key) const {
        char section[16];
        std::snprintf(section, sizeof section, "%d", level);
        return *iniGetString(file_, section, key) != 0;
    }

    void lintLevel(int level, LevelConfig& cfg, Track* tracks) {
        int trackCount = 0;
        // Difficulty 1 makes the speed and reward factors 1.0, so the checks see the file's own
        // numbers. Restart 0 is needed for the live keys to be read at all.
        loadLevelConfig("", mode_, level, 1, 0, cfg, tracks, &trackCount);
        const std::string& shown = scan_->shown();
        if (trackCount == 0) {
            report_.error(
                shown, line(level, "level"),
                "level %d has no usable track, expected its geometry [%s] to name a track file of at "
                "least two points in track0",
                level, cfg.level);
            return;
        }
        int shortest = 1 << 30, pearls = 0;
        for (int k = 0; k < trackCount; ++k) {
            shortest = std::min(shortest, trackLength(tracks[k]));
            // One pearl is reckoned for each 32 units of track, rounded down per track: 3200 units
            // hold 100.
            pearls += trackLength(tracks[k]) / 32;
        }
        // The entry rush pushes the chain for 80 ticks at up to VelocityStartMax before anyone can shoot.
        double rush = 80.0 * fxToDouble(std::max(cfg.velocityStartMin, cfg.velocityStartMax));
        // With the default VelocityStartMax of 20 as the larger speed, the rush is 80 * 20 = 1600
        // units, so the shortest track must be longer than 1664. The error points at whichever of
        // the two keys is larger, since the loader does not put them in order.
        if (rush + 64 >= shortest)
            report_.error(
                shown,
                line(level,
                     cfg.velocityStartMax >= cfg.velocityStartMin ? "VelocityStartMax" : "VelocityStartMin"),
                "level %d is lost before the first shot: the entry rush carries the chain %.0f units "
                "along a %d-unit track, expected the rush to end at least 64 units short of the shell",
                level, rush, shortest);
        if (pearls > 230)
            report_.warning(
                shown, line(level, "level"),
                "level %d: its tracks hold %d pearls, expected at most 230 (the pearl table fills up)", level,
                pearls);
        struct Pair {
            const char* start;
            const char* finish;
        };
        // The values are read from the file again because loadLevelConfig has already raised each
        // finish in cfg, where the fault would no longer show. A missing finish is left alone: it
        // simply means that the value stays at its start.
        for (Pair p : {Pair{"vMinStart", "vMinFinish"}, Pair{"vMaxStart", "vMaxFinish"},
                       Pair{"BonusStart", "BonusFinish"}, Pair{"BubbleStart", "BubbleFinish"}}) {
            char section[16];
            std::snprintf(section, sizeof section, "%d", level);
            if (!has(level, p.finish)) continue;
            if (iniGetFloat(file_, section, p.finish) < iniGetFloat(file_, section, p.start))
                report_.warning(shown, line(level, p.finish),
                                "%s is below %s and is raised to it, expected %s of "
                                "at least %s",
                                p.finish, p.start, p.finish, p.start);
        }
        if (mode_ == 1 && cfg.nShot < 2)
            report_.error(
                shown, line(level, "nShot"),
                "level %d has nShot %d: loading the gun takes one shot and leaves none, expected nShot of "
                "at least 2",
                level, cfg.nShot);
        if (mode_ == 2) lintTargets(level, cfg, tracks, trackCount);
        if (cfg.boss[0]) lintBossPatrol(level, cfg, tracks, trackCount);
        if (cfg.live && cfg.livePointCount < 1)
            report_.error(
                shown, line(level, "live"),
                "level %d sets live but its livepoint file gives no points, expected livepoint= naming "
                "a point file",
                level);
    }

    // Tests that each target can be reached by the marker on at least one of the level's tracks.
    // The targets come from cfg, already flipped and in fixed point like the track points they are
    // compared with.
    void lintTargets(int level, const LevelConfig& cfg, const Track* tracks, int trackCount) {
        char section[16];
        std::snprintf(section, sizeof section, "%d", level);
        const std::string file = iniGetString(file_, section, "puzzlepoint");
        if (cfg.targetCount < 1) {
            report_.error(
                scan_->shown(), line(level, "puzzlepoint"),
                "level %d has no target bubbles and would be won at once, expected puzzlepoint= naming "
                "a point file of targets",
                level);
            return;
        }
        // The entries' lines, read again quietly: the file's own faults were reported where it was named.
        LintReport quiet;
        std::vector<LintPoint> entries;
        lintPointFile(file.c_str(), 4, kMaxTargetPoints, quiet, &entries);
        for (int i = 0; i < cfg.targetCount; ++i)
            if (!markerPasses(tracks, trackCount, cfg.targets[i].point))
                report_.error(
                    data_.shown(file), i < int(entries.size()) ? entries[size_t(i)].line : 0,
                    "target %d at (%d, %d) never meets the preview's marker on level %d, expected a "
                    "point within 20 pixels of a visible stretch of track",
                    i, cfg.targets[i].point.x >> 12, 480 - (cfg.targets[i].point.y >> 12), level);
    }

    // Along its whole path the boss's box keeps off the gun and the shells and out of the bands; each fault
    // is named once, at the path's line where it first happens.
    void lintBossPatrol(int level, const LevelConfig& cfg, const Track* tracks, int trackCount) {
        const int period = iniGetInt(cfg.boss, "properties", "PeriodAttack");
        const std::string path = iniGetString(cfg.boss, "properties", "track");
        // A boss the game would not load, or a path it cannot read, was named where the file was checked.
        if (period <= 0 || period % kStepMs != 0 || !data_.readable(path)) return;
        auto boss = std::make_unique<Boss>();
        // The path's step must be positive because the line number below is found by dividing by
        // it.
        if (!boss->load("", cfg.boss, cfg.gunX, cfg.gunY) || boss->path.step <= 0) return;
        const std::string shown = data_.shown(path);
        // These flags make each fault appear once per level; the shells have one flag per track,
        // so a boss can be named for several tracks.
        bool overGun = false, outside = false, overShell[kMaxTracks] = {};
        // Every two units is finer than a tick's move and than any picture's edge.
        const int32_t length = trackLength(boss->path);
        for (int32_t u = 0; u <= length; u += 2) {
            // The result of trackPointAt is not tested here, so p starts from the boss's own point
            // and not from an unset value.
            FxPoint p = boss->point, dir;
            trackPointAt(boss->path, Fixed12(u) << 12, &p, &dir);
            const int x = p.x >> 12, y = p.y >> 12,
                      at = 2 + std::min(u / boss->path.step, boss->path.pointCount - 1);
            const int x1 = x + boss->bbx1, y1 = y + boss->bby1, x2 = x + boss->bbx2, y2 = y + boss->bby2;
            // The gun is passed as a rectangle without size, so the gap runs from the box to a
            // single point. A gap of exactly 48 passes and 47 is reported.
            if (!overGun && gapToRect(x1, y1, x2, y2, cfg.gunX, cfg.gunY, cfg.gunX, cfg.gunY) < kGunClear) {
                overGun = true;
                report_.error(shown, at,
                              "the boss of level %d swims over the gun at (%d, %d), expected its box to keep "
                              "%d pixels from the gun",
                              level, x, y, kGunClear);
            }
            for (int k = 0; k < trackCount; ++k) {
                const Track& t = tracks[k];
                const int sx1 = std::min<int>(t.finishX, t.finishX + t.finishW),
                          sx2 = std::max<int>(t.finishX, t.finishX + t.finishW);
                const int sy1 = std::min<int>(t.finishY, t.finishY + t.finishH),
                          sy2 = std::max<int>(t.finishY, t.finishY + t.finishH);
                if (overShell[k] || gapToRect(x1, y1, x2, y2, sx1, sy1, sx2, sy2) > 0) continue;
                overShell[k] = true;
                report_.error(shown, at,
                              "the boss of level %d swims over the shell of track %d at (%d, %d), expected "
                              "its box clear of the shell",
                              level, k, x, y);
            }
            // The limits themselves are allowed: a box whose top is at 44 passes, one at 43 is
            // reported. This is a warning, while a boss over the gun or a shell is an error.
            if (!outside && (x1 < 0 || x2 > kPictureWidth || y1 < kFieldTop || y2 > kFieldBottom)) {
                outside = true;
                report_.warning(shown, at,
                                "the boss of level %d swims under the heads-up display at (%d, %d), expected "
                                "its box within x 0 to %d and y %d to %d",
                                level, x, y, kPictureWidth, kFieldTop, kFieldBottom);
            }
        }
    }

    DataLint& data_;
    LintReport& report_;
    int mode_;
    const char* file_ = nullptr;
    const IniScan* scan_ = nullptr;
};

}  // namespace

// A negative onlyMode checks all four modes. Otherwise only the level checks are narrowed to that
// mode; checkAll still runs in full.
std::vector<LintProblem> lintGameData(int onlyMode) {
    iniFreeAll();
    LintReport report;
    DataLint data(report);
    // Runs before the levels because their checks stay silent about faults already named for the
    // files themselves, such as an unreadable boss path.
    data.checkAll();
    // Big tables: on the heap, once.
    auto cfg = std::make_unique<LevelConfig>();
    // loadLevelConfig may fill up to kMaxTracks entries, so the array needs exactly that room.
    auto tracks = std::make_unique<Track[]>(kMaxTracks);
    for (int mode = 0; mode < 4; ++mode) {
        if (onlyMode >= 0 && mode != onlyMode) continue;
        LevelLint(data, mode).run(*cfg, tracks.get());
    }
    iniFreeAll();
    return report.problems();
}
