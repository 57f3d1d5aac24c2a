#pragma once
// The playfield drawn between the rules' steps. The scene notes where everything of the rules that moves
// stands before each tick and after it, and draws the blend of the two by the part of a step the frame has
// run; the rules know nothing of it. What jumped in the step (made, removed, into or out of a tunnel, sent
// farther than anything travels in a step, a new pearl in an old slot) and whatever changed after the step
// (the aim, a swap, a typed word) is drawn where it is now.
#include <cstdint>

#include "rules/gamerules.h"

class SceneMotion {
  public:
    // Around each of the scene's steps.
    void noteBefore(const GameRules& rules);
    void noteAfter(const GameRules& rules);
    // How far between the two the frame being drawn lies (1 when the scene did not take the latest step).
    float fraction() const;

    // What to draw, from the rules as they are now.
    int32_t time(const GameRules& rules) const;
    Pearl pearl(const GameRules& rules, int index) const;
    // The gun's pearl at its mouth (or the next one on its back), turned with the gun.
    Pearl gunPearl(const GameRules& rules, bool current) const;
    int32_t angle(const GameRules& rules) const;
    float gunGrowth(const GameRules& rules) const;
    FxPoint marker(const GameRules& rules, int track) const;
    int32_t shellGlow(const GameRules& rules, int track) const;
    float shakeX(const GameRules& rules) const;
    float shakeY(const GameRules& rules) const;
    FxPoint bossPoint(const GameRules& rules) const;
    int32_t bossClock(const GameRules& rules) const;
    // The creature's point, the manta's and the bubble's size.
    float creatureX(const GameRules& rules) const;
    float creatureY(const GameRules& rules) const;
    float mantaX(const GameRules& rules) const;
    float mantaY(const GameRules& rules) const;
    float bubbleSize(const GameRules& rules) const;
    // A target bubble's fish, wobble included, in pixels.
    float targetX(const GameRules& rules, int slot) const;
    float targetY(const GameRules& rules, int slot) const;

    // Whether a chain pearl moved in the latest step (the frame log reports it).
    bool chainMoved() const;

  private:
    struct PearlPlace {
        FxPoint point, dir;
        Fixed12 pos = 0;
        uint16_t flags = 0;
        uint8_t size = 0;
    };
    struct Places {
        int32_t time = 0;
        PearlPlace pearls[kPearlCount];
        PearlPlace current, next;
        int32_t angle = 0;
        float growth = 1;
        FxPoint markers[kMaxTracks];
        int32_t shellGlow[kMaxTracks] = {};
        int8_t shakeX = 0, shakeY = 0;
        FxPoint boss;
        int32_t bossClock = 0;
        int32_t creatureX = 0, creatureY = 0, mantaX = 0, mantaY = 0, bubbleSize = 0;
        Fixed12 targetX[kTargetSlots] = {}, targetY[kTargetSlots] = {};
        uint8_t targetState[kTargetSlots] = {};

        void note(const GameRules& rules);
    };
    // A place on screen in pixels, jumps drawn at `after`.
    float place(int32_t before, int32_t after, int32_t now, float jump) const;
    // Whether the slot held one pearl through the step, moving as pearls move.
    bool samePearl(const PearlPlace& before, const PearlPlace& after) const;

    Places before_, after_;
    uint32_t steppedAt_ = ~0u;
};
