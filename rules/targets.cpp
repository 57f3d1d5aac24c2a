// Strategy mode's target bubbles: brought by the marker, wobbling, popped by a pearl popping beside them,
// and their fish swimming off.
#include <algorithm>

#include "rules/gamerules.h"

namespace {

constexpr Fixed12 kWobble = fxFromInt(5);  // ± pixels around the point

Fixed12 wobbleSpeed(GameRandom& rng) {
    return 1024 + (3072 * rng.next() >> 15);  // 0.25 .. 1 pixel a tick
}

}  // namespace

void GameRules::targetsStart() {
    targets = TargetBubbles{};
    if (cfg.mode != MODE_STRATEGY) return;
    targets.count = cfg.targetCount < kTargetSlots ? cfg.targetCount : kTargetSlots;
    targets.left = targets.count;
    for (int i = 0; i < targets.count; ++i) {
        TargetBubble& b = targets.slots[i];
        b.state = TARGET_WAITING;
        b.x = cfg.targets[i].point.x;
        b.y = cfg.targets[i].point.y;
        // A quarter of the escape vector is the fish's speed; more than 256 px a tick is nonsense data.
        b.ex = std::clamp(cfg.targets[i].ex, -1024, 1024);
        b.ey = std::clamp(cfg.targets[i].ey, -1024, 1024);
        b.wobVX = wobbleSpeed(targets.rng);
        b.wobVY = -wobbleSpeed(targets.rng);
    }
}

void GameRules::targetArrives(TargetBubble& b) {
    b.state = TARGET_ARRIVING;
    b.size = 0;
    b.ticks = 0;
    pan("bubble_appear", b.x);
}

void GameRules::targetsNearMarker(const Track& track) {
    const int mx = fxToPixel(track.markerPoint.x), my = fxToPixel(track.markerPoint.y);
    for (int i = 0; i < targets.count; ++i) {
        TargetBubble& b = targets.slots[i];
        if (b.state != TARGET_WAITING) continue;
        // A square, not a circle: a bubble beside a corner of the track must still be reached.
        const int dx = fxToPixel(b.x) - mx, dy = fxToPixel(b.y) - my;
        if (dx >= -20 && dx <= 20 && dy >= -20 && dy <= 20) targetArrives(b);
    }
}

void GameRules::targetsNearPop(FxPoint point) {
    const int px = fxToPixel(point.x), py = fxToPixel(point.y);
    for (int i = 0; i < targets.count; ++i) {
        TargetBubble& b = targets.slots[i];
        if (b.state != TARGET_ARRIVING && b.state != TARGET_ACTIVE) continue;
        const int dx = fxToPixel(b.x + b.wobX) - px, dy = fxToPixel(b.y + b.wobY) - py;
        if (dx > 21 || dx < -21 || dy > 21 || dy < -21) continue;
        b.state = TARGET_POPPING;
        b.ticks = 0;
        --targets.left;
        pan("bubble_pop", b.x);
        events->effect(GameEffect::TargetPop, {b.x + b.wobX, b.y + b.wobY});
    }
}

int GameRules::targetsLeft() const {
    return targets.left;
}

void GameRules::targetsTick() {
    if (cfg.mode != MODE_STRATEGY || defeatWindow.active(time)) return;
    // The marker may miss a bubble far off the track: whatever it did not bring comes when play begins,
    // so every level can be won.
    const bool previewOver = time >= startWindow.start + kPreviewMs;
    for (int i = 0; i < targets.count; ++i) {
        TargetBubble& b = targets.slots[i];
        ++b.ticks;
        switch (b.state) {
            case TARGET_WAITING:
                if (previewOver) targetArrives(b);
                break;
            case TARGET_ARRIVING:
                b.size += 3;
                if (b.size >= kTargetBubbleSize) {
                    b.size = kTargetBubbleSize;
                    b.state = TARGET_ACTIVE;
                }
                [[fallthrough]];
            case TARGET_ACTIVE:
                b.wobX += b.wobVX;
                b.wobY += b.wobVY;
                if (b.wobX > kWobble || b.wobX < -kWobble) {
                    b.wobX = b.wobX > 0 ? kWobble : -kWobble;
                    b.wobVX = b.wobX > 0 ? -wobbleSpeed(targets.rng) : wobbleSpeed(targets.rng);
                }
                if (b.wobY > kWobble || b.wobY < -kWobble) {
                    b.wobY = b.wobY > 0 ? kWobble : -kWobble;
                    b.wobVY = b.wobY > 0 ? -wobbleSpeed(targets.rng) : wobbleSpeed(targets.rng);
                }
                break;
            case TARGET_POPPING:
                if (b.ticks >= kTargetPopTicks) {
                    b.state = TARGET_LEAVING;
                    b.x += b.wobX, b.y += b.wobY;
                    b.wobX = b.wobY = 0;
                }
                break;
            case TARGET_LEAVING:
                b.x -= b.ex * 1024;  // a quarter of the escape vector a tick
                b.y -= b.ey * 1024;
                events->effect(GameEffect::TargetTrail, {b.x, b.y});
                if (b.x < fxFromInt(-32) || b.y < fxFromInt(-32) || b.x > fxFromInt(672) ||
                    b.y > fxFromInt(512) || (b.ex == 0 && b.ey == 0))
                    b.state = TARGET_GONE;
                break;
            default:
                break;
        }
    }
}
