// The rules' meeting points with bonuses, the boss, the creature and the target bubbles: every bonus kind,
// the explosions, star pearls and the earthquake are here; the boss, creature and targets stay inert until
// their own rules fill these in.
#include <algorithm>
#include <initializer_list>

#include "base/picture.h"
#include "rules/gamerules.h"

int32_t GameRules::upgrade(int kind) const {
    return upgradeValue(kind, cfg.mode);
}

int GameRules::fireBonus(int pearl) {
    Pearl& p = pearls[pearl];
    const float panValue = panAt(fxToFloat(p.point.x));
    const int32_t t = time;
    switch (p.kind()) {
        case KIND_X2:
            events->playSoundOnce("bonus_2", panValue);
            return 2;
        case KIND_X3:
            events->playSoundOnce("bonus_3", panValue);
            return 3;
        case KIND_HELP:
            events->playSoundOnce("bonus_prompt", panValue);
            help = 1;
            helpTicks = 1000;
            return 0;
        case KIND_PAUSE:
            events->playSoundOnce("bonus_stop", panValue);
            help = 0;
            stopWindow.set(t, upgrade(KIND_PAUSE));
            return 0;
        case KIND_COLOR:
            events->playSoundOnce("bonus_color", panValue);
            wildShots += cfg.nShotsElem;
            for (Pearl* g : {&current, &next})
                if (wildShots > 0 && g->kind() != KIND_WILD) {
                    g->setKind(KIND_WILD);
                    --wildShots;
                }
            return 0;
        case KIND_BACK:
            events->playSoundOnce("bonus_back", panValue);
            help = 0;
            backWindow.set(t, upgrade(KIND_BACK));
            return 0;
        case KIND_BOMB:
            events->playSound("bomb", panValue);
            help = 0;
            return explode(p.point, upgrade(KIND_BOMB));
        case KIND_ROCKET:
            events->playSoundOnce("bonus_rock", panValue);
            current.setKind(KIND_ROCKET_SHOT);
            placeGunPearls();
            return 0;
        case KIND_COLORBOMB:
            events->playSoundOnce("bomb_color", panValue);
            help = 0;
            return colourBomb(p.colour());
        case KIND_QUAKE:
            if (!quakeWindow.active(t)) {
                events->playSoundOnce("bonus_quake", panValue);
                help = 0;
                quakeWindow.set(t, 3000);
            }
            return 0;
        case KIND_STAR:
            events->playSoundOnce("bonus_star", panValue);
            help = 0;
            catchStar(pearl);
            return 0;
        default:
            return 0;
    }
}

int32_t GameRules::colourBomb(int colour) {
    int32_t sum = 0;
    for (int i = 0; i < kPearlCount; ++i) {
        Pearl& p = pearls[i];
        if (p.state() == PEARL_FREE || p.state() == PEARL_POPPING || p.colour() != colour) continue;
        if (p.kind() == KIND_STAR) catchStar(i);
        popPearl(i);
        ++collapseCount;
        sum += cfg.pearlPoints();
    }
    return sum;
}

void GameRules::catchStar(int pearl) {
    events->starCaught(pearls[pearl].point);
    if (cfg.mode != MODE_PUZZLE) ++player->upgrades[kStarsSlot];
    cfg.nShot += 2;
    if (starPearls > 0) --starPearls;
    events->starsTextChanged();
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
    events->playSoundOnce("rock_fly", panAt(fxToFloat(centre.x)));
    return blastAround(*this, centre, radius, true);
}

namespace {

// A star pearl on a chain pearl picked at random, when the pick is plain.
void addStarPearl(GameRules& r) {
    // The pick is a table index: more pearls than the table holds must not reach past it.
    const int i = r.randomBelow(std::min(r.pearlsOnTracks, kPearlCount));
    Pearl& p = r.pearls[i];
    if (p.state() != PEARL_CHAIN || p.kind() != KIND_PLAIN) return;
    p.setKind(KIND_STAR);
    p.time = r.time;
    ++r.starPearls;
    r.starMark = r.player->score[r.cfg.mode & 3];
}

}  // namespace

// The aiming help, the earthquake, star pearls and the pick of this tick's bonus pearl.
void GameRules::bonusTick() {
    const int32_t t = time;
    if (help && --helpTicks <= 0) help = 0;

    if (quakeWindow.active(t)) {
        if (t == quakeWindow.start + shakeStep) {
            shakeX = int8_t(randomBelow(5));
            shakeY = int8_t(randomBelow(5));
            // Every second step shakes one run loose.
            if ((shakeStep / 50) % 2 == 0)
                for (int i = 0; i < kPearlCount; ++i)
                    if (pearls[i].state() == PEARL_CHAIN && pearls[i].kind() != KIND_QUAKE &&
                        checkMatch(i, upgrade(KIND_QUAKE)))
                        break;
            shakeStep += 50;
        }
    } else if (shakeStep != 50 || shakeX || shakeY) {
        shakeX = shakeY = 0;
        shakeStep = 50;
    }

    bonusPick = -1;
    const bool playing = t < defeatWindow.start && !endWindow.begun(t);
    if (!playing) return;
    const int32_t score = player->score[cfg.mode & 3];
    if (!backWindow.active(t)) {
        if (cfg.mode == MODE_ADVENTURE && cfg.scoreStars > 0 && score >= starMark + cfg.scoreStars)
            addStarPearl(*this);
        else if (cfg.mode == MODE_PUZZLE && starPearls < cfg.nStar && t >= startWindow.start + kPlayStartMs &&
                 !endWindow.active(t) && !wonWindow.active(t) && !defeatWindow.active(t))
            addStarPearl(*this);
    }
    if (t >= startWindow.start + kPlayStartMs && cfg.bonusTrack > 0 && t % cfg.bonusTrack == 0)
        bonusPick = randomBelow(chainPearlsCounted);
}

// Expiry and new kinds for the chain pearl counted `chainIndex` in this tick's pass.
void GameRules::bonusForChainPearl(int pearl, int chainIndex) {
    Pearl& p = pearls[pearl];
    const int kind = p.kind();
    if (kind != KIND_PLAIN && time - p.time >= 20000 && !(kind == KIND_STAR && cfg.mode == MODE_PUZZLE)) {
        if (kind == KIND_STAR && starPearls > 0) --starPearls;
        p.setKind(KIND_PLAIN);
    }
    if (chainIndex != bonusPick) return;
    bonusPick = -1;
    if (p.kind() != KIND_PLAIN) return;
    int newKind = KIND_PLAIN;
    if (debugBonuses) {
        for (int k = 1; k <= 13 && newKind == KIND_PLAIN; ++k)
            if (forcedKinds & (1u << k)) newKind = k;
    } else {
        // Kinds above the aquabomb belong to gun pearls only.
        newKind = randomBelow(std::min(cfg.bonusCount(time), KIND_AQUABOMB + 1));
    }
    p.setKind(newKind);
    p.time = time;
    if (newKind == KIND_STAR) ++starPearls;
}
