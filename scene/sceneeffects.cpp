// The scene's effects: particles and what sets them off, the small fish, and the boss, creature and target
// bubbles on screen.
#include "scene/sceneeffects.h"

#include <algorithm>
#include <cmath>

#include "base/stepblend.h"
#include "gfx/art.h"
#include "gfx/draw.h"
#include "gfx/sprite.h"
#include "rules/gamerules.h"
#include "scene/scenemotion.h"
#include "scene/spritedraw.h"

namespace {

// Turns game events into particles and keeps the purely visual state beside the rules: the small
// fish, the icon pulse and the boss's hit and defeat counters. Events set positions and emit at
// once, while the tick adds the continuous sources, then moves particles and fish one step. The
// drawing methods are const and blend between the last two steps. Three particle systems are kept
// apart because each is drawn at its own depth. Sprites must be loaded before anything shows, and
// the presets live in this object because particles point at them.
constexpr uint32_t kWhite = 0xFFFFFFFF;

// The art of the effects with the animation period each plays at (one period per sprite: a particle's
// frame follows its age, so the period only matters where the clock picks the frame).
struct EffectArt {
    const ArtImage* image;
    int period;
};

}  // namespace

// Takes a copy of each named preset and derives the special ones by overriding fields; whatever is
// not overridden stays from the source. The creature burst, for example, keeps the star preset's
// rate range of 3 and so adds 21 to 27 particles per emission.
SceneEffects::SceneEffects() {
    for (int i = 0; i < int(PresetName::Count); ++i) presets[i] = particlePreset(PresetName(i));
    creatureBurst = particlePreset(PresetName::PopStars);
    creatureBurst.rate = fxFromInt(24);
    creatureBurst.speed = fxFromInt(3);
    trailPreset = particlePreset(PresetName::SmallBubbles);
    trailPreset.rate = kFxOne, trailPreset.rateRange = 2048;
    trailPreset.xRange = trailPreset.yRange = 4;
    trailPreset.speed = 1024, trailPreset.speedRange = 1024;
    quakeDust = particlePreset(PresetName::BigBubbles);
    // A centre of 320 with a spread of 320 covers the full 640 pixel width.
    quakeDust.xRange = 320, quakeDust.yRange = 8;
    quakeDust.direction = 768, quakeDust.directionRange = 64;  // upwards, a little spread
    quakeDust.rate = fxFromInt(2);
    fireworks = particlePreset(PresetName::PopStars);
    fireworks.rate = fxFromInt(30), fireworks.rateRange = fxFromInt(6);
    fireworks.speed = fxFromInt(5), fireworks.speedRange = fxFromInt(2);
    fireworks.life = 1100;
    for (int i = 0; i < kSwimmers; ++i) {
        Swimmer& s = swimmers[i];
        // Types run from 1 to 4 and index the table of preferred headings in tick().
        s.type = uint8_t(1 + i % 4);
        s.x = float(rng.next() % 640);
        s.y = float(60 + rng.next() % 360);
        s.heading = float(rng.next()) / 32768.0f * 6.2831853f;
        s.speed = 0.2f + 2.0f * rng.next() / 32768.0f;
        // The previous place starts equal to the current one, or the first blended frame would
        // slide the fish in from elsewhere.
        s.x0 = s.x, s.y0 = s.y, s.heading0 = s.heading;
    }
}

SceneEffects::~SceneEffects() {
    for (Sprite*& s : art) grFreeSprite(s);
    for (Sprite*& s : bossArt) grFreeSprite(s);
}

// Can be called again for another level: each old sprite is freed before its slot is filled.
void SceneEffects::load(const GameRules& rules) {
    // The rows must stand in the order of the art indices, since row i fills art[i] and the
    // drawing code picks by index.
    static const EffectArt kArt[ArtCount] = {
        {&art::kSparkDot, 1},      {&art::kSparkStar, 900},      {&art::kSmallPearl, 1},
        {&art::kBubbleBig, 900},   {&art::kBubbleSmall, 900},    {&art::kAquatik, 600},
        {&art::kAquatikBubble, 1}, {&art::kAquatikBubbles, 240}, {&art::kManta, 400},
        {&art::kSoapBubble, 1},    {&art::kMenuFish, 1},
    };
    for (int i = 0; i < ArtCount; ++i) {
        grFreeSprite(art[i]);
        art[i] = grLoadArt(*kArt[i].image);
        if (art[i] && kArt[i].image->frames > 1)
            grSetSpriteAnim(art[i], kArt[i].period, kArt[i].image->frames);
    }
    for (int s = 0; s < 4; ++s) {
        grFreeSprite(bossArt[s]);
        // Cleared first because the next test may skip loading, and the freed sprite must not stay
        // in the slot.
        bossArt[s] = nullptr;
        const BossAnimation& a = rules.boss.animations[s];
        if (!rules.boss.present || !a.name[0]) continue;
        bossArt[s] = grLoadSprite(a.name, nullptr, 0);
        if (bossArt[s] && a.length > 0 && a.time > 0) grSetSpriteAnim(bossArt[s], a.time, a.length);
    }
}

// Matches by the address of the art record, not its content. Art used by a particle preset needs a
// line here, otherwise null comes back and drawParticles() skips those particles.
Sprite* SceneEffects::sprite(const ArtImage* image) const {
    if (image == &art::kSparkDot) return art[SparkDot];
    if (image == &art::kSparkStar) return art[SparkStar];
    if (image == &art::kSmallPearl) return art[SmallPearl];
    if (image == &art::kBubbleBig) return art[BubbleBig];
    if (image == &art::kBubbleSmall) return art[BubbleSmall];
    return nullptr;
}

void SceneEffects::effect(GameEffect kind, FxPoint at) {
    const int16_t x = int16_t(fxToPixel(at.x)), y = int16_t(fxToPixel(at.y));
    // The place is written into the shared preset right before emission. Particles copy it when
    // they spawn, so moving the preset later leaves them where they are.
    auto emit = [&](ParticleSystem& system, ParticlePreset& p) {
        p.x = x, p.y = y;
        system.emit(p);
    };
    ParticlePreset* p = presets;
    switch (kind) {
        case GameEffect::Muzzle:
            // 60 is the value tick() looks for to start the dart; it then counts down from there.
            for (Swimmer& s : swimmers) s.startled = 60;
            emit(general, p[int(PresetName::PopSparks)]);
            break;
        case GameEffect::Impact:
            emit(general, p[int(PresetName::PopSparks)]);
            emit(general, p[int(PresetName::BigBubbles)]);
            emit(general, p[int(PresetName::SmallBubbles)]);
            break;
        case GameEffect::Pop:
            emit(general, p[int(PresetName::PopPearls)]);
            emit(general, p[int(PresetName::PopStars)]);
            break;
        case GameEffect::RocketTrail:
            p[int(PresetName::BigBubbles)].rate = fxFromInt(3);
            emit(general, p[int(PresetName::BigBubbles)]);
            emit(general, p[int(PresetName::SmallBubbles)]);
            break;
        case GameEffect::CreatureCaught:
            // Creature sparks and target trails go into their own systems, which drawCreature()
            // and drawTargets() draw along with their subjects.
            emit(creatureSparks, creatureBurst);
            break;
        case GameEffect::CreatureHome:
            // Counts down by one per tick; the scene adds it to the creature icon's size, so the
            // icon jumps by 16 and shrinks back.
            iconPulse = 16;
            break;
        case GameEffect::TargetPop:
            emit(general, p[int(PresetName::MarkerTrail)]);
            emit(general, p[int(PresetName::PopStars)]);
            break;
        case GameEffect::TargetTrail:
            emit(trails, trailPreset);
            break;
    }
}

// Advances all effects by one fixed step. The timed tests below compare the clock with exact
// multiples, so they depend on kStepMs dividing those intervals evenly.
void SceneEffects::tick(const GameRules& rules) {
    clock += kStepMs;
    const int32_t t = rules.time;
    // The tracks share this one preset and its accumulator; just the place changes from track to
    // track.
    ParticlePreset& marker = presets[int(PresetName::MarkerTrail)];
    for (int k = 0; k < rules.trackCount; ++k) {
        const Track& tr = rules.tracks[k];
        if (!(tr.markerFlags & 0x40) || tr.markerPos <= 0) continue;
        marker.x = int16_t(fxToPixel(tr.markerPoint.x));
        marker.y = int16_t(fxToPixel(tr.markerPoint.y));
        general.emit(marker);
    }
    if (rules.quakeWindow.active(t)) {
        quakeDust.x = 320, quakeDust.y = 470;
        general.emit(quakeDust);
    }
    // Fireworks over a won level, a burst every 300 ms.
    if ((rules.wonWindow.active(t) || rules.endWindow.active(t)) && clock % 300 == 0) {
        // Bursts land at x 80 to 559 and y 60 to 279.
        fireworks.x = int16_t(80 + rng.next() % 480);
        fireworks.y = int16_t(60 + rng.next() % 220);
        general.emit(fireworks);
    }
    // The creature's sparkles follow it home.
    const Creature& c = rules.creature;
    if (c.state == CREATURE_CAUGHT || c.state == CREATURE_FLYING) {
        creatureBurst.x = int16_t(c.x), creatureBurst.y = int16_t(c.y);
        if (clock % 100 == 0) {
            // The sparkle on the way home borrows the burst preset at a rate of 3, and the full
            // rate is put back at once so the next catch still bursts with 24. Live particles do
            // not read the rate.
            const Fixed12 rate = creatureBurst.rate;
            creatureBurst.rate = fxFromInt(3);
            creatureSparks.emit(creatureBurst);
            creatureBurst.rate = rate;
        }
    }
    // The boss flinches when a shot of the player's goes through it, and gives up when the level is won.
    const Boss& b = rules.boss;
    if (b.present) {
        const int bx = fxToPixel(b.point.x), by = fxToPixel(b.point.y);
        for (const Pearl& p : rules.pearls) {
            if (p.state() != PEARL_SHOT || p.fromBoss()) continue;
            const int x = fxToPixel(p.point.x), y = fxToPixel(p.point.y);
            // The edges count as hits, and a shot still inside the box renews the counter on each
            // tick. The decrement below follows in the same tick, so the last contact shows red at
            // 11 down to 1.
            if (x >= bx + b.bbx1 && x <= bx + b.bbx2 && y >= by + b.bby1 && y <= by + b.bby2) bossHit = 12;
        }
        if (bossHit > 0) --bossHit;
        // Keeps counting after the win; drawBoss() turns the count into the progress of the
        // defeat.
        if (rules.wonWindow.begun(t)) ++bossDefeated;
    }
    // The updates come after the emissions above, so a new particle already has a spawn point and
    // a first step to blend between.
    general.update();
    creatureSparks.update();
    trails.update();
    if (iconPulse > 0) --iconPulse;

    // The small fish: drift towards the preferred way, dart when startled, keep out of each other's way.
    static const float kPreferred[5] = {0, 0.0f, 3.14159f, 1.5708f, -1.5708f};
    for (int i = 0; i < kSwimmers; ++i) {
        Swimmer& s = swimmers[i];
        s.x0 = s.x, s.y0 = s.y, s.heading0 = s.heading;
        // Each fish picks a new speed once a second in its own 100 ms slot, which works for up to
        // ten fish. A startled fish goes to 3.0 and keeps that after the fright until its next
        // slot.
        if (clock % 1000 == i * 100 || s.startled == 60)
            s.speed = s.startled ? 3.0f : 0.2f + 2.0f * rng.next() / 32768.0f;
        if (s.startled > 0) --s.startled;
        float want = kPreferred[s.type] - s.heading;
        // Gives the shorter way round: from heading 6.0 to 0 the difference of -6.0 becomes about
        // +0.28. One percent of it is applied per tick, plus a random wobble of up to 0.05.
        want = std::remainder(want, 6.2831853f);
        s.heading += want * 0.01f + (rng.next() - 16384) / 16384.0f * 0.05f;
        for (int j = 0; j < kSwimmers; ++j) {
            if (j == i) continue;
            const float dx = swimmers[j].x - s.x, dy = swimmers[j].y - s.y;
            // A neighbour below and ahead of a fish swimming right has dx and dy both positive, so
            // the heading falls and the fish veers up.
            if (std::fabs(dx) < 14 && std::fabs(dy) < 10) s.heading += dx * dy >= 0 ? -0.08f : 0.08f;
        }
        s.x += std::cos(s.heading) * s.speed;
        s.y += std::sin(s.heading) * s.speed;
        // The jump of 680 is the 640 pixel width plus 20 on both sides, so the fish leaves and
        // enters out of sight: -21 becomes 659.
        if (s.x < -20) s.x += 680;
        if (s.x > 660) s.x -= 680;
        // Negating the heading flips the vertical part and keeps the horizontal one, like a bounce
        // off a wall.
        if (s.y < 40) s.y = 40, s.heading = -s.heading;
        if (s.y > 440) s.y = 440, s.heading = -s.heading;
    }
}

void SceneEffects::drawSwimmers(float between) const {
    Sprite* pearl = art[SmallPearl];
    if (!pearl) return;
    for (const Swimmer& s : swimmers) {
        // Round the edge it comes back on the other side: that is a jump.
        const float x = blendPlace(s.x0, s.x, between, 64), y = blendPlace(s.y0, s.y, between, 64);
        const float turn = std::remainder(s.heading - s.heading0, 6.2831853f);
        // A turn of more than one radian in a step, such as a steep bounce, is shown at once
        // instead of sweeping through the angles between.
        const float heading = std::fabs(turn) > 1 ? s.heading : s.heading0 + turn * between;
        const float ux = std::cos(heading), uy = std::sin(heading);
        // A head and two ever smaller pearls behind it.
        for (int k = 0; k < 3; ++k)
            drawTurned(pearl, kModeTinted, x - ux * 6.0f * k, y - uy * 6.0f * k, 0, -1, 11.0f - 2.5f * k,
                       0xD0D8F4FF, 0);
    }
}

void SceneEffects::drawParticles(const ParticleSystem& system, float between) const {
    for (const Particle& p : system.particles) {
        if (!p.emitter) continue;
        Sprite* s = sprite(p.emitter->art);
        if (!s) continue;
        // The whole animation is spread over the particle's life: with 8 frames, an age of 2048
        // shows frame 4.
        const int frame = s->frames * p.age / kFxOne;
        const int x = int(std::lround(blendValue(fxToFloat(p.x0), fxToFloat(p.x), between)));
        const int y = int(std::lround(blendValue(fxToFloat(p.y0), fxToFloat(p.y), between)));
        // Half the sprite's size is taken off to centre it on the particle.
        grDrawSpriteFx(p.emitter->modeWord, x - s->width / 2, y - s->height / 2, s, kWhite,
                       frameTime(s, frame));
    }
}

void SceneEffects::drawBoss(const GameRules& rules, const SceneMotion& motion) const {
    const Boss& b = rules.boss;
    if (!b.present) return;
    Sprite* s = bossArt[b.state & 3] ? bossArt[b.state & 3] : bossArt[BOSS_MOVE];
    // Must make the same choice as the line above, because the sprite's offsets belong to its own
    // animation.
    const BossAnimation& a = bossArt[b.state & 3] ? b.animations[b.state & 3] : b.animations[BOSS_MOVE];
    const FxPoint at = motion.bossPoint(rules);
    const float between = motion.fraction();
    const int px = fxToPixel(b.point.x), py = fxToPixel(b.point.y);
    if (s) {
        // An attack plays from its first frame, counted from attackStart; other states run on the
        // boss clock.
        const int time = std::max(0, motion.bossClock(rules) - (b.state == BOSS_ATTACK ? b.attackStart : 0));
        float cx = fxToFloat(at.x) + a.sprX + s->width / 2.0f,
              cy = fxToFloat(at.y) + a.sprY + s->height / 2.0f;
        // Defeat: it deflates, spins and sinks away over two seconds.
        const float gone = std::min(1.0f, std::max(0.0f, bossDefeated - 1 + between) / 80.0f);
        const float scale = 1.0f - 0.6f * gone;
        const uint32_t alpha = uint32_t(255 * (1.0f - gone));
        if (alpha == 0) return;
        cy += 40.0f * gone;
        // A hit: a red flush and a shudder.
        uint32_t colour = alpha << 24 | 0xFFFFFF;
        if (bossHit > 0) {
            colour = alpha << 24 | 0xFF9080;
            // Bit 1 of the counter flips every two ticks, which swings the sprite 2 pixels to
            // either side.
            cx += (bossHit & 2) ? 2.0f : -2.0f;
        }
        float ux = 0, uy = -1;
        if (b.turned) {
            // Nose down the sprite: its tail turns away from the gun.
            const float dx = cx - b.targetX, dy = cy - b.targetY;
            const float len = std::sqrt(dx * dx + dy * dy);
            // Within half a pixel of the target there is no usable direction, so the sprite stays
            // upright.
            if (len > 0.5f) ux = dx / len, uy = dy / len;
        }
        if (gone > 0) {
            // Over the whole defeat the spin reaches 12 radians, nearly two turns, on top of the
            // direction found above.
            const float spin = gone * 12.0f, c0 = std::cos(spin), s0 = std::sin(spin);
            const float rx = ux * c0 - uy * s0, ry = ux * s0 + uy * c0;
            ux = rx, uy = ry;
        }
        const float w = s->width * scale, h = s->height * scale;
        if (b.turned || gone > 0) {
            // The shadow is the same sprite in black at a quarter of the alpha, drawn first so
            // that it lies underneath and fades along with the boss.
            drawTurnedBox(s, kModeTinted, cx + 5, cy + 5, ux, uy, w, h, (alpha / 4) << 24, time);
            drawTurnedBox(s, kModeTinted, cx, cy, ux, uy, w, h, colour, time);
        } else {
            drawTurnedBox(s, kModeTinted, cx, cy, 0, -1, w, h, colour, time);
        }
    }
    // Uses the rules' position, not the blended one, so the outline shows the box that tick()
    // tests shots against.
    if (b.rectOutline) grDrawRect(px + b.bbx1, py + b.bby1, px + b.bbx2, py + b.bby2, 0x96000000);
}

void SceneEffects::drawCreature(const GameRules& rules, const SceneMotion& motion) const {
    const Creature& c = rules.creature;
    const int32_t t = rules.time;
    const float between = motion.fraction();
    // The clock as it stood at the frame's moment.
    const int32_t shownClock = clock - int32_t(std::lround((1 - between) * kStepMs));
    if (rules.wonWindow.active(t) || rules.endWindow.active(t) || rules.defeatWindow.active(t)) return;
    const float mantaX = motion.mantaX(rules), mantaY = motion.mantaY(rules);
    if (c.mantaShown && art[Manta]) {
        const float dx = float(c.mantaDX), dy = float(c.mantaDY);
        const float len = std::sqrt(dx * dx + dy * dy);
        // The top of the picture points against the direction of travel; without movement it
        // stands upright.
        const float ux = len > 0 ? -dx / len : 0, uy = len > 0 ? -dy / len : -1;
        drawTurned(art[Manta], kModeTinted, mantaX + 6.0f, mantaY + 8.0f, ux, uy, kMantaSize, 0x40000000,
                   shownClock);
        drawTurned(art[Manta], kModeTextureAlpha, mantaX, mantaY, ux, uy, kMantaSize, kWhite, shownClock);
    }
    if (c.state == CREATURE_OFF || c.state == CREATURE_WAITING) {
        // Sparks already in flight finish even when there is no creature to draw.
        drawParticles(creatureSparks, between);
        return;
    }
    // While arriving the creature rides at the manta's place, so it has no separate position of
    // its own here.
    const bool carried = c.state == CREATURE_ARRIVING;
    const float x = carried ? mantaX : motion.creatureX(rules),
                y = carried ? mantaY : motion.creatureY(rules);
    const float bubble = motion.bubbleSize(rules);
    drawTurned(art[Aquatik], kModeTextureAlpha, x, y, 0, -1, kCreatureSize, kWhite, shownClock);
    if (bubble > 0) {
        drawTurned(art[AquatikBubble], kModeTextureAlpha, x, y, 0, -1, bubble, kWhite, 0);
        drawTurned(art[AquatikBubbles], kModeTextureAlpha, x, y, 0, -1, bubble, kWhite, shownClock);
    }
    drawParticles(creatureSparks, between);
}

void SceneEffects::drawTargets(const GameRules& rules, const SceneMotion& motion) const {
    for (int i = 0; i < rules.targets.count; ++i) {
        const TargetBubble& b = rules.targets.slots[i];
        if (b.state == TARGET_WAITING || b.state == TARGET_GONE) continue;
        const float x = motion.targetX(rules, i), y = motion.targetY(rules, i);
        // Nose down the sprite: the tail points back along the escape.
        const float len = std::sqrt(float(b.ex * b.ex + b.ey * b.ey));
        const float ux = len > 0 ? b.ex / len : 0, uy = len > 0 ? b.ey / len : -1;
        drawTurned(art[Fish], kModeTextureAlpha, x, y, ux, uy, 32, kWhite, 0);
        // The fish above is drawn in all the shown states, and just the bubble around it depends
        // on the state.
        if (b.state == TARGET_ARRIVING || b.state == TARGET_ACTIVE) {
            drawTurned(art[SoapBubble], kModeTextureAlpha, x, y, 0, -1, float(b.size), kWhite, 0);
        } else if (b.state == TARGET_POPPING && b.ticks < 8) {
            // The film tears: the bubble swells and fades in a few ticks.
            const uint32_t alpha = uint32_t(255 - b.ticks * 30) << 24 | 0xFFFFFF;
            drawTurned(art[SoapBubble], kModeTinted, x, y, 0, -1, float(b.size + b.ticks * 6), alpha, 0);
        }
    }
    drawParticles(trails, motion.fraction());
}

// The order sets the depth: general particles lie lowest, then the creature, the targets with
// their trails, and the boss on top.
void SceneEffects::draw(const GameRules& rules, const SceneMotion& motion) const {
    drawParticles(general, motion.fraction());
    drawCreature(rules, motion);
    drawTargets(rules, motion);
    drawBoss(rules, motion);
}
