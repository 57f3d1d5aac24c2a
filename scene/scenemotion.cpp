/*
 * Keeps two snapshots of the rules, one from before a scene step and one from after it, and gives
 * the drawing code values blended between them. The queries that take the live rules compare them
 * with the later snapshot first: a value that has changed since the step is returned as it is now,
 * and only an unchanged one is blended. Positions that moved too far and pearl slots that changed
 * hands are not blended either. noteBefore has to run ahead of the step and noteAfter behind it,
 * because noteAfter also stores the step number that fraction() measures from. Nothing here writes
 * to the rules.
 */
#include "scene/scenemotion.h"

#include <cmath>
#include <cstdlib>

#include "base/stepblend.h"

namespace {

// Nothing of the rules travels this far in one step (a shot flies 24 pixels): farther is a jump.
constexpr float kJumpPixels = 64;
// The same limit in the fixed-point units that points and path positions use, so their differences
// compare with it directly.
constexpr Fixed12 kJump = fxFromInt(64);

bool samePoint(const FxPoint& a, const FxPoint& b) {
    return a.x == b.x && a.y == b.y;
}

// Each axis is tested by itself, so the limit is a square and not a circle: a move of 60 by 60
// pixels passes although it is about 85 pixels long.
bool near(const FxPoint& a, const FxPoint& b) {
    return std::abs(a.x - b.x) <= kJump && std::abs(a.y - b.y) <= kJump;
}

// Scales the difference in double and rounds to the nearest unit. From 100 to 200 at 0.25 it gives
// 125, and at 1 it lands exactly on `after`.
Fixed12 blendFx(Fixed12 before, Fixed12 after, float f) {
    return before + Fixed12(std::lround(double(after - before) * f));
}

// The flags that make a pearl the one it is: state, colour, track, kind; visibility changes at a tunnel.
constexpr uint16_t kIdentity = 0x7 | 0x38 | 0x180 | 0x3E00;

}  // namespace

// Copies values instead of keeping a reference, because the rules change in place and the earlier
// state would be lost with the step.
void SceneMotion::Places::note(const GameRules& r) {
    time = r.time;
    auto pearlPlace = [](const Pearl& p) { return PearlPlace{p.point, p.dir, p.pos, p.flags, p.size}; };
    for (int i = 0; i < kPearlCount; ++i) pearls[i] = pearlPlace(r.pearls[i]);
    current = pearlPlace(r.current);
    next = pearlPlace(r.next);
    angle = r.angle;
    // Stored through the same float conversion that gunGrowth() applies to the live value, so that
    // its exact comparison holds while nothing has changed.
    growth = float(r.gunPearlGrowth());
    for (int k = 0; k < kMaxTracks; ++k) {
        markers[k] = r.tracks[k].markerPoint;
        shellGlow[k] = r.tracks[k].shellGlow;
    }
    shakeX = r.shakeX, shakeY = r.shakeY;
    boss = r.boss.point;
    bossClock = r.boss.clock;
    const Creature& c = r.creature;
    creatureX = c.x, creatureY = c.y, mantaX = c.mantaX, mantaY = c.mantaY, bubbleSize = c.bubbleSize;
    for (int i = 0; i < kTargetSlots; ++i) {
        const TargetBubble& b = r.targets.slots[i];
        // The wobble is added before storing, so drift and wobble blend as one movement. The state
        // is kept beside it to show when a slot has changed.
        targetX[i] = b.x + b.wobX, targetY[i] = b.y + b.wobY, targetState[i] = b.state;
    }
}

void SceneMotion::noteBefore(const GameRules& rules) {
    before_.note(rules);
}

// The step number belongs to this snapshot. If it were not refreshed here, fraction() would
// measure the new pair of snapshots against an older step.
void SceneMotion::noteAfter(const GameRules& rules) {
    after_.note(rules);
    steppedAt_ = stepBlendStep();
}

float SceneMotion::fraction() const {
    return stepBlendFraction(steppedAt_);
}

// The live value wins over the blend: if `after` is 20 and the rules already say 25, the answer is
// 25 whatever the fraction.
float SceneMotion::place(int32_t before, int32_t after, int32_t now, float jump) const {
    if (now != after) return float(now);
    return blendPlace(float(before), float(after), fraction(), jump);
}

int32_t SceneMotion::time(const GameRules& rules) const {
    if (rules.time != after_.time) return rules.time;
    return blendClock(before_.time, after_.time, fraction());
}

// Decides whether the two snapshots of a slot may be joined by a movement. Equal identity bits
// pass at once, and differing ones pass only for the state changes listed below. The tunnel bit
// and the distance are tested in both cases.
bool SceneMotion::samePearl(const PearlPlace& b, const PearlPlace& a) const {
    if ((b.flags & kIdentity) != (a.flags & kIdentity)) {
        // A pearl changes state only on its way: a shot slides in, an inserted one joins the chain, a
        // chain pearl pops where it is. From nothing, or out of popping, a new pearl took the slot.
        const int from = b.flags & 7, to = a.flags & 7;
        const bool onItsWay = (from == PEARL_SHOT && to == PEARL_INSERTING) ||
                              (from == PEARL_SHOT && to == PEARL_CHAIN) ||
                              (from == PEARL_INSERTING && to == PEARL_CHAIN) ||
                              ((from == PEARL_CHAIN || from == PEARL_INSERTING) && to == PEARL_POPPING);
        // The mask leaves out the track bits 0x180, so a shot may take on a track as it joins a
        // chain. A change of track with the state unchanged is still refused, because `from`
        // equals `to` and none of the listed transitions matches.
        if (!onItsWay || ((b.flags ^ a.flags) & 0x3E38)) return false;  // colour and kind stay
    }
    // Into or out of a tunnel is a jump, and so is anything farther than a step's travel.
    return !((b.flags ^ a.flags) & 0x40) && near(b.point, a.point);
}

// Starts from a copy of the live pearl and overwrites only what moves, so the fields that are not
// blended keep their current values.
Pearl SceneMotion::pearl(const GameRules& rules, int index) const {
    Pearl shown = rules.pearls[index];
    const float f = fraction();
    const PearlPlace &b = before_.pearls[index], &a = after_.pearls[index];
    // A live flag or point that differs from the later snapshot means the pearl was altered after
    // the step, and blending would draw it back at a place it has already left.
    if (f >= 1 || shown.flags != a.flags || !samePoint(shown.point, a.point) || !samePearl(b, a))
        return shown;
    shown.point = {blendFx(b.point.x, a.point.x, f), blendFx(b.point.y, a.point.y, f)};
    shown.dir = {blendFx(b.dir.x, a.dir.x, f), blendFx(b.dir.y, a.dir.y, f)};
    // A position along one track means nothing on another, so it is blended only when both
    // snapshots name the same track. Otherwise the live position stays, even though the point on
    // screen is blended.
    if ((b.flags & 0x180) == (a.flags & 0x180) && std::abs(a.pos - b.pos) <= kJump)
        shown.pos = blendFx(b.pos, a.pos, f);
    shown.size = uint8_t(std::lround(blendValue(b.size, a.size, f)));
    return shown;
}

int32_t SceneMotion::angle(const GameRules& rules) const {
    if (rules.angle != after_.angle) return rules.angle;  // the pointer aimed it since: at once
    return blendAngle(before_.angle, after_.angle, fraction(), kFullTurn);
}

Pearl SceneMotion::gunPearl(const GameRules& rules, bool current) const {
    Pearl shown = current ? rules.current : rules.next;
    // How far the drawn gun lags behind the real one. It is zero once the frame reaches the step's
    // end, or when the aim changed after the step, and the pearl then needs no turning.
    const int32_t turn = angle(rules) - rules.angle;
    if (turn == 0) return shown;
    // Turned with the gun about its centre: between the steps the pearls keep to the gun's circle.
    const double a = double(turn) / kFullTurn * 2 * M_PI, c = std::cos(a), s = std::sin(a);
    const double gx = fxFromInt(rules.gunX), gy = fxFromInt(rules.gunY);
    // The offset from the gun's centre is what gets turned. For a quarter turn c is 0 and s is 1,
    // so an offset of (0, 10) becomes (10, 0).
    const double dx = shown.point.x - gx, dy = shown.point.y - gy;
    // The angle grows from the screen's y axis towards its x axis: (sin, cos) in (x, y).
    shown.point = {Fixed12(std::lround(gx + dx * c + dy * s)), Fixed12(std::lround(gy - dx * s + dy * c))};
    const double ux = shown.dir.x, uy = shown.dir.y;
    // The direction takes the same turn but without the gun's centre, since it is a vector and not
    // a place.
    shown.dir = {Fixed12(std::lround(ux * c + uy * s)), Fixed12(std::lround(-ux * s + uy * c))};
    return shown;
}

// Growth is blended only while it rises. Going from 1.0 to 0.2 means it was restarted, and a blend
// would show the new pearl shrinking first.
float SceneMotion::gunGrowth(const GameRules& rules) const {
    const float now = float(rules.gunPearlGrowth());
    // A shot or a swap since the step starts the growth over: at once.
    if (now != after_.growth || after_.growth < before_.growth) return now;
    return blendValue(before_.growth, after_.growth, fraction());
}

FxPoint SceneMotion::marker(const GameRules& rules, int track) const {
    const FxPoint now = rules.tracks[track].markerPoint, b = before_.markers[track],
                  a = after_.markers[track];
    if (!samePoint(now, a) || !near(b, a)) return now;
    const float f = fraction();
    return {blendFx(b.x, a.x, f), blendFx(b.y, a.y, f)};
}

// There is no jump limit here, so a large change of glow within one step is still blended.
int32_t SceneMotion::shellGlow(const GameRules& rules, int track) const {
    const int32_t now = rules.tracks[track].shellGlow;
    if (now != after_.shellGlow[track]) return now;
    return int32_t(std::lround(blendValue(float(before_.shellGlow[track]), float(now), fraction())));
}

float SceneMotion::shakeX(const GameRules& rules) const {
    return place(before_.shakeX, after_.shakeX, rules.shakeX, kJumpPixels);
}

float SceneMotion::shakeY(const GameRules& rules) const {
    return place(before_.shakeY, after_.shakeY, rules.shakeY, kJumpPixels);
}

FxPoint SceneMotion::bossPoint(const GameRules& rules) const {
    const FxPoint now = rules.boss.point, b = before_.boss, a = after_.boss;
    if (!samePoint(now, a) || !near(b, a)) return now;
    const float f = fraction();
    return {blendFx(b.x, a.x, f), blendFx(b.y, a.y, f)};
}

int32_t SceneMotion::bossClock(const GameRules& rules) const {
    if (rules.boss.clock != after_.bossClock) return rules.boss.clock;
    return blendClock(before_.bossClock, after_.bossClock, fraction());
}

float SceneMotion::creatureX(const GameRules& rules) const {
    return place(before_.creatureX, after_.creatureX, rules.creature.x, kJumpPixels);
}

float SceneMotion::creatureY(const GameRules& rules) const {
    return place(before_.creatureY, after_.creatureY, rules.creature.y, kJumpPixels);
}

float SceneMotion::mantaX(const GameRules& rules) const {
    return place(before_.mantaX, after_.mantaX, rules.creature.mantaX, kJumpPixels);
}

float SceneMotion::mantaY(const GameRules& rules) const {
    return place(before_.mantaY, after_.mantaY, rules.creature.mantaY, kJumpPixels);
}

// This is a size and not a place, yet it goes through the same limit as the positions.
float SceneMotion::bubbleSize(const GameRules& rules) const {
    return place(before_.bubbleSize, after_.bubbleSize, rules.creature.bubbleSize, kJumpPixels);
}

// A state that differs in either snapshot means that the slot changed, so the live place is used.
// Otherwise the blend runs in fixed-point units, with kJump as its limit, and is turned into
// pixels last.
float SceneMotion::targetX(const GameRules& rules, int slot) const {
    const TargetBubble& t = rules.targets.slots[slot];
    if (t.state != after_.targetState[slot] || t.state != before_.targetState[slot])
        return fxToFloat(t.x + t.wobX);
    return fxToFloat(Fixed12(place(before_.targetX[slot], after_.targetX[slot], t.x + t.wobX, float(kJump))));
}

float SceneMotion::targetY(const GameRules& rules, int slot) const {
    const TargetBubble& t = rules.targets.slots[slot];
    if (t.state != after_.targetState[slot] || t.state != before_.targetState[slot])
        return fxToFloat(t.y + t.wobY);
    return fxToFloat(Fixed12(place(before_.targetY[slot], after_.targetY[slot], t.y + t.wobY, float(kJump))));
}

// Compares positions along the track in the two snapshots only, without the live rules or the
// fraction. A pearl that joined or left the chain during the step does not count.
bool SceneMotion::chainMoved() const {
    for (int i = 0; i < kPearlCount; ++i) {
        const PearlPlace &b = before_.pearls[i], &a = after_.pearls[i];
        if ((a.flags & 7) == PEARL_CHAIN && (b.flags & 7) == PEARL_CHAIN && b.pos != a.pos) return true;
    }
    return false;
}
