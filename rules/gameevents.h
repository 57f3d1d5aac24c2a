#pragma once
// What the rules ask of the scene around them: sounds by name, floating messages, HUD refreshes and
// effects. The defaults do nothing, so the rules run headless (benchmarks, look-ahead copies, the level
// runner); the game scene plays and shows what it is asked.
#include <cstdint>

#include "rules/pearl.h"

enum class GameMessage {
    InARow,    // `In_a_row` followed by " - %d"
    Combo,     // `Combo%d`
    BestShot,  // `BestShot`
    Bonus,     // `Bonus%d`
};

enum class GameEffect {
    Muzzle,          // a pearl leaves the gun
    Impact,          // a shot hits the chain
    Pop,             // a visible pearl pops (two bursts)
    RocketTrail,     // a rocket shot's trail, every tick of its flight
    CreatureCaught,  // the creature was shot: a burst, and one more life to show
    CreatureHome,    // it reached the HUD icon: the icon pulses
    TargetPop,       // a target bubble bursts
    TargetTrail,     // a freed fish's trail, every tick of its swim
};

class GameEvents {
  public:
    virtual ~GameEvents() = default;
    // pan -1 left .. 1 right
    virtual void playSound(const char*, float) {}
    // No second copy while one plays.
    virtual void playSoundOnce(const char*, float) {}
    // The scene hides the messages on screen before it shows a new one.
    virtual void showMessage(GameMessage, int) {}
    virtual void scoreChanged(int32_t) {}
    // The HUD "stars" number: shots left in puzzle mode, the profile's stars otherwise.
    virtual void starsTextChanged() {}
    // Volume 0..1 of the rolling sound; negative stops it.
    virtual void rolling(float) {}
    virtual void stopMusic() {}
    virtual void effect(GameEffect, FxPoint) {}
    // A star pearl was caught at this point: the scene flies it to the HUD.
    virtual void starCaught(FxPoint) {}
};
