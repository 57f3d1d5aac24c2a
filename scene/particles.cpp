// Spawning, moving and ageing particles.
#include "scene/particles.h"

#include "base/trig.h"
#include "gfx/art.h"

// Runs a fixed pool of particles that presets feed. Emission adds a preset's rate to its
// accumulator and spawns one particle per whole unit. Spawning writes the start values into a
// slot, and each update moves, damps and ages the slots in use until they fall free. A slot points
// back at its preset, so the preset must stay in place while its particles live. Random spreads
// come from the system's own generator and run from minus the range to just under plus the range.
int32_t ParticleSystem::randomPart(int32_t range) {
    const int64_t s = int64_t(rng.next()) * 2 - 32768;  // signed draw, -32768..32766
    return int32_t(int64_t(range) * s / 32768);
}

void ParticleSystem::emit(ParticlePreset& preset) {
    // The fraction left over carries into the next emission: 5.5 spawns five and keeps 0.5.
    preset.accumulator += preset.rate + randomPart(preset.rateRange);
    while (preset.accumulator >= kFxOne) {
        preset.accumulator -= kFxOne;
        spawn(preset);
    }
    if (preset.accumulator < 0) preset.accumulator = 0;
}

void ParticleSystem::spawn(const ParticlePreset& preset) {
    int slot = -1;
    for (int i = cursor; i < kParticleCount; ++i)
        if (!particles[i].emitter) {
            slot = i;
            break;
        }
    // Nothing free up to the end: start over at the first entry and take it, live or not.
    if (slot < 0) slot = 0;
    cursor = slot + 1 < kParticleCount ? slot + 1 : 0;
    Particle& p = particles[slot];
    // Damping, art and mode word are read through this pointer later, so changing those in the
    // preset also affects particles already in flight.
    p.emitter = &preset;
    p.age = 0;
    int32_t life = preset.life + randomPart(preset.lifeRange);
    // The floor avoids a division by zero and caps ageStep at 4096. A life of 200 gives 512, which
    // passes 4095 on the eighth update.
    if (life < 25) life = 25;
    p.ageStep = 102400 / life;
    p.x = p.x0 = fxFromInt(preset.x + randomPart(preset.xRange));
    p.y = p.y0 = fxFromInt(preset.y + randomPart(preset.yRange));
    p.jitter = randomPart(preset.jitterRange);
    p.vx = p.vy = 0;
    if (preset.speed != 0 || preset.speedRange != 0) {
        const Fixed12 speed = preset.speed + randomPart(preset.speedRange);
        // The mask wraps negative directions too: -10 becomes 1014.
        const int dir = (preset.direction + randomPart(preset.directionRange)) & 1023;
        p.vx = fxMul(speed, CosTable[dir]);
        p.vy = fxMul(speed, SinTable[dir]);
    }
}

void ParticleSystem::update() {
    for (Particle& p : particles) {
        if (!p.emitter) continue;
        p.x0 = p.x, p.y0 = p.y;
        // The number is drawn even when jitter is 0, so the random sequence does not depend on it.
        p.x += p.vx + int32_t(int64_t(p.jitter) * (int64_t(rng.next()) * 2 - 32768) / 32768);
        p.y += p.vy;
        p.vx = fxMul(p.vx, p.emitter->damping);
        p.vy = fxMul(p.vy, p.emitter->damping);
        p.age += p.ageStep;
        // Freeing here keeps a live age below one, which keeps the frame picked from it inside the
        // animation.
        if (p.age > 4095) p.emitter = nullptr;
    }
}

void ParticleSystem::clear() {
    for (Particle& p : particles) p.emitter = nullptr;
    cursor = 0;
}

int ParticleSystem::liveCount() const {
    int n = 0;
    for (const Particle& p : particles) n += p.emitter != nullptr;
    return n;
}

ParticlePreset particlePreset(PresetName name) {
    ParticlePreset p;
    // 512 steps either way cover the full turn of 1024.
    const int32_t any = 512;
    switch (name) {
        case PresetName::PopSparks:  // A
            p.art = &art::kSparkDot;
            p.speed = 8192, p.speedRange = 1024, p.directionRange = any, p.damping = 4055;
            p.life = 200, p.lifeRange = 100, p.rate = fxFromInt(5), p.rateRange = kFxOne;
            break;
        case PresetName::PopStars:  // B: added to the picture
            p.art = &art::kSparkStar;
            p.modeWord = 0x1F010202;
            p.xRange = p.yRange = 8;
            p.speed = kFxOne, p.speedRange = 2048, p.directionRange = any, p.damping = 3891;
            p.life = 700, p.lifeRange = 300, p.rate = fxFromInt(7), p.rateRange = fxFromInt(3);
            break;
        case PresetName::PopPearls:  // C
            p.art = &art::kSmallPearl;
            p.speed = 14336, p.speedRange = 2048, p.directionRange = any, p.damping = 4055;
            p.life = 300, p.lifeRange = 100, p.rate = fxFromInt(2), p.rateRange = kFxOne;
            break;
        case PresetName::MarkerTrail:  // D
            p.art = &art::kSmallPearl;
            p.xRange = p.yRange = 6;
            // Speed is centred on zero and direction stays 0, so the sign of the draw sends the
            // particle left or right.
            p.speedRange = fxFromInt(3), p.damping = 3686;
            p.life = 300, p.lifeRange = 200, p.rate = fxFromInt(3), p.rateRange = 2048;
            break;
        case PresetName::BigBubbles:  // E
            p.art = &art::kBubbleBig;
            p.xRange = p.yRange = 16;
            p.speed = 8192, p.speedRange = 1024, p.directionRange = any, p.damping = 4055;
            p.life = 900, p.lifeRange = 200, p.rate = fxFromInt(5), p.rateRange = fxFromInt(2);
            break;
        case PresetName::SmallBubbles:  // F
        default:
            p.art = &art::kBubbleSmall;
            p.xRange = p.yRange = 16;
            p.speed = 8192, p.speedRange = 1024, p.directionRange = any, p.damping = 4055;
            p.life = 900, p.lifeRange = 200, p.rate = fxFromInt(10), p.rateRange = fxFromInt(5);
            break;
    }
    return p;
}
