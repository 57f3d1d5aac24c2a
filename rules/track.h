#pragma once
// Tracks: the polyline a chain rolls along, read from a text file of points, with the per-segment step
// vectors that turn a position in track units into a screen point and a direction.
#include <cstdint>

#include "base/fixed.h"
#include "rules/fxpoint.h"

constexpr int kTrackMaxPoints = 1000;
// Longest step we accept: the track length in Fixed12 (points x step x 4096) must fit in 32 bits.
constexpr int kTrackMaxStep = 512;
constexpr int kTunnelCount = 4;

struct TrackPath {
    FxPoint points[kTrackMaxPoints];
    FxPoint steps[kTrackMaxPoints];
    int16_t pointCount = 0;
    int16_t step = 0;
};

struct Tunnel {
    int16_t start = 0, finish = 0;  // whole track units; a finish of 0 ends the list
};

struct Track : TrackPath {
    int16_t headPearl = -1;  // rearmost pearl of the chain, -1 when none
    Fixed12 spawnCursor = 0;
    Fixed12 frontPos = 0;
    int16_t finishW = 0, finishH = 0;  // signed: negative draws the shell mirrored
    int16_t finishX = 0, finishY = 0;
    FxPoint markerPoint, markerDir;
    Fixed12 markerPos = 0;
    uint16_t markerFlags = 0;  // bit 6 visible; bits 7-8 track index
    uint8_t markerSize = 32;
    uint8_t stopSoundPlayed = 0;
    Tunnel tunnels[kTunnelCount];
    uint8_t shellFrame = 0;
    int32_t shellGlow = 0;
    uint8_t shellGlowRising = 0;
};

// Reads a track file. Counts above 1000 are cut to 1000 and a file that ends early keeps the points it
// has; a negative count, a step outside 1..512 or fewer than two points give an empty path (false).
bool loadTrackFile(TrackPath& path, const char* fileName, int xOffset, int yOffset, int xmul, int ymul,
                   int height);
// Whole track units.
inline int32_t trackLength(const TrackPath& path) {
    return int32_t(path.pointCount) * path.step;
}
// False, outputs untouched, when the position lies outside the track's segments.
bool trackPointAt(const TrackPath& path, Fixed12 pos, FxPoint* point, FxPoint* dir);
// Visibility and drawing size at a position: shrinking before a tunnel, hidden inside, growing after.
void trackTunnelLook(const Track& track, Fixed12 pos, bool* visible, uint8_t* size);
// Shell frame 0..17 for a fraction of the track covered.
int trackShellFrame(double fraction);
// One tick of the glow pulse over an open shell.
void trackShellGlowStep(Track& track);

// Point files (target and creature points): the count, then `perEntry` integers per entry, at most
// maxEntries. Returns the entries read; out holds them as read.
int readPointFile(const char* fileName, int perEntry, int maxEntries, int32_t* out);
