// The creature's visits: the manta brings it when the score has grown enough, its bubble opens, and a
// shot through it gives one life.
#include <cmath>

#include "base/picture.h"
#include "rules/gamerules.h"

namespace {

// The squares are summed in 64 bits and capped, so a far point cannot wrap to a small or negative
// distance.
int distance2(int32_t ax, int32_t ay, int32_t bx, int32_t by) {
    const int64_t dx = ax - bx, dy = ay - by;
    const int64_t d = dx * dx + dy * dy;
    return d > 0x7FFFFFFF ? 0x7FFFFFFF : int(d);
}

int sign(int32_t v) {
    return (v > 0) - (v < 0);
}

}  // namespace

// Resetting the whole struct also restarts its random sequence and puts the icon back at 20, 20,
// so the real icon position has to be set after this call. The early return guarantees
// creaturePickPoint at least one point.
void GameRules::creatureStart() {
    creature = Creature{};
    if (!cfg.live || cfg.livePointCount <= 0) return;
    creature.value = cfg.scoreLive;
    creature.scoreMark = player->score[cfg.mode & 3];
    creature.state = CREATURE_WAITING;
    creaturePickPoint();
}

void GameRules::creaturePickPoint() {
    // Among the first ten points, or fewer when the file has fewer.
    const int n = cfg.livePointCount < 10 ? cfg.livePointCount : 10;
    const int k = n * creature.rng.next() / 32768;
    creature.x = fxToPixel(cfg.livePoints[k].x);
    creature.y = fxToPixel(cfg.livePoints[k].y);
}

// Moves the manta first, then runs the state, because arrival is judged from the manta's new
// position. After delivery the manta flies on by itself until it is well outside the picture.
void GameRules::creatureTick() {
    Creature& c = creature;
    if (c.state == CREATURE_OFF) return;
    if (c.mantaShown) {
        c.mantaX += c.mantaDX;
        c.mantaY += c.mantaDY;
        const int m = kMantaSize;
        // An arriving manta is not hidden: a hidden one stops moving, and the arrival test below
        // would then not be met.
        if (c.state != CREATURE_ARRIVING && (c.mantaX < -m - 20 || c.mantaX > kPictureWidth + m + 20 ||
                                             c.mantaY < -m - 20 || c.mantaY > kPictureHeight + m + 20))
            c.mantaShown = false;
    }
    ++c.ticks;
    switch (c.state) {
        case CREATURE_WAITING: {
            const int32_t score = player->score[cfg.mode & 3];
            if (score < c.scoreMark + c.value) break;
            // Marks the score reached, not the threshold: with a value of 5000 and a mark of 0, a
            // visit at 5200 puts the next one at 10200.
            c.scoreMark = score;
            const int m = kMantaSize;
            switch (4 * c.rng.next() / 32768) {
                case 0:
                    c.mantaX = c.x, c.mantaY = -m - 10, c.mantaDX = 0, c.mantaDY = kMantaSpeed;
                    break;
                case 1:
                    c.mantaX = c.x, c.mantaY = kPictureHeight + m, c.mantaDX = 0, c.mantaDY = -kMantaSpeed;
                    break;
                case 2:
                    c.mantaX = -m - 10, c.mantaY = c.y, c.mantaDX = kMantaSpeed, c.mantaDY = 0;
                    break;
                default:
                    c.mantaX = kPictureWidth + m, c.mantaY = c.y, c.mantaDX = -kMantaSpeed, c.mantaDY = 0;
                    break;
            }
            c.mantaShown = true;
            c.bubbleSize = kCreatureBubbleSize;
            c.state = CREATURE_ARRIVING;
            c.ticks = 0;
            break;
        }
        // The manta flies along the point's own row or column, so the signs on the cross axis are
        // both 0. For c.x = 300 and a manta coming from the left at 6 a tick, 296 still matches
        // and 302 has passed.
        case CREATURE_ARRIVING:
            // Passed the point when it now lies behind the manta.
            if (sign(c.x - c.mantaX) != sign(c.mantaDX) || sign(c.y - c.mantaY) != sign(c.mantaDY) ||
                (c.x == c.mantaX && c.y == c.mantaY)) {
                c.state = CREATURE_OPENING;
                c.ticks = 0;
            }
            break;
        case CREATURE_OPENING:
            c.bubbleSize -= 4;
            if (c.bubbleSize <= 0) {
                c.bubbleSize = 0;
                c.state = CREATURE_CATCHABLE;
                c.ticks = 0;
            }
            break;
        case CREATURE_CATCHABLE:
            if (c.ticks >= 500) {
                c.state = CREATURE_CLOSING;
                c.ticks = 0;
            }
            break;
        case CREATURE_CLOSING:
            // Growing from 0 to 64 takes 16 ticks. scoreMark stays from the start of the visit, so
            // points gained meanwhile count towards the next one.
            c.bubbleSize += 4;
            if (c.bubbleSize >= kCreatureBubbleSize) {
                c.bubbleSize = kCreatureBubbleSize;
                creaturePickPoint();
                c.state = CREATURE_WAITING;
            }
            break;
        case CREATURE_CAUGHT:
            if (c.ticks >= 29) {
                c.state = CREATURE_FLYING;
                c.ticks = 0;
            }
            break;
        case CREATURE_FLYING: {
            const int d2 = distance2(c.x, c.y, c.iconX, c.iconY);
            if (d2 <= 16 * 16) {
                c.x = c.iconX, c.y = c.iconY;
            } else {
                // 16 pixels a tick along the line to the icon.
                const double d = std::sqrt(double(d2));
                // Both steps use the distance taken before the move: 30 and 40 pixels away, d is
                // 50 and the creature moves 9 and 12, fractions cut.
                c.x += int32_t((c.iconX - c.x) * 16 / d);
                c.y += int32_t((c.iconY - c.y) * 16 / d);
            }
            if (distance2(c.x, c.y, c.iconX, c.iconY) <= 25 || c.x < -20 || c.y < -20 || c.x > 660 ||
                c.y > 500) {
                events->effect(GameEffect::CreatureHome, {fxFromInt(c.iconX), fxFromInt(c.iconY)});
                c.state = CREATURE_OFF;
            }
            break;
        }
        default:
            break;
    }
}

bool GameRules::shotCatchesCreature(int shot) {
    Creature& c = creature;
    if (c.state != CREATURE_CATCHABLE || c.caught) return false;
    const int sx = fxToPixel(pearls[shot].point.x), sy = fxToPixel(pearls[shot].point.y);
    const int reach = 8 + kCreatureSize / 2;  // half the shot's box plus half the creature's
    // The edges are excluded: with a reach of 28, a shot 27 pixels off on an axis still hits and
    // one 28 off misses.
    if (sx <= c.x - reach || sx >= c.x + reach || sy <= c.y - reach || sy >= c.y + reach) return false;
    // Leaving CREATURE_CATCHABLE at once keeps a second shot from earning another life, and
    // `caught` stays set until creatureStart.
    c.caught = true;
    c.state = CREATURE_CAUGHT;
    c.ticks = 0;
    player->lives[cfg.mode & 3] += 1;
    events->playSound("liveadd", panAt(c.x));
    events->effect(GameEffect::CreatureCaught, {fxFromInt(c.x), fxFromInt(c.y)});
    return true;
}
