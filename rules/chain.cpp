// The pearl chains: the table of pearls, spawning at the track start, pushing, gap closing, back-rolling
// and the loss at the track end.
#include <cstdlib>

#include "rules/gamerules.h"

namespace {

constexpr Fixed12 kBackSpeed = fxFromInt(-2);
constexpr Fixed12 kStrongPull = fxFromInt(-20);
constexpr Fixed12 kCoastStop = 204;  // 0.05 units per tick
constexpr Fixed12 kPullBack = 6144;  // 1.5 units per tick
// Share of repeats of the last colour, per colour count.
constexpr int kColourBias[9] = {0, 0, 0, 0, 0, 10, 18, 24, 30};

}  // namespace

// Scales a 15-bit draw instead of taking a remainder: n = 5 and a draw of 16384 give 2.
int GameRules::randomBelow(int n) {
    return n * rng.next() / 32768;
}

int GameRules::allocPearl() {
    for (int i = 0; i < kPearlCount; ++i) {
        Pearl& p = pearls[i];
        if (p.state() != PEARL_FREE) continue;
        p.flags = 0;
        p.setVisible(true);
        p.prev = p.next = -1;
        p.time = 0;
        p.size = 32;
        p.speed = 0;
        return i;
    }
    return -1;  // full: nothing in use is ever overwritten
}

// The level's fixed sequence comes first, one entry per pearl, until an entry of 0x80 or more
// stops it. After that the repeat test works in thousandths: 8 colours give 8 * 30 = 240, about
// 24%, and fewer than 5 give no chance. Otherwise the draw is even, so it can still hit the last
// colour.
int GameRules::newChainColour() {
    if (flevelPos < kSequenceSize && cfg.flevel[flevelPos] < 0x80) return cfg.flevel[flevelPos++] & 7;
    int n = cfg.colourCount(time);
    if (n > 8) n = 8;
    // The repeat test draws only when there is a last colour to repeat.
    if (lastColour != kNoColour && ((1000 * rng.next()) >> 15) < n * kColourBias[n]) return lastColour;
    int c = randomBelow(n) & 7;
    lastColour = uint8_t(c);
    return c;
}

int GameRules::newChainPearl(int k, Fixed12 pos) {
    int i = allocPearl();
    if (i < 0) return -1;
    Track& track = tracks[k];
    Pearl& p = pearls[i];
    p.setState(PEARL_CHAIN);
    p.setColour(newChainColour());
    p.setTrack(k);
    p.pos = pos;
    trackPointAt(track, pos, &p.point, &p.dir);
    p.prev = -1;
    p.next = track.headPearl;
    if (track.headPearl >= 0) pearls[track.headPearl].prev = int16_t(i);
    track.headPearl = int16_t(i);
    p.speed = 0;
    ++pearlsOnTracks;
    // The cap grows with the count, so a spawn in this mode does not bring the chain nearer to the
    // stop test in updateTrack.
    if (cfg.mode == MODE_STRATEGY) ++cfg.nElem;
    return i;
}

// Joins up the neighbours only for the states that sit in a chain. pearlsOnTracks is not changed
// here, so a caller that drops a chain pearl must lower it, as moveGroup does.
void GameRules::unlinkPearl(int i) {
    Pearl& p = pearls[i];
    int s = p.state();
    if (s == PEARL_CHAIN || s == PEARL_INSERTING || s == PEARL_POPPING) {
        if (p.next >= 0) pearls[p.next].prev = p.prev;
        if (p.prev >= 0)
            pearls[p.prev].next = p.next;
        else if (tracks[p.track()].headPearl == i)
            tracks[p.track()].headPearl = p.next;
    }
    p.prev = p.next = -1;
    p.setState(PEARL_FREE);
}

int GameRules::groupEnd(int i, bool forward) const {
    for (;;) {
        int n = forward ? pearls[i].next : pearls[i].prev;
        if (n < 0 || !touching(i, n)) return i;
        i = n;
    }
}

// Moves the run of touching pearls that starts at p. The move is cut short at the neighbouring
// group, whose speed is added; that group takes the sum through a call with distance 0, which
// leaves its positions alone. Colours are compared only after the pearls have moved.
void GameRules::moveGroup(int p, bool forward, Fixed12 distance, Fixed12 speed) {
    const int q = groupEnd(p, forward);
    const int rear = forward ? p : q;
    const int front = forward ? q : p;
    int contactMover = -1, contactOther = -1;
    if (distance > 0) {
        int n = pearls[front].next;
        if (n >= 0) {
            Fixed12 gap = pearls[n].pos - pearls[front].pos - kPearlSpacing;
            if (distance >= gap) {
                distance = gap;
                speed += pearls[n].speed;
                moveGroup(n, true, 0, speed);
                contactMover = front;
                contactOther = n;
            }
        }
    } else if (distance < 0) {
        int n = pearls[rear].prev;
        if (n >= 0) {
            // Both values are negative here: 3 free units behind the rear make the gap -3, so a
            // distance of -5 is cut to -3.
            Fixed12 gap = pearls[n].pos - pearls[rear].pos + kPearlSpacing;
            if (distance <= gap) {
                distance = gap;
                speed += pearls[n].speed;
                moveGroup(n, false, 0, speed);
                contactMover = rear;
                contactOther = n;
            }
        }
    }
    const Fixed12 absSpeed = speed < 0 ? -speed : speed;
    if (absSpeed > maxMoveSpeed) maxMoveSpeed = absSpeed;

    const int k = pearls[rear].track();
    Track& track = tracks[k];
    for (int i = rear;;) {
        Pearl& pearl = pearls[i];
        // Read before unlinkPearl can clear the link, or the walk would end at the first pearl
        // dropped at the track start.
        const int after = pearl.next;
        pearl.speed = speed;
        pearl.pos += distance;
        if (pearl.pos > track.frontPos) track.frontPos = pearl.pos;
        const int s = pearl.state();
        // A pearl that did not move keeps the point it has.
        if (distance != 0 && (s == PEARL_CHAIN || s == PEARL_POPPING))
            trackPointAt(track, pearl.pos, &pearl.point, &pearl.dir);
        if (pearl.pos < 0) {
            if (pearl.kind() == KIND_STAR) --starPearls;
            unlinkPearl(i);
            --pearlsOnTracks;
            if (cfg.mode == MODE_STRATEGY) --cfg.nElem;
        }
        if (i == front || after < 0) break;
        i = after;
    }

    if (contactMover >= 0 && pearls[contactMover].state() != PEARL_FREE) {
        const Pearl& m = pearls[contactMover];
        if (m.colour() != pearls[contactOther].colour()) {
            pan("collision", m.point.x);
        } else {
            const Fixed12 x = m.point.x;
            if (!checkMatch(contactMover, 0)) pan("collision", x, true);
        }
    }
}

void GameRules::updateMarker(Track& track) {
    const double length = trackLength(track);
    track.markerPos = Fixed12(double(time - startWindow.start) / kPreviewMs * length * kFxOne);
    trackPointAt(track, track.markerPos, &track.markerPoint, &track.markerDir);
    bool visible;
    trackTunnelLook(track, track.markerPos, &visible, &track.markerSize);
    track.markerFlags = uint16_t((track.markerFlags & ~(1u << 6)) | (visible ? 1u << 6 : 0));
    if (cfg.mode == MODE_STRATEGY && visible) targetsNearMarker(track);
}

// During the preview only the marker moves. Afterwards the order matters: spawn, derive the chain
// speed from the last tick's frontPos, clear it, move the rear group, then let closeGaps move the
// rest. moveGroup gathers the new frontPos for the loss test.
void GameRules::updateTrack(int k) {
    Track& track = tracks[k];
    const int32_t t = time;
    const int32_t t0 = startWindow.start;
    if (t < t0 + kPreviewMs) {
        updateMarker(track);
        return;
    }
    if (t == t0 + kPreviewMs) {
        events->playSound("close", 0.0f);
        // the marker hands over to the chain
        track.markerFlags &= uint16_t(~(1u << 6));
    }

    // Spawning: at most one pearl per track per tick.
    if (pearlsOnTracks >= cfg.nElem || backWindow.active(t)) {
        if (!track.stopSoundPlayed) {
            track.stopSoundPlayed = 1;
            events->playSound("bubblestop", 0.0f);
        }
    } else {
        const bool empty = track.headPearl < 0;
        // z is the room between the spawn cursor and the rear pearl. With the cursor at 0 and the
        // rear at 1.25 spacings, the new pearl appears at 0.25, exactly touching it. From 2
        // spacings on it starts at 0, and below 1 a track that has pearls waits.
        const Fixed12 z = (empty ? kPearlSpacing : pearls[track.headPearl].pos) - track.spawnCursor;
        if (z >= 2 * kPearlSpacing)
            newChainPearl(k, 0);
        else if (z >= kPearlSpacing)
            newChainPearl(k, z - kPearlSpacing);
        else if (empty)
            newChainPearl(k, z);
    }
    if (track.headPearl < 0) return;

    const int32_t length = trackLength(track);
    const Fixed12 vMax = cfg.vMax(t), vMin = cfg.vMin(t);
    // The Fixed12 product, taken in 64 bits so long tracks cannot overflow it.
    const int64_t product = int64_t((vMax - vMin) >> 6) * (track.frontPos >> 6);
    // Falls in a line from vMax at the start to vMin at the end: limits of 2 and 1 with the front
    // halfway give 1.5.
    chainSpeed = vMax - Fixed12(product / length);
    track.frontPos = 0;

    const Pearl& rear = pearls[track.headPearl];
    // Once the chain is complete the cursor advances at chain speed, but drops back to a rear
    // pearl that is behind it. A rear more than one spacing ahead gets no drive below until the
    // cursor catches up.
    if (pearlsOnTracks >= cfg.nElem) {
        if (rear.pos >= track.spawnCursor)
            track.spawnCursor += chainSpeed;
        else if (rear.pos >= 0)
            track.spawnCursor = rear.pos;
    }

    Fixed12 b;
    if (t < t0 + kPlayStartMs) {
        double f = double(t - t0 - kPreviewMs) / (kPlayStartMs - kPreviewMs);
        if (f < 0) f = 0;
        if (f > 1) f = 1;
        b = Fixed12(cfg.velocityStartMax - f * double(cfg.velocityStartMax - cfg.velocityStartMin));
    } else {
        Fixed12 base = chainSpeed;
        if (rear.pos - track.spawnCursor > kPearlSpacing || stopWindow.active(t) || backWindow.active(t))
            base = 0;
        // Damping by 57/64 makes recovery gradual: with chainSpeed 1 and a rear speed of -2,
        // successive ticks give about -0.78, 0.30 and then 1, the cap.
        b = base + (rear.speed >> 6) * 57;
        if (b > chainSpeed) b = chainSpeed;
    }
    if (backWindow.active(t)) b = kBackSpeed;
    moveGroup(track.headPearl, true, b, b);
    closeGaps(k, b);

    if (track.frontPos >= fxFromInt(length)) {
        defeat();
    } else if (track.frontPos > 0) {
        track.markerPos = track.frontPos;
    }
}

// Walks the groups from rear to front, with `value` as the speed of the group just handled.
// Differing colours across a gap let the group ahead coast to rest; equal colours pull it back
// harder each tick, from rest -1.5, -2.84, -4.03 units.
void GameRules::closeGaps(int k, Fixed12 value) {
    Track& track = tracks[k];
    if (track.headPearl < 0) return;
    int d = groupEnd(track.headPearl, true);
    // A chain has no more groups than pearls.
    for (int guard = 0; guard < kPearlCount; ++guard) {
        const int a = pearls[d].next;
        if (a < 0) {
            // While the back window is active, the foremost group is drawn back from its front
            // pearl. The test on `value` keeps a single group, already moved by updateTrack, from
            // moving twice.
            if (backWindow.active(time) && value != kBackSpeed) moveGroup(d, false, kBackSpeed, kBackSpeed);
            return;
        }
        const Fixed12 v = pearls[a].speed;
        Fixed12 c;
        if (pearls[d].colour() != pearls[a].colour()) {
            c = (v >> 6) * 57;
            if (std::abs(c) < kCoastStop) c = 0;
        } else {
            c = (v >> 6) * 57 - kPullBack;
            if (value <= kStrongPull) c = value;
        }
        moveGroup(a, true, c, c);
        value = c;
        // A collapse or the track start may have taken the pearl out of the chain.
        if (pearls[a].state() == PEARL_FREE) return;
        d = groupEnd(a, true);
    }
}
