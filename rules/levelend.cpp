/*
 * Plays out the end of a level one update at a time on the shared GameRules state, keeping nothing
 * of its own between calls. defeatStep works from the time since the defeat began: it slides each
 * chain back, then clears it with a moving edge, except in a puzzle that ran out of shots, where
 * the chains go from the rear. endBonusStep advances the markers and pays points for each step.
 */
#include "rules/levelend.h"
#include "base/picture.h"

#include <cmath>

namespace {

constexpr Fixed12 kMarkerStep = fxFromInt(16);

// The frontmost pearl of a track's chain that is still whole, -1 when none.
int frontPearl(const GameRules& r, int track) {
    int front = -1;
    for (int i = 0; i < kPearlCount; ++i) {
        const Pearl& p = r.pearls[i];
        if (p.state() == PEARL_CHAIN && p.track() == track && (front < 0 || p.pos > r.pearls[front].pos))
            front = i;
    }
    return front;
}

int rearPearl(const GameRules& r, int track) {
    int rear = -1;
    for (int i = 0; i < kPearlCount; ++i) {
        const Pearl& p = r.pearls[i];
        if (p.state() == PEARL_CHAIN && p.track() == track && (rear < 0 || p.pos < r.pearls[rear].pos))
            rear = i;
    }
    return rear;
}

void popWithSound(GameRules& r, int i) {
    r.popPearl(i);
    r.events->playSoundOnce("move_forward", panAt(fxToFloat(r.pearls[i].point.x)));
}

}  // namespace

void defeatStep(GameRules& r) {
    const int32_t since = r.time - r.defeatWindow.start;
    if (since < 0) return;
    // Out of shots, the clock plays no part: each call takes the rearmost pearl off every track,
    // without the sound.
    if (r.cfg.mode == MODE_PUZZLE && !r.shotPending && r.cfg.nShot <= 0) {
        for (int k = 0; k < r.trackCount; ++k) {
            const int rear = rearPearl(r, k);
            if (rear >= 0) r.popPearl(rear);
        }
        return;
    }
    for (int k = 0; k < r.trackCount; ++k) {
        Track& track = r.tracks[k];
        const double length = trackLength(track);
        // The 500 ms tick belongs to the slide: it is the one that puts the front at the track's start.
        if (since <= 500) {
            // On a track of 1000 units, 250 ms gives u = 0.5 and a front at 500.
            const double u = std::min(since * 0.002, 1.0);
            track.frontPos = fxFromInt(Fixed12(std::lround(length * (1.0 - u))));
            const int front = frontPearl(r, k);
            if (front < 0) continue;
            const int halfW = std::abs(track.finishW) / 2, halfH = std::abs(track.finishH) / 2;
            const int dx = fxToPixel(r.pearls[front].point.x) - (track.finishX + halfW);
            const int dy = fxToPixel(r.pearls[front].point.y) - (track.finishY + halfH);
            // The product acts as a squared radius: an 80 by 80 shell gives 40 * (40 + 16) = 2240,
            // so the front pearl pops within about 47 pixels of the shell's centre.
            if (dx * dx + dy * dy < halfH * (halfW + 16)) popWithSound(r, front);
        } else {
            // Time still counts from the defeat's start, so the edge begins about a seventh of the
            // way down. At 1750 ms on 1000 units it stands at 500, and chain pearls beyond that
            // pop.
            const double w = std::min((since) / 3500.0, 1.0);
            const Fixed12 edge = fxFromInt(Fixed12(std::lround(length * (1.0 - w))));
            for (int i = 0; i < kPearlCount; ++i) {
                const Pearl& p = r.pearls[i];
                if (p.state() == PEARL_CHAIN && p.track() == k && p.pos > edge) popWithSound(r, i);
            }
        }
    }
}

bool endBonusStep(GameRules& r, bool toEnd) {
    bool moved = false;
    for (int k = 0; k < r.trackCount; ++k) {
        Track& track = r.tracks[k];
        const Fixed12 end = fxFromInt(trackLength(track));
        // A marker never passes the end, and a rest below 16 units pays nothing: 40 units left
        // make two steps, worth 20 points at difficulty 1.
        while (track.markerPos + kMarkerStep <= end) {
            track.markerPos += kMarkerStep;
            r.levelBonus += r.cfg.pearlPoints();
            moved = true;
            if (!toEnd) break;
        }
        trackPointAt(track, track.markerPos, &track.markerPoint, &track.markerDir);
        bool visible;
        trackTunnelLook(track, track.markerPos, &visible, &track.markerSize);
        r.targetsNearMarker(track);
    }
    return moved;
}
