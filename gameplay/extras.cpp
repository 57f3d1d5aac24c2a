// The rules' meeting points with bonuses, the boss, the creature and the target bubbles. What the chain,
// gun and matching need of them is here: the score multipliers and explosions; the rest stays inert
// until their own rules fill these in.
#include "gameplay/gamerules.h"

int32_t GameRules::upgrade(int kind) const {
    return upgradeValue(kind, cfg.mode);
}

int GameRules::fireBonus(int pearl) {
    const float panValue = (pearls[pearl].point.x / 4096.0f - 320.0f) / 640.0f;
    switch (pearls[pearl].kind()) {
        case KIND_X2:
            events->playSoundOnce("bonus_2", panValue);
            return 2;
        case KIND_X3:
            events->playSoundOnce("bonus_3", panValue);
            return 3;
        default:
            return 0;
    }
}

namespace {

// Pops what lies within the radius: a bomb's blast (every pearl in use; a bomb caught in it stays quiet) or
// a rocket's (chain pearls only, and a bomb inside does go off).
int32_t blastAround(GameRules& rules, FxPoint centre, int radius, bool rocket) {
    const int cx = fxToPixel(centre.x), cy = fxToPixel(centre.y);
    int32_t sum = 0, multiplier = 1;
    for (int i = 0; i < kPearlCount; ++i) {
        Pearl& p = rules.pearls[i];
        if (rocket ? p.state() != PEARL_CHAIN || p.kind() == KIND_ROCKET_SHOT : p.state() == PEARL_FREE)
            continue;
        const int64_t dx = fxToPixel(p.point.x) - cx, dy = fxToPixel(p.point.y) - cy;
        if (dx * dx + dy * dy >= int64_t(radius) * radius) continue;
        const int kind = p.kind();
        if (kind == KIND_X2 || kind == KIND_X3)
            multiplier = rules.fireBonus(i);
        else if (kind != KIND_PLAIN && (rocket || kind != KIND_BOMB))
            sum += rules.fireBonus(i);
        if (p.state() != PEARL_FREE) rules.popPearl(i);
        ++rules.collapseCount;
        sum += rules.cfg.pearlPoints();
    }
    return multiplier * sum;
}

}  // namespace

int32_t GameRules::explode(FxPoint centre, int radius) {
    return blastAround(*this, centre, radius, false);
}

int32_t GameRules::rocketBlast(FxPoint centre, int radius) {
    events->playSoundOnce("rock_fly", (centre.x / 4096.0f - 320.0f) / 640.0f);
    return blastAround(*this, centre, radius, true);
}

// Star flights, hand-out timing, the earthquake and the aiming help run here.
void GameRules::bonusTick() {}

// Expiry and new kinds for the chain pearl counted `chainIndex` in this tick's pass.
void GameRules::bonusForChainPearl(int, int) {}

bool GameRules::shotCatchesCreature(int) {
    return false;
}

void GameRules::targetsNearPop(FxPoint) {}

void GameRules::targetsNearMarker(const Track&) {}

int GameRules::targetsLeft() const {
    return cfg.targetCount;
}
