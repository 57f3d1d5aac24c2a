#pragma once
// The life-giving creature: a small sea creature in a bubble that a manta ray brings once the player has
// scored enough in the level. Shot while its bubble is open, it gives one life and flies to the HUD.
#include <cstdint>

#include "base/fixed.h"

enum CreatureState : uint8_t {
    CREATURE_OFF = 0,    // the level has no creature, or it is done
    CREATURE_WAITING,    // for the score to reach the mark
    CREATURE_ARRIVING,   // carried by the manta towards its point
    CREATURE_OPENING,    // the bubble shrinks away
    CREATURE_CATCHABLE,  // 500 ticks to shoot it
    CREATURE_CLOSING,    // missed: the bubble grows back, then it waits elsewhere
    CREATURE_CAUGHT,     // a short pause where it was caught
    CREATURE_FLYING,     // towards the HUD icon
};

constexpr int kMantaSize = 96;           // the manta sprite, pixels
constexpr int kCreatureSize = 40;        // the creature's box
constexpr int kCreatureBubbleSize = 64;  // its closed bubble
constexpr int kMantaSpeed = 6;           // pixels per tick

struct Creature {
    uint8_t state = CREATURE_OFF;
    int32_t x = 0, y = 0;  // the creature's point (pixels); moves only while flying to the HUD
    int32_t mantaX = 0, mantaY = 0;
    int32_t mantaDX = 0, mantaDY = 0;
    bool mantaShown = false;
    int32_t bubbleSize = kCreatureBubbleSize;
    int32_t ticks = 0;
    int32_t scoreMark = 0;
    int32_t value = 0;  // score the player must gain per visit (scoreLive × rewardFactor, applied once)
    bool caught = false;
    int32_t iconX = 20, iconY = 20;  // the HUD icon it flies to; the scene sets the real one
    GameRandom rng{125423};          // its own: the creature never changes the pearls' colours
};
