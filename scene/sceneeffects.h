#pragma once
// What the game scene animates around the pearls: the particle systems and what sets them off, the layer
// of small fish startled by every shot, and the drawing of the boss, the creature and the target bubbles.
// It only reads the rules; its own generators keep it from changing them.
#include <cstdint>

#include "rules/gameevents.h"
#include "scene/particles.h"

class GameRules;
class SceneMotion;
class Sprite;

class SceneEffects {
  public:
    static constexpr int kSwimmers = 9;

    SceneEffects();
    ~SceneEffects();
    SceneEffects(const SceneEffects&) = delete;
    SceneEffects& operator=(const SceneEffects&) = delete;

    // Loads the sprites of the effects, the creature, the bubbles and the level's boss.
    void load(const GameRules& rules);
    // What the rules asked for.
    void effect(GameEffect kind, FxPoint at);
    // Once per tick, after the rules' tick.
    void tick(const GameRules& rules);

    // Drawn over the background, under the pearls, `between` of the way from the latest tick's start.
    void drawSwimmers(float between) const;
    // Drawn after the gun: particles, the creature, the target bubbles and the boss, between the steps as
    // `motion` has them.
    void draw(const GameRules& rules, const SceneMotion& motion) const;

    ParticleSystem general, creatureSparks, trails;
    int32_t iconPulse = 0;  // the HUD creature icon's growth, pixels; the scene applies it

  private:
    struct Swimmer {
        float x = 0, y = 0, heading = 0, speed = 0;
        float x0 = 0, y0 = 0, heading0 = 0;  // before the latest tick
        uint8_t type = 1;
        int16_t startled = 0;  // ticks left
    };

    void drawParticles(const ParticleSystem& system, float between) const;
    void drawBoss(const GameRules& rules, const SceneMotion& motion) const;
    void drawCreature(const GameRules& rules, const SceneMotion& motion) const;
    void drawTargets(const GameRules& rules, const SceneMotion& motion) const;
    Sprite* sprite(const ArtImage* image) const;

    ParticlePreset presets[int(PresetName::Count)];
    ParticlePreset creatureBurst, trailPreset, quakeDust, fireworks;
    Swimmer swimmers[kSwimmers];
    GameRandom rng{125423};
    int32_t clock = 0;
    int32_t bossHit = 0;       // ticks left of the boss's flinch after a shot went through it
    int32_t bossDefeated = 0;  // ticks since the level was won under it

    enum Art {
        SparkDot,
        SparkStar,
        SmallPearl,
        BubbleBig,
        BubbleSmall,
        Aquatik,
        AquatikBubble,
        AquatikBubbles,
        Manta,
        SoapBubble,
        Fish,
        ArtCount
    };
    Sprite* art[ArtCount] = {};
    Sprite* bossArt[4] = {};
};
