/*
 * Turns one numbered section of a mode's INI file, and the geometry section it names, into a
 * filled LevelConfig and a packed array of tracks. loadLevelConfig does this in a fixed order: the
 * mirroring factors come first because gun, shells and tracks are placed with them, then the level
 * name, which settles the file the geometry is read from, then sequences, tracks and the point
 * lists of the mode. The small helpers bring numbers into the range of their fixed-point or 16-bit
 * fields. The ramp methods later interpolate between the loaded start and finish values.
 */
#include "rules/levelconfig.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "base/files.h"
#include "base/picture.h"
#include "base/strings.h"
#include "config/ini.h"
#include "config/number.h"

namespace {

const char* const kModeFiles[4] = {"data/adventure.ini", "data/puzzle.ini", "data/strategy.ini",
                                   "data/endless.ini"};

// Paths below the game folder; the INI cache keys files by this text, so it stays short.
struct RootPath {
    // An empty or null file name gives an empty text instead of the bare root, so callers test
    // text[0] to see whether a file was named at all. A path of 256 characters or more is cut by
    // snprintf.
    char text[256];
    RootPath(const char* root, const char* file) {
        if (!file || !*file) {
            text[0] = 0;
            return;
        }
        std::snprintf(text, sizeof text, "%s%s", root, file);
    }
};

void copyString(char* dst, int size, const char* src) {
    strCopy(dst, src ? src : "", size);
}

// The fill comes before the early returns, so a sequence that has no name or does not open still
// leaves a defined table of 0xFF bytes. `file` must not be null, since its first character is read
// at once.
void readSequence(const char* root, const char* file, uint8_t* table) {
    std::memset(table, 0xFF, kSequenceSize);
    if (!file[0]) return;
    RootPath path(root, file);
    FILE* f = fileOpen(path.text, 1);
    if (!f) return;
    fileRead(f, table, kSequenceSize);
    fileClose(f);
}

// A point file's pixel value, kept within 16 bits so the Fixed12 of it cannot overflow.
Fixed12 pointPixels(int32_t v) {
    // At the limits the fixed-point value is 32768 * 4096 = 2^27, which leaves room for the
    // callers to subtract it from the picture height in 32 bits.
    if (v < -32768) v = -32768;
    if (v > 32767) v = 32767;
    return fxFromInt(v);
}

// A speed beyond 65536 pixels a tick reads as missing: its Fixed12, and the ramps' differences of two, fit.
Fixed12 speedKey(const char* file, const char* section, const char* key, double factor) {
    // The product is formed in double and range-checked before it becomes an integer. A key of 1.5
    // with factor 1.2 gives 1.5 * 1.2 * 4096 = 7372.8, stored as 7372.
    return numTruncateOr(iniGetFloat(file, section, key) * factor * kFxOne, -(1 << 28), 1 << 28, 0);
}

// Scores scaled by the difficulty's reward; a product that does not fit reads as missing.
int32_t scoreKey(const char* file, const char* section, const char* key, double reward) {
    return numTruncateOr(iniGetInt(file, section, key) * reward, INT32_MIN, INT32_MAX, 0);
}

// Places and sizes far off the screen are kept within 16 bits of pixels (as the track's points are); the
// products of a file's numbers are formed in 64 bits, where no two 32-bit factors can overflow.
int16_t screenCoord(int64_t pixels) {
    return int16_t(std::min<int64_t>(std::max<int64_t>(pixels, INT16_MIN), INT16_MAX));
}

// Mirroring is the pair mul -1 and offset picture size: an x key of 100 then lands at
// kPictureWidth - 100. With mul 1 and offset 0 the key is used as it stands.
int16_t placed(const char* file, const char* section, const char* key, int32_t mul, int32_t offset) {
    return screenCoord(int64_t(iniGetInt(file, section, key)) * mul + offset);
}

// Resets the whole track before filling in the shell and the tunnels, so it has to run before
// loadTrackFile adds the points. cfg must already hold its multipliers and offsets.
void loadTrackSection(const char* levels, const char* section, const LevelConfig& cfg, int shellW, int shellH,
                      Track& track) {
    track = Track{};
    // The key is a scale on the shell picture: 1 with a width of 80 and xmul -1 gives -80. The
    // sign is kept as the mark of a mirrored shell, so code that needs a plain size takes the
    // absolute value.
    int16_t finishW = screenCoord(int64_t(iniGetInt(levels, section, "xsFinish")) * shellW * cfg.xmul);
    int16_t finishH = screenCoord(int64_t(iniGetInt(levels, section, "ysFinish")) * shellH * cfg.ymul);
    // Held in 64 bits so that taking the shell's size off below cannot wrap a 16-bit value;
    // screenCoord clamps the result once more.
    int64_t x = placed(levels, section, "xFinish", cfg.xmul, cfg.xOffset);
    int64_t y = placed(levels, section, "yFinish", cfg.ymul, cfg.yOffset);
    // Mirrored, the shell's far edge becomes its anchor: move by the full size whatever the sign.
    if (cfg.xmul < 0) x -= finishW < 0 ? -finishW : finishW;
    if (cfg.ymul < 0) y -= finishH < 0 ? -finishH : finishH;
    track.finishW = finishW;
    track.finishH = finishH;
    // Example: xFinish 100, size 80 and xmul -1 give kPictureWidth - 100 - 80 = kPictureWidth -
    // 180, the left edge of the mirror image of 100 to 180.
    track.finishX = screenCoord(x);
    track.finishY = screenCoord(y);
    // Tunnels must be numbered without a gap, since the first LayerFinish that is missing or 0
    // ends the list. LayerStart may be 0, which is why the finish is the one tested.
    for (int k = 0; k < kTunnelCount; ++k) {
        char key[32];
        std::snprintf(key, sizeof key, "LayerFinish%d", k);
        int16_t finish = int16_t(iniGetInt(levels, section, key));
        if (finish == 0) break;
        std::snprintf(key, sizeof key, "LayerStart%d", k);
        track.tunnels[k].start = int16_t(iniGetInt(levels, section, key));
        track.tunnels[k].finish = finish;
    }
}

}  // namespace

// Linear from s at time 0 to f at timeGamePlay, then held at f. The division truncates: 3 to 6 at
// half time is 3 + 1 = 4. timeGamePlay must not be 0; loadLevelConfig replaces values that are not
// positive.
int LevelConfig::rampByte(int s, int f, int32_t t) const {
    if (t > timeGamePlay) return f;
    return s + int(int64_t(f - s) * t / timeGamePlay);
}

// The difference f - s is still taken in 32 bits; the limit in speedKey keeps it within 2^29.
Fixed12 LevelConfig::rampSpeed(Fixed12 s, Fixed12 f, int32_t t) const {
    if (t > timeGamePlay) return f;
    // 64 bits: a large speed change times a long ramp overflows 32.
    return s + Fixed12(int64_t(f - s) * t / timeGamePlay);
}

// Difficulty 1 is the neutral setting with factor 1.0; 0 gives 0.8 and 3 gives 1.4.
double levelSpeedFactor(int difficulty) {
    return 0.8 + 0.2 * difficulty;
}

double levelRewardFactor(int difficulty) {
    switch (difficulty) {
        case 0:
            return 0.5;
        case 1:
            return 1.0;
        case 2:
            return 1.5;
        default:
            return 2.0;  // the hardest setting continues the steps of one half
    }
}

const char* levelModeFile(int mode) {
    return mode >= 0 && mode < 4 ? kModeFiles[mode] : nullptr;
}

int levelCount(const char* root, int mode) {
    const char* modeName = levelModeFile(mode);
    if (!modeName) return 0;
    RootPath modePath(root ? root : "", modeName);
    int n = 0;
    // A gap ends the count: sections 0, 1 and 3 give 2.
    for (; n <= kLastLevelIndex; ++n) {
        char section[16];
        std::snprintf(section, sizeof section, "%d", n);
        if (!*iniGetString(modePath.text, section, "level")) break;
    }
    return n;
}

// A mode without levels and a mode with one level both give 0; levelCount tells them apart.
int lastLevelIndex(const char* root, int mode) {
    const int n = levelCount(root, mode);
    return n > 0 ? n - 1 : 0;
}

// `tracks` needs room for kMaxTracks entries, and only the first *trackCount of them are
// meaningful afterwards. A mode outside 0..3 reads the first mode's file, while cfg.mode keeps the
// number passed in.
void loadLevelConfig(const char* root, int mode, int levelIndex, int difficulty, int restart,
                     LevelConfig& cfg, Track* tracks, int* trackCount, int shellW, int shellH) {
    cfg = LevelConfig{};
    *trackCount = 0;
    if (!root) root = "";
    cfg.mode = mode;
    cfg.levelIndex = levelIndex;
    cfg.difficulty = difficulty;
    std::memset(cfg.flevel, 0xFF, kSequenceSize);
    std::memset(cfg.fgun, 0xFF, kSequenceSize);
    const char* modeName = levelModeFile(mode);
    if (!modeName) modeName = kModeFiles[0];
    RootPath modePath(root, modeName);
    RootPath levelsPath(root, "data/levels.ini");
    const char* mf = modePath.text;
    const char* lf = levelsPath.text;
    char section[16];
    std::snprintf(section, sizeof section, "%d", levelIndex);

    const double speed = levelSpeedFactor(difficulty);
    const double reward = levelRewardFactor(difficulty);

    // A factor of 0 would fold the whole level onto one line; missing keys mean "not mirrored".
    cfg.xmul = iniGetInt(mf, section, "xmul");
    if (cfg.xmul == 0) cfg.xmul = 1;
    cfg.ymul = iniGetInt(mf, section, "ymul");
    if (cfg.ymul == 0) cfg.ymul = 1;
    cfg.xOffset = cfg.xmul < 0 ? kPictureWidth : 0;
    cfg.yOffset = cfg.ymul < 0 ? kPictureHeight : 0;
    cfg.timeGamePlay = iniGetInt(mf, section, "TimeGamePlay");
    // The ramps divide by this value, so zero and negative lengths are replaced here.
    if (cfg.timeGamePlay <= 0) cfg.timeGamePlay = 1200000;
    cfg.nElem = iniGetInt(mf, section, "nElem");
    cfg.nShot = iniGetInt(mf, section, "nShot");
    cfg.nStar = iniGetInt(mf, section, "nStar");

    // The entry speeds use factor 1.0 and so do not change with the difficulty, unlike the four
    // ramp speeds below.
    cfg.velocityStartMin = speedKey(mf, section, "VelocityStartMin", 1.0);
    if (cfg.velocityStartMin == 0) cfg.velocityStartMin = fxFromInt(10);
    cfg.velocityStartMax = speedKey(mf, section, "VelocityStartMax", 1.0);
    if (cfg.velocityStartMax == 0) cfg.velocityStartMax = fxFromInt(20);
    cfg.vMinStart = speedKey(mf, section, "vMinStart", speed);
    cfg.vMaxStart = speedKey(mf, section, "vMaxStart", speed);
    cfg.vMinFinish = speedKey(mf, section, "vMinFinish", speed);
    // Raising the finish to the start means the speed never falls during a level. A missing
    // vMinFinish reads as 0, so a vMinStart of 2 alone gives a constant minimum of 2.
    if (cfg.vMinFinish < cfg.vMinStart) cfg.vMinFinish = cfg.vMinStart;
    cfg.vMaxFinish = speedKey(mf, section, "vMaxFinish", speed);
    if (cfg.vMaxFinish < cfg.vMaxStart) cfg.vMaxFinish = cfg.vMaxStart;

    cfg.bonusStart = uint8_t(iniGetInt(mf, section, "BonusStart"));
    cfg.bonusFinish = uint8_t(iniGetInt(mf, section, "BonusFinish"));
    if (cfg.bonusFinish < cfg.bonusStart) cfg.bonusFinish = cfg.bonusStart;
    cfg.bonusTrack = iniGetInt(mf, section, "BonusTrack");
    if (cfg.bonusTrack == 0) cfg.bonusTrack = 10000;
    cfg.bonusGun = int16_t(iniGetInt(mf, section, "BonusGun"));
    if (cfg.bonusGun == 0) cfg.bonusGun = 20;
    cfg.bubbleStart = uint8_t(iniGetInt(mf, section, "BubbleStart"));
    cfg.bubbleFinish = uint8_t(iniGetInt(mf, section, "BubbleFinish"));
    if (cfg.bubbleFinish < cfg.bubbleStart) cfg.bubbleFinish = cfg.bubbleStart;

    copyString(cfg.level, sizeof cfg.level, iniGetString(mf, section, "level"));
    cfg.sectionFound = cfg.level[0] != 0;
    cfg.lastLevel = lastLevelIndex(root, mode);
    // data/levels.ini wins when both files have the section. When neither has it, lf stays there
    // and the geometry keys read as missing. Every later read through lf, tracks included, depends
    // on this choice.
    if (cfg.sectionFound && !iniHasSection(lf, cfg.level) && iniHasSection(mf, cfg.level)) lf = mf;
    cfg.gunX = placed(lf, cfg.level, "xgun", cfg.xmul, cfg.xOffset);
    cfg.gunY = placed(lf, cfg.level, "ygun", cfg.ymul, cfg.yOffset);
    copyString(cfg.back, sizeof cfg.back, iniGetString(lf, cfg.level, "back"));
    copyString(cfg.boss, sizeof cfg.boss, iniGetString(mf, section, "boss"));
    cfg.nShotsElem = iniGetInt(mf, "multicolors", "nShotsElem");

    char file[128];
    copyString(file, sizeof file, iniGetString(lf, cfg.level, "flevel"));
    readSequence(root, file, cfg.flevel);
    copyString(file, sizeof file, iniGetString(mf, section, "fgun"));
    readSequence(root, file, cfg.fgun);

    for (int k = 0; k < kMaxTracks; ++k) {
        char key[16], trackSection[64];
        std::snprintf(key, sizeof key, "track%d", k);
        copyString(trackSection, sizeof trackSection, iniGetString(lf, cfg.level, key));
        if (!trackSection[0]) break;
        // Slots are filled by count and not by key number: if track1 fails to load, its slot is
        // reused and track2 ends up in tracks[1].
        Track& track = tracks[*trackCount];
        loadTrackSection(lf, trackSection, cfg, shellW, shellH, track);
        copyString(file, sizeof file, iniGetString(lf, trackSection, "track"));
        RootPath trackPath(root, file);
        if (!trackPath.text[0] || !loadTrackFile(track, trackPath.text, cfg.xOffset, cfg.yOffset, cfg.xmul,
                                                 cfg.ymul, kPictureHeight))
            continue;  // a track without points cannot carry a chain: the level goes on without it
        // Bits 7 and 8 carry the packed index, so the second loaded track gets 1 << 7 = 128.
        track.markerFlags = uint16_t((*trackCount & 3) << 7);
        ++*trackCount;
    }

    if (mode == 0) {
        RootPath adventure(root, kModeFiles[0]);
        cfg.scoreStars = scoreKey(adventure.text, section, "scoreStars", reward);
    }
    if (mode == 2) {
        copyString(file, sizeof file, iniGetString(mf, section, "puzzlepoint"));
        RootPath points(root, file);
        int32_t raw[kMaxTargetPoints * 4];
        cfg.targetCount = points.text[0] ? readPointFile(points.text, 4, kMaxTargetPoints, raw) : 0;
        // Each entry is four numbers: x, y and the escape vector. The y is flipped, so 100 in the
        // file becomes kPictureHeight - 100; the vector is stored unchanged.
        for (int i = 0; i < cfg.targetCount; ++i) {
            cfg.targets[i].point = {pointPixels(raw[4 * i]),
                                    fxFromInt(kPictureHeight) - pointPixels(raw[4 * i + 1])};
            cfg.targets[i].ex = raw[4 * i + 2];
            cfg.targets[i].ey = raw[4 * i + 3];
        }
    }
    // cfg was reset at the top, so on a restart live, livePointCount and scoreLive stay 0.
    if (!restart) {
        cfg.live = uint8_t(iniGetInt(mf, section, "live"));
        if (cfg.live) {
            copyString(file, sizeof file, iniGetString(mf, section, "livepoint"));
            RootPath points(root, file);
            int32_t raw[kMaxLivePoints * 2];
            cfg.livePointCount = points.text[0] ? readPointFile(points.text, 2, kMaxLivePoints, raw) : 0;
            for (int i = 0; i < cfg.livePointCount; ++i)
                cfg.livePoints[i] = {pointPixels(raw[2 * i]),
                                     fxFromInt(kPictureHeight) - pointPixels(raw[2 * i + 1])};
        }
        cfg.scoreLive = scoreKey(mf, section, "scoreLive", reward);
    }
}
