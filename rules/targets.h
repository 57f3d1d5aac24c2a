#pragma once
// Strategy mode's target bubbles: fish trapped in soap bubbles beside the tracks. The preview marker
// brings them, a pearl popping next to one frees its fish, and the level is won when all are free.
#include <cstdint>

#include "base/fixed.h"

enum TargetState : uint8_t {
    TARGET_WAITING = 0,
    TARGET_ARRIVING = 1,
    TARGET_ACTIVE = 2,
    TARGET_POPPING = 3,
    TARGET_LEAVING = 4,
    TARGET_GONE = 5,  // the fish has left the screen
};

constexpr int kTargetSlots = 20;  // the most a point file may hold
constexpr int kTargetBubbleSize = 64;
constexpr int kTargetPopTicks = 39;

struct TargetBubble {
    uint8_t state = TARGET_GONE;
    Fixed12 x = 0, y = 0;    // the fish; the point while trapped
    int32_t ex = 0, ey = 0;  // escape vector, pixels, screen y down
    Fixed12 wobX = 0, wobY = 0, wobVX = 0, wobVY = 0;
    int32_t size = 0;  // bubble size, pixels
    int32_t ticks = 0;
};

struct TargetBubbles {
    TargetBubble slots[kTargetSlots];
    int32_t count = 0;
    int32_t left = 0;        // not yet freed
    GameRandom rng{125423};  // its own, for the wobble
};
