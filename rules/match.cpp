// Matching and scoring: runs of one colour collapse, chain reactions and streaks count up, points go to
// the player's score and the scene is asked for the messages.
#include "base/picture.h"
#include "rules/gamerules.h"

// The reference points into the player's record, so the sum is stored there at once and the event
// carries the new total, not the points added.
void GameRules::addScore(int32_t points) {
    int32_t& score = player->score[cfg.mode & 3];
    score += points;
    events->scoreChanged(score);
}

// Counts the neighbours that match p, without p itself, and puts the end of the run in last. For a
// negative p last is left untouched, so callers must set it beforehand.
int GameRules::sameColourRun(int p, bool forward, int* last) const {
    if (p < 0) return 0;
    const int colour = pearls[p].colour();
    int count = 0;
    int at = p;
    for (;;) {
        const int n = forward ? pearls[at].next : pearls[at].prev;
        // Popping pearls are on their way out: a run never reaches through them.
        if (n < 0 || !touching(at, n) || pearls[n].colour() != colour || pearls[n].state() == PEARL_POPPING)
            break;
        at = n;
        ++count;
    }
    *last = at;
    return count;
}

// Returns 1 when something collapsed, else clears shotPending and returns 0. At level 0 the pearl
// needs two matching neighbours, at level 1 one is enough, and at level 2 or for a wild pearl none
// is needed.
int GameRules::checkMatch(int x, int level) {
    // Zeroed first, so that the test after the blasts sees only what this call removed.
    collapseCount = 0;
    const int k = pearls[x].kind();
    const int s = pearls[x].state();
    if (k == KIND_WILD && s != PEARL_CHAIN) {
        shotPending = 0;
        return 0;
    }
    int32_t blastPoints = 0;
    if (k == KIND_AQUABOMB) {
        pan("bomb_aqua", pearls[x].point.x);
        blastPoints = explode(pearls[x].point, upgrade(KIND_AQUABOMB));
    }
    if (k == KIND_ROCKET_SHOT) blastPoints = rocketBlast(pearls[x].point, upgrade(KIND_ROCKET));
    bool collapsed = collapseCount > 0;
    if (collapseCount > 9) events->playSound("manyball", 0.0f);

    // Bombs and rocket shots act by their blast alone and never match by colour.
    if (s != PEARL_POPPING && k != KIND_AQUABOMB && k != KIND_ROCKET_SHOT) {
        int rear = x, front = x;
        const int e = sameColourRun(x, false, &rear);
        const int f = sameColourRun(x, true, &front);
        if (k != KIND_WILD && level == 0) {
            // The pearl itself is not in e or f, so e = 1 and f = 1 make the smallest run of
            // three.
            if (e + f < 2) {
                shotPending = 0;
                return 0;
            }
            collapseRange(rear, front);
            collapsed = true;
        } else if ((level == 1 && e + f > 0) || level == 2 || k == KIND_WILD) {
            // Widen from the neighbours, each taken even across a gap.
            const int before = pearls[x].prev, after = pearls[x].next;
            // Each side runs in its neighbour's own colour. For blue blue RED green green at level
            // 2, rear becomes the first blue and front the last green, and all five go. At a chain
            // end the neighbour is -1 and the bound found above stands.
            sameColourRun(before, false, &rear);
            sameColourRun(after, true, &front);
            // A popping neighbour is already on its way out, so the range stops at the pearl
            // itself on that side.
            if (before >= 0 && pearls[before].state() == PEARL_POPPING) rear = x;
            if (after >= 0 && pearls[after].state() == PEARL_POPPING) front = x;
            collapseRange(rear, front);
            collapsed = true;
        }
    }
    if (blastPoints) addScore(blastPoints);
    if (collapsed) return 1;
    shotPending = 0;
    return 0;
}

void GameRules::collapseRange(int a, int b) {
    // c is the count before this collapse, so 0 means the first. It keeps its value below even
    // when the counter is reset for the aquabomb.
    const int c = shotCollapses;
    shotCollapses = uint8_t(c + 1);
    ++inARow;
    collapseCount = 0;
    if (c == 3 && current.kind() == KIND_PLAIN) {
        events->playSound("aquabomb", 0.0f);
        shotCollapses = 0;
        current.setKind(KIND_AQUABOMB);
    }
    if (!quakeWindow.active(time)) {
        if (inARow > 1 && c == 0) events->showMessage(GameMessage::InARow, inARow);
        if (c > 0 && c < 5) {
            events->showMessage(GameMessage::Combo, c - 1);
            shotPending = 0;
        }
    }

    const int32_t p = cfg.pearlPoints();
    int32_t sum = 0, multiplier = 1;
    int firstKind = 0;
    int64_t xSum = 0;
    // The walk goes from a along next and includes b. The guard ends it after kPearlCount steps
    // should the links never reach b.
    for (int i = a, guard = 0; i >= 0 && guard < kPearlCount; ++guard) {
        Pearl& pearl = pearls[i];
        if (pearl.state() == PEARL_POPPING || pearl.state() == PEARL_FREE) break;
        // The next link is read now, because the bonus or the pop may take this pearl out of the
        // chain.
        const int after = pearl.next;
        sum += p;
        const int kind = pearl.kind();
        if (firstKind == 0) firstKind = kind;
        // Multipliers replace each other and do not stack: the last X2 or X3 in the range decides.
        // Other bonuses add to the sum, which is multiplied as a whole at the end.
        if (kind == KIND_X2 || kind == KIND_X3)
            multiplier = fireBonus(i);
        else if (kind != KIND_PLAIN)
            sum += fireBonus(i);
        // The state is read again after the bonus, so a pearl it has freed is not popped or
        // counted twice.
        if (pearl.state() != PEARL_FREE) {
            xSum += pearl.point.x;
            popPearl(i);
            ++collapseCount;
        }
        if (i == b) break;
        i = after;
    }
    if (collapseCount > 9) {
        events->playSound("manyball", 0.0f);
    } else {
        // The mean x of the popped pearls is measured from the middle of the picture: a mean at
        // three quarters of the width gives 0.25. The test for zero avoids a division by zero.
        const float panValue =
            collapseCount ? float((double(xSum) / collapseCount / kFxOne - kPictureWidth / 2) / kPictureWidth)
                          : 0.0f;
        events->playSound("collapse", panValue);
    }
    const int32_t points = sum * multiplier;
    addScore(points);
    if (points > bestShot) {
        bestShot = points;
        events->showMessage(GameMessage::BestShot, 0);
    } else if (firstKind >= 1 && firstKind <= 12) {
        events->showMessage(GameMessage::Bonus, firstKind);
    }
    fixGunColours();
}

// A chain pearl stays linked and is marked as popping, with the time noted, so runs and collapses
// stop at it. A pearl in another state is unlinked at once. Targets and the effect come first,
// while the pearl's point still stands.
void GameRules::popPearl(int x) {
    Pearl& p = pearls[x];
    if (cfg.mode == MODE_STRATEGY) targetsNearPop(p.point);
    if (p.visible()) events->effect(GameEffect::Pop, p.point);
    if (p.state() == PEARL_CHAIN) {
        p.setState(PEARL_POPPING);
        p.setKind(KIND_PLAIN);
        p.time = time;
    } else {
        unlinkPearl(x);
    }
}
