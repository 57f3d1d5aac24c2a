#pragma once
// The rules of one level: the section of the mode's level file plus the geometry it names in
// data/levels.ini (gun, background, fixed sequences, tracks with their shells and tunnels).
#include <cstdint>

#include "base/fixed.h"
#include "rules/pearl.h"
#include "rules/track.h"

constexpr int kMaxTracks = 3;
constexpr int kSequenceSize = 1024;
constexpr int kMaxTargetPoints = 20;
constexpr int kMaxLivePoints = 40;
constexpr int kLastLevelIndex = 39;

struct TargetPoint {
    FxPoint point;
    int32_t ex = 0, ey = 0;  // escape vector handed to the target bubble, raw pixels
};

struct LevelConfig {
    int32_t mode = 0;
    int32_t levelIndex = 0;
    int32_t difficulty = 0;
    int32_t xmul = 1, ymul = 1;
    int32_t xOffset = 0, yOffset = 0;
    int32_t timeGamePlay = 1200000;
    int32_t nElem = 0;
    int32_t nShot = 0;
    int32_t nStar = 0;
    Fixed12 velocityStartMin = 0, velocityStartMax = 0;
    Fixed12 vMinStart = 0, vMaxStart = 0, vMinFinish = 0, vMaxFinish = 0;
    uint8_t bonusStart = 0, bonusFinish = 0;
    int32_t bonusTrack = 10000;
    int16_t bonusGun = 20;
    uint8_t bubbleStart = 0, bubbleFinish = 0;
    char level[64] = {};
    char back[128] = {};
    char boss[128] = {};
    int16_t gunX = 0, gunY = 0;
    int32_t nShotsElem = 0;
    uint8_t flevel[kSequenceSize];
    uint8_t fgun[kSequenceSize];
    int32_t scoreStars = 0;
    TargetPoint targets[kMaxTargetPoints];
    int32_t targetCount = 0;
    uint8_t live = 0;
    FxPoint livePoints[kMaxLivePoints];
    int32_t livePointCount = 0;
    int32_t scoreLive = 0;
    bool sectionFound = false;            // the mode file has a section for this level
    int32_t lastLevel = kLastLevelIndex;  // the mode's last level: a level pack may end early

    // Points per popped pearl.
    int32_t pearlPoints() const { return 5 + 5 * difficulty; }
    // Ramps over the game clock from the Start to the Finish values.
    int colourCount(int32_t t) const { return rampByte(bubbleStart, bubbleFinish, t); }
    int bonusCount(int32_t t) const { return rampByte(bonusStart, bonusFinish, t); }
    Fixed12 vMin(int32_t t) const { return rampSpeed(vMinStart, vMinFinish, t); }
    Fixed12 vMax(int32_t t) const { return rampSpeed(vMaxStart, vMaxFinish, t); }

    int rampByte(int s, int f, int32_t t) const;
    Fixed12 rampSpeed(Fixed12 s, Fixed12 f, int32_t t) const;
};

double levelSpeedFactor(int difficulty);
double levelRewardFactor(int difficulty);
// "data/adventure.ini" and so on; null for a mode outside 0..3.
const char* levelModeFile(int mode);

// The levels of `mode`: the sections 0, 1, ... of its file up to the first that names no geometry, at most
// kLastLevelIndex + 1. A mod's level pack may be shorter than the game's.
int levelCount(const char* root, int mode);
// The index of the mode's last level (0 for a mode without levels).
int lastLevelIndex(const char* root, int mode);

// Reads the level `levelIndex` of `mode` from the game folder `root` ("" for the working directory, else a
// path ending in '/'), and its tracks. The geometry named by `level`, and the track sections it names, come
// from data/levels.ini, or from the mode file itself when data/levels.ini has no section of that name (a
// level pack keeps its own geometry beside its levels). restart 1 skips the creature keys (a replay after a
// lost life). Tracks whose file is missing or unusable are left out, so trackCount may be below the keys
// present.
void loadLevelConfig(const char* root, int mode, int levelIndex, int difficulty, int restart,
                     LevelConfig& cfg, Track* tracks, int* trackCount, int shellWidth = 80,
                     int shellHeight = 80);
