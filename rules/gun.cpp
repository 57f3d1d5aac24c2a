// The gun: aiming, its two pearls, fire and swap, shots in flight, the hit test and the slide into the
// chain.
#include <cmath>

#include "base/picture.h"
#include "base/trig.h"
#include "rules/gamerules.h"

namespace {

// Shorter than the 32 pixel hit distance in flyShot, so a shot cannot step over a pearl lying on
// its line.
constexpr int32_t kShotSpeed = 24;  // pixels per tick
constexpr Fixed12 kHalfSpacing = fxFromInt(16);
constexpr int32_t kScreenW = fxFromInt(kPictureWidth), kScreenH = fxFromInt(kPictureHeight);

FxPoint aimDirection(int32_t angle) {
    // A turn has 1024 table steps of 4096 units; adding 2048 rounds to the nearest. The mask wraps
    // a full turn, 4194304, back to step 0.
    const int k = ((angle + 2048) >> 12) & 1023;
    return {SinTable[k], CosTable[k]};
}

// The aim angle of the direction (dx, dy) on screen, truncated: 4194304 units a turn, 0 straight down.
int32_t angleTowards(double dx, double dy) {
    // The factor is close to 4194304 / (2 * pi), units per radian. With dx first, straight down is
    // 0 and straight right is about 1048576, a quarter turn. Directions to the left come out
    // negative, and the callers normalise them.
    return int32_t(std::atan2(dx, dy) * 667544.75);
}

}  // namespace

// Brings any angle into 0..kFullTurn by whole turns: -100 becomes 4194204. Exactly kFullTurn is
// left alone, which does no harm because aimDirection maps it to the same step as 0.
int32_t GameRules::normalisedAngle(int32_t a) {
    while (a < 0) a += kFullTurn;
    while (a > kFullTurn - 1 && a != kFullTurn) a -= kFullTurn;
    return a;
}

void GameRules::normaliseAngle() {
    angle = normalisedAngle(angle);
}

// Derives both pearls' points and directions from the angle and the gun position. Call it after
// any change to the angle or to which pearl sits where, or they are drawn and fired from stale
// points.
void GameRules::placeGunPearls() {
    const FxPoint d = aimDirection(angle);
    const FxPoint gun = {fxFromInt(gunX), fxFromInt(gunY)};
    // The loaded pearl sits 50 pixels from the gun's centre, a rocket 55; the next one sits 8
    // pixels out.
    const Fixed12 reach = current.kind() == KIND_ROCKET_SHOT ? Fixed12(fxFromInt(50) * 1.1) : fxFromInt(50);
    current.dir = d;
    current.point = {gun.x + fxMul(reach, d.x), gun.y + fxMul(reach, d.y)};
    next.dir = d;
    next.point = {gun.x + fxMul(fxFromInt(8), d.x), gun.y + fxMul(fxFromInt(8), d.y)};
}

void GameRules::setAngle(int32_t a) {
    angle = a;
    normaliseAngle();
    placeGunPearls();
}

void GameRules::aimAt(int mouseX, int mouseY) {
    setAngle(angleTowards(mouseX - gunX, mouseY - gunY));
}

void GameRules::turnByKeys() {
    if (!rotLeft && !rotRight) return;
    const double s = player->sensitivity;
    const int32_t e = int32_t(s * 11468.8);
    const int32_t k = int32_t(s * 5734.4);
    const int32_t h = time - rotStart;
    // The step grows with the time the key is held. At sensitivity 1, e is 11468 and k is 5734: up
    // to 100 ms a tick turns 11468 units, at 500 ms 68808, and from 1000 ms on 126148. Both
    // formulas agree at 1000 ms, so the speed does not jump there.
    int32_t step = e;
    if (h > 1000)
        step = e + 20 * k;
    else if (h > 100)
        step = e + h * k / 50;
    // Left wins when both keys are held. A growing angle runs from down through right to up,
    // anticlockwise on screen.
    angle += rotLeft ? step : -step;
    normaliseAngle();
    placeGunPearls();
}

// Returns a size without a sign; turnByStick picks the direction. Pushes beyond 1 count as 1. At
// sensitivity 1, half push gives a quarter of the full 57344 units, 14336.
int32_t GameRules::stickTurnStep(double push, double sensitivity) {
    const double f = push < 0 ? (push < -1 ? 1 : -push) : (push > 1 ? 1 : push);
    // Squared, so a small push aims finely; at full push about five degrees a tick at aiming speed 1.
    return int32_t(sensitivity * f * f * 5 * 11468.8);
}

void GameRules::turnByStick() {
    const int32_t step = stickTurnStep(stickTurn, player->sensitivity);
    if (step == 0) return;
    // Pushed left it turns as the Left key does.
    angle += stickTurn < 0 ? step : -step;
    normaliseAngle();
    placeGunPearls();
}

bool GameRules::stickAimAngle(int x, int y, int32_t* out) {
    // Computed in 64 bits because both axes at -32768 sum to 2147483648, one more than a 32-bit
    // int holds. On false, *out is left unwritten.
    if (int64_t(x) * x + int64_t(y) * y < int64_t(kStickAimZone) * kStickAimZone) return false;
    // As the mouse aims: the stick's y grows downwards as the screen's does.
    *out = normalisedAngle(angleTowards(x, y));
    return true;
}

bool GameRules::aimByStick(int x, int y) {
    int32_t a;
    if (!stickAimAngle(x, y, &a)) return false;
    setAngle(a);
    return true;
}

void GameRules::arrowDown(bool left) {
    uint8_t& held = left ? rotLeft : rotRight;
    // Key repeats arrive with the flag already set and must not restart the ramp in turnByKeys.
    // Pressing the other arrow does restart it, since both share rotStart.
    if (!held) rotStart = time;
    held = 1;
}

void GameRules::arrowUp(bool left) {
    (left ? rotLeft : rotRight) = 0;
}

bool GameRules::canFire() const {
    const int32_t t = time;
    // Reloading is the time inside the reload window, not before it ever started.
    const bool reloading = reloadWindow.start <= t && t < reloadWindow.start + reloadWindow.duration;
    // Shots are counted down in each mode, but only puzzle mode refuses to fire when none are
    // left.
    return !endWindow.active(t) && !fireWindow.active(t) && !reloading &&
           t >= startWindow.start + kPlayStartMs && !(cfg.mode == MODE_PUZZLE && cfg.nShot <= 0);
}

bool GameRules::canSwap() const {
    // Unlike firing, swapping is allowed during a reload.
    return time < endWindow.start && time < defeatWindow.start && time >= startWindow.start + kPlayStartMs;
}

EnterAction GameRules::pressEnter() {
    const int32_t t = time;
    // The order of these tests decides what one key means. While the won window is open, Enter
    // does nothing.
    if (wonWindow.active(t)) return EnterAction::None;
    // The one second wait keeps a press meant as a shot from closing the end or defeat display at
    // once.
    if (t >= endWindow.start + 1000) return EnterAction::NextLevel;
    if (t >= defeatWindow.start + 1000) return EnterAction::LoseLife;
    // In strategy mode the press goes on to canFire, which refuses it until play starts.
    if (t < startWindow.start + kPreviewMs && cfg.mode != MODE_STRATEGY) {
        time = kPreviewMs;
        return EnterAction::SkipPreview;
    }
    if (!canFire()) return EnterAction::None;
    // Only opens the window; tick launches the pearl 25 ms later.
    fireWindow.set(t, 300);
    return EnterAction::Fire;
}

void GameRules::pressSwap() {
    if (canSwap()) swapGunPearls();
}

int GameRules::nextGunColour() {
    // The level's scripted colours come first. An entry of 0x80 or more stops the script for good,
    // as fgunPos no longer advances.
    if (fgunPos < kSequenceSize && cfg.fgun[fgunPos] < 0x80) return cfg.fgun[fgunPos++] & 7;
    int c = randomBelow(cfg.colourCount(time));
    bool present[8] = {};
    for (const Pearl& p : pearls)
        if (p.state() == PEARL_CHAIN) present[p.colour()] = true;
    // Redraws up to 20 times for a colour that is in the chain, then keeps the last draw, so an
    // absent colour can still come out, and does when the chain is empty. Each redraw advances the
    // generator, so changing the limit changes the random sequence that follows.
    for (int tries = 0; tries < 20 && !present[c & 7]; ++tries) c = randomBelow(cfg.colourCount(time));
    return c;
}

// Replaces gun colours that no chain pearl has by the lowest colour present: with 2 and 5 in the
// chain, a gun pearl of 3 becomes 2. With no chain pearls the gun is left as it is.
void GameRules::fixGunColours() {
    bool present[8] = {};
    for (const Pearl& p : pearls)
        if (p.state() == PEARL_CHAIN) present[p.colour()] = true;
    int lowest = -1;
    for (int c = 0; c < 8 && lowest < 0; ++c)
        if (present[c]) lowest = c;
    if (lowest < 0) return;
    if (!present[current.colour()]) current.setColour(lowest);
    if (!present[next.colour()]) next.setColour(lowest);
}

// Serves two purposes: with a loaded gun it launches the current pearl and moves the next one up;
// with an empty gun it only loads. Either way the last block refills an empty next slot.
void GameRules::fireShot() {
    events->effect(GameEffect::Muzzle, current.point);
    shotPending = 1;
    --cfg.nShot;
    events->starsTextChanged();
    shotCollapses = 0;
    if (current.state() == kGunLoaded) {
        const int i = allocPearl();
        if (i < 0) return;  // no room for a shot: the gun keeps its pearls
        Pearl& s = pearls[i];
        s.point = current.point;
        // Whole-number multiply: the flight keeps the full precision of the aim direction.
        s.dir = {current.dir.x * kShotSpeed, current.dir.y * kShotSpeed};
        s.setState(PEARL_SHOT);
        s.setColour(current.colour());
        s.setKind(current.kind());
        s.size = current.size;
        current = next;
        placeGunPearls();
        next = Pearl{};
        next.prev = next.next = -1;
        // Each wild shot left converts one gun pearl. With three left, the first launch makes both
        // gun pearls wild and leaves one; at the second, the pearl moving up is already wild and
        // the new next one takes the last.
        if (wildShots > 0 && current.kind() != KIND_WILD) {
            current.setKind(KIND_WILD);
            --wildShots;
        }
        if (wildShots > 0 && next.kind() != KIND_WILD) {
            next.setKind(KIND_WILD);
            --wildShots;
        }
    } else {
        current.setState(kGunLoaded);
        current.setColour(nextGunColour());
        placeGunPearls();
    }
    if (next.state() != kGunLoaded) {
        next.setState(kGunLoaded);
        next.setColour(nextGunColour());
        placeGunPearls();
    }
}

void GameRules::swapGunPearls() {
    Pearl held = current;
    current = next;
    next = held;
    // The copies carried their old points along, so both pearls must be placed again.
    placeGunPearls();
    events->playSound("changegun", gunPan());
}

void GameRules::flyShot(int i) {
    Pearl& s = pearls[i];
    s.point.x += s.dir.x;
    s.point.y += s.dir.y;
    const bool rocket = s.kind() == KIND_ROCKET_SHOT;
    if (rocket) events->effect(GameEffect::RocketTrail, s.point);
    if (s.point.x < 0 || s.point.y < 0 || s.point.x > kScreenW || s.point.y > kScreenH) {
        // The boss's misses are not the player's.
        if (!s.fromBoss()) {
            // A miss ends the flight, which lets endTests judge a puzzle level, and breaks the row
            // of successful shots. A missed rocket does the same without the sound.
            shotPending = 0;
            inARow = 0;
            if (!rocket) pan("ncollapse", s.point.x);
        }
        s.setState(PEARL_FREE);
        return;
    }
    // A rocket never joins the chain: checkMatch handles it on every tick of its flight until it
    // leaves the screen or changes state.
    if (rocket) {
        checkMatch(i, 0);
        shotPending = 0;
        return;
    }
    // Once the end window has begun, ordinary shots fly on without hitting anything.
    if (endWindow.begun(time)) return;
    const int sx = fxToPixel(s.point.x), sy = fxToPixel(s.point.y);
    for (int h = 0; h < kPearlCount; ++h) {
        const Pearl& p = pearls[h];
        // Pearls hidden in a tunnel cannot be hit.
        if (p.state() != PEARL_CHAIN || !p.visible()) continue;
        const int64_t dx = fxToPixel(p.point.x) - sx, dy = fxToPixel(p.point.y) - sy;
        // 1024 is 32 squared, the distance of two touching pearls in whole pixels. The first pearl
        // found in table order is taken, not the nearest.
        if (dx * dx + dy * dy <= 1024) {
            hitChain(i, h);
            return;
        }
    }
    if (!s.fromBoss()) shotCatchesCreature(i);
}

void GameRules::hitChain(int si, int hi) {
    Pearl& s = pearls[si];
    Pearl& h = pearls[hi];
    const bool fromBoss = s.fromBoss();
    // The pearl becomes an ordinary chain pearl, so the flag is cleared; the saved copy still
    // decides whether this hit touches the player's row and pending shot.
    s.setFromBoss(false);
    pan("collision", h.point.x);
    const Track& track = tracks[h.track()];
    // Outside the track the side falls back to "before".
    FxPoint a = h.point, b = h.point, unused;
    trackPointAt(track, h.pos + kPearlSpacing, &a, &unused);
    trackPointAt(track, h.pos - kPearlSpacing, &b, &unused);
    auto dist2 = [&](const FxPoint& p) {
        // Dropping six fraction bits leaves 1/64 pixel, ample for comparing the two distances.
        const int64_t dx = (s.point.x >> 6) - (p.x >> 6), dy = (s.point.y >> 6) - (p.y >> 6);
        return dx * dx + dy * dy;
    };
    s.setState(PEARL_INSERTING);
    s.setTrack(h.track());
    // The shot is linked on the side of h whose neighbouring place is nearer to it. The next link
    // leads to higher positions along the track, so "after" means ahead.
    if (dist2(a) < dist2(b)) {
        s.prev = int16_t(hi);
        s.next = h.next;
        if (h.next >= 0) pearls[h.next].prev = int16_t(si);
        h.next = int16_t(si);
        // Half a spacing is only a starting value; insertionStep works out the real position.
        s.pos = h.pos + kHalfSpacing;
    } else {
        s.next = int16_t(hi);
        s.prev = h.prev;
        // With no pearl behind h, the shot becomes the rearmost of the track, and headPearl must
        // name it or the chain would start one pearl too late.
        if (h.prev >= 0)
            pearls[h.prev].next = int16_t(si);
        else
            tracks[h.track()].headPearl = int16_t(si);
        h.prev = int16_t(si);
        s.pos = h.pos - kHalfSpacing;
    }
    // The first step runs at once, so the impact effect and the match test see the pearl's new
    // place.
    insertionStep(si);
    events->effect(GameEffect::Impact, pearls[si].point);
    if (!checkMatch(si, 0) && !fromBoss) inARow = 0;
    if (!fromBoss) shotPending = 0;
}

// Moves a shot into the chain a little per tick, from hitChain and then from pearlPass, until it
// has a full spacing on both sides. At the end of a chain it is placed in one step.
void GameRules::insertionStep(int si) {
    Pearl& s = pearls[si];
    bool inPlace = true;
    if (s.prev < 0 && s.next < 0) {
        // both neighbours gone: it stays where it is
    } else if (s.prev < 0) {
        s.pos = pearls[s.next].pos - kPearlSpacing;
    } else if (s.next < 0) {
        s.pos = pearls[s.prev].pos + kPearlSpacing;
    } else {
        const Pearl& prev = pearls[s.prev];
        const Pearl& next = pearls[s.next];
        Fixed12 g = next.pos - prev.pos;
        if (g < 2 * kPearlSpacing) {
            const Fixed12 room = 2 * kPearlSpacing - g;
            // The gap must reach 64 pixels and opens by at most 4 a tick. Between touching
            // neighbours, 32 apart, that takes eight steps if nothing else moves them.
            const Fixed12 m = room < fxFromInt(4) ? room : fxFromInt(4);
            moveGroup(s.next, true, m, m);
            if (s.state() != PEARL_INSERTING) return;  // collapsed at the touch the push made
            // moveGroup has changed the neighbour's position, so the gap is measured again.
            g = next.pos - prev.pos;
            s.pos = (prev.pos + next.pos) / 2;
            if (g < 2 * kPearlSpacing) {
                inPlace = false;
                // Sit in the notch between the neighbours, touching both.
                const double px = prev.point.x, py = prev.point.y, nx = next.point.x, ny = next.point.y;
                const double dx = nx - px, dy = ny - py;
                const double len = std::sqrt(dx * dx + dy * dy);
                // g / 8192 is half the gap in pixels. The centre lies 32 pixels from both
                // neighbours, so for a gap of 48 the lift is sqrt(1024 - 576), about 21 pixels,
                // and it sinks to 0 as the gap reaches 64.
                const double half = g / 8192.0;
                const double lift = std::sqrt(std::fmax(0.0, 32.0 * 32.0 - half * half)) * kFxOne;
                double ux = 0, uy = 0;
                if (len > 0) {
                    ux = -dy / len;
                    uy = dx / len;
                    // dir still holds the flight direction here; flipping the normal against it
                    // keeps the pearl on the side it came from.
                    if (ux * s.dir.x + uy * s.dir.y > 0) {
                        ux = -ux;
                        uy = -uy;
                    }
                }
                s.point.x = Fixed12((px + nx) / 2 + ux * lift);
                s.point.y = Fixed12((py + ny) / 2 + uy * lift);
            }
        } else {
            // There is already room, so the pearl joins the nearer neighbour at once. Between 100
            // and 200 pixels, a pearl at 116 goes to 132.
            const bool nextNearer = next.pos - s.pos < s.pos - prev.pos;
            s.pos = nextNearer ? next.pos - kPearlSpacing : prev.pos + kPearlSpacing;
        }
    }
    if (inPlace) {
        s.setState(PEARL_CHAIN);
        // From here dir follows the track and the flight direction is lost, so this must wait
        // until the slide is over.
        trackPointAt(tracks[s.track()], s.pos, &s.point, &s.dir);
    }
}
