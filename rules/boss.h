#pragma once
// The boss: a creature that patrols its own path above the playfield and, every `PeriodAttack` ms, puffs
// up and spits a ring of seven pearls. Its shots are ordinary shots that can slide into the chains.
#include <cstdint>

#include "base/picture.h"
#include "rules/track.h"

enum BossState : uint8_t { BOSS_NONE = 0, BOSS_STOP = 1, BOSS_MOVE = 2, BOSS_ATTACK = 3 };

struct BossAnimation {
    char name[128] = {};  // sprite file; empty: nothing drawn in this state
    int32_t time = 0;     // period, ms
    int32_t length = 0;   // frames
    int32_t sprX = 0, sprY = 0;
};

class Boss {
  public:
    // Reads the boss file `file` (under `root`) and aims it at the gun. False, and the level has no boss,
    // when the file is missing or its attack period is not a positive multiple of 25 (written to gerr.log).
    bool load(const char* root, const char* file, int gunX, int gunY);
    // One tick; true when the boss began an attack in it (the scene plays "boss_preshot").
    bool update(int32_t dt);
    // The box's pixel radius for the ring of shots.
    int ringRadius() const;
    float pan() const { return panAt(fxToFloat(point.x)); }

    bool present = false;
    TrackPath path;
    int32_t bbx1 = 0, bby1 = 0, bbx2 = 0, bby2 = 0;
    int32_t periodAttack = 0;
    bool rectOutline = false, turned = false;
    BossAnimation animations[4];

    FxPoint point, dir;
    Fixed12 pos = 0;
    Fixed12 speed = 0;
    uint8_t state = BOSS_MOVE;
    int32_t clock = 0;
    int32_t attackStart = 0;
    bool shootNow = false;
    int32_t targetX = 0, targetY = 0;  // pixels
    double angle = 0;
};
