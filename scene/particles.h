#pragma once
// Particle systems: short-lived sprites thrown out by an emitter preset (sparks where pearls pop, bubbles
// at impacts and behind rockets). Each system has its own generator so that effects never change the
// pearls' colours; the rules of spawning, moving and ageing are headless and deterministic.
#include <cstdint>

#include "base/fixed.h"

constexpr int kParticleCount = 512;

struct ArtImage;

// One use of a particle system; the caller writes x, y before each emission.
struct ParticlePreset {
    int16_t x = 0, y = 0;            // spawn point, pixels
    int16_t xRange = 0, yRange = 0;  // ± pixels
    Fixed12 speed = 0, speedRange = 0;
    int16_t direction = 0, directionRange = 0;  // 1024 steps per turn
    Fixed12 damping = kFxOne;
    int32_t life = 1000, lifeRange = 0;  // ms
    Fixed12 rate = 0, rateRange = 0;     // particles per emission
    Fixed12 accumulator = 0;
    Fixed12 jitterRange = 0;
    uint32_t modeWord = 0x1E010202;
    const ArtImage* art = nullptr;  // the sprite, drawn by the scene
};

struct Particle {
    Fixed12 age = 0;  // 0..4095 live; free when above
    Fixed12 ageStep = 0;
    Fixed12 x = 0, y = 0, vx = 0, vy = 0;
    Fixed12 x0 = 0, y0 = 0;  // before the latest update; the spawn point until the first
    Fixed12 jitter = 0;
    const ParticlePreset* emitter = nullptr;  // null: free
};

class ParticleSystem {
  public:
    void emit(ParticlePreset& preset);
    void update();
    void clear();
    int liveCount() const;

    Particle particles[kParticleCount];
    int cursor = 0;
    GameRandom rng{125423};

  private:
    // range × s / 32768 for a fresh signed draw s.
    int32_t randomPart(int32_t range);
    void spawn(const ParticlePreset& preset);
};

// The named presets A-F of the effects (a fresh copy each call; the scene keeps its own).
enum class PresetName { PopSparks, PopStars, PopPearls, MarkerTrail, BigBubbles, SmallBubbles, Count };
ParticlePreset particlePreset(PresetName name);
