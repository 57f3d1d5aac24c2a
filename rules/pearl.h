#pragma once
// One pearl of the scene's table: on a chain, flying from the gun, sliding in, or popping.
#include <cstdint>

#include "base/fixed.h"
#include "rules/fxpoint.h"

enum PearlState : int {
    PEARL_FREE = 0,
    PEARL_CHAIN = 1,
    PEARL_SHOT = 2,
    PEARL_INSERTING = 3,
    PEARL_POPPING = 4
};

// Gun pearls use state 2 for "loaded" and 0 for "empty".
constexpr int kGunLoaded = 2;

enum PearlKind : int {
    KIND_PLAIN = 0,
    KIND_X2 = 1,
    KIND_X3 = 2,
    KIND_HELP = 3,
    KIND_PAUSE = 4,
    KIND_COLOR = 5,
    KIND_BACK = 6,
    KIND_BOMB = 7,
    KIND_ROCKET = 8,
    KIND_COLORBOMB = 9,
    KIND_QUAKE = 10,
    KIND_STAR = 11,
    KIND_AQUABOMB = 12,
    KIND_ROCKET_SHOT = 14,
    KIND_WILD = 15,
};

constexpr int kPearlCount = 250;
constexpr Fixed12 kPearlSpacing = fxFromInt(32);  // centres of touching pearls, in track units

struct Pearl {
    FxPoint point;
    FxPoint dir;  // on a track: direction per unit; a shot: velocity per tick
    Fixed12 pos = 0;
    Fixed12 speed = 0;
    // bits 0-2 state, 3-5 colour, 6 visible, 7-8 track, 9-13 kind, 14 a shot of the boss
    uint16_t flags = 0;
    int16_t prev = -1;
    int16_t next = -1;
    int32_t time = 0;
    uint8_t size = 32;

    int state() const { return flags & 7; }
    int colour() const { return (flags >> 3) & 7; }
    bool visible() const { return (flags >> 6) & 1; }
    int track() const { return (flags >> 7) & 3; }
    int kind() const { return (flags >> 9) & 31; }
    bool fromBoss() const { return (flags >> 14) & 1; }

    void setState(int s) { flags = uint16_t((flags & ~7u) | (unsigned(s) & 7)); }
    void setColour(int c) { flags = uint16_t((flags & ~(7u << 3)) | ((unsigned(c) & 7) << 3)); }
    void setVisible(bool v) { flags = uint16_t((flags & ~(1u << 6)) | (v ? 1u << 6 : 0)); }
    void setTrack(int t) { flags = uint16_t((flags & ~(3u << 7)) | ((unsigned(t) & 3) << 7)); }
    void setKind(int k) { flags = uint16_t((flags & ~(31u << 9)) | ((unsigned(k) & 31) << 9)); }
    void setFromBoss(bool b) { flags = uint16_t((flags & ~(1u << 14)) | (b ? 1u << 14 : 0)); }
};
