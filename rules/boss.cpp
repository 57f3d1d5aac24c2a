// The boss's file, its patrol and its attack rhythm; the ring of shots it spits joins the rules' shots.
#include "rules/boss.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "base/log.h"
#include "base/picture.h"
#include "base/trig.h"
#include "config/ini.h"
#include "rules/gamerules.h"

bool Boss::load(const char* root, const char* file, int gunX, int gunY) {
    *this = Boss{};
    if (!file || !*file) return false;
    char path[512];
    std::snprintf(path, sizeof path, "%s%s", root ? root : "", file);
    const int32_t period = iniGetInt(path, "properties", "PeriodAttack");
    if (period <= 0 || period % kStepMs != 0) {
        // The attack rhythm counts whole ticks of this period: anything else never attacks or divides by 0.
        logPrintf("boss %s: PeriodAttack %d is not a positive multiple of 25 ms; the level has no boss\n",
                  path, period);
        return false;
    }
    periodAttack = period;
    // Boxes and offsets within a screen's reach, times within a minute: nothing later overflows.
    bbx1 = iniGetIntIn(path, "properties", "bbx1", -1024, 1024, 0);
    bby1 = iniGetIntIn(path, "properties", "bby1", -1024, 1024, 0);
    bbx2 = iniGetIntIn(path, "properties", "bbx2", -1024, 1024, 0);
    bby2 = iniGetIntIn(path, "properties", "bby2", -1024, 1024, 0);
    rectOutline = iniGetInt(path, "properties", "bRect") != 0;
    turned = iniGetInt(path, "properties", "br") != 0;
    const char* sections[4] = {"none", "stop", "move", "attack"};
    for (int s = 0; s < 4; ++s) {
        BossAnimation& a = animations[s];
        std::snprintf(a.name, sizeof a.name, "%s", iniGetString(path, sections[s], "name"));
        a.time = iniGetIntIn(path, sections[s], "time", 0, 60000, 0);
        a.length = iniGetIntIn(path, sections[s], "length", 0, 1000, 0);
        a.sprX = iniGetIntIn(path, sections[s], "sprx", -1024, 1024, 0);
        a.sprY = iniGetIntIn(path, sections[s], "spry", -1024, 1024, 0);
    }
    char track[256];
    std::snprintf(track, sizeof track, "%s", iniGetString(path, "properties", "track"));
    if (track[0]) {
        char trackPath[512];
        std::snprintf(trackPath, sizeof trackPath, "%s%s", root ? root : "", track);
        if (!loadTrackFile(this->path, trackPath, 0, 0, 1, 1, kPictureHeight))
            logPrintf("boss %s: track %s is missing or unusable; the boss stays at rest\n", path, track);
    }
    if (this->path.pointCount > 0) point = this->path.points[0];
    trackPointAt(this->path, 0, &point, &dir);
    targetX = gunX + 64;
    targetY = gunY + 64;
    state = BOSS_MOVE;
    present = true;
    return true;
}

bool Boss::update(int32_t dt) {
    clock += dt;
    const Fixed12 v = speed;
    speed = (v >> 6) * 57;
    bool attackBegun = false;
    if (state == BOSS_ATTACK && clock >= attackStart + animations[BOSS_ATTACK].time) {
        shootNow = true;
        state = BOSS_MOVE;
        attackStart = clock;
    }
    if (state == BOSS_MOVE) {
        if (periodAttack > 0 && clock % periodAttack == 0) {
            state = BOSS_ATTACK;
            attackStart = clock;
            attackBegun = true;
        } else if (v < 0) {
            speed = (v >> 6) * 57 - 409;
        } else {
            speed = v > 45567 ? fxFromInt(10) : (v >> 6) * 57 + 409;
        }
    }
    if (speed > -20 && speed < 20) speed = 0;
    pos += speed;
    const Fixed12 end = fxFromInt(trackLength(path));
    if (pos < 0) {
        pos = 0;
        speed = -speed;
    } else if (end > 0 && pos > end) {
        pos = end - kFxOne;
        speed = -speed;
    } else if (end == 0) {
        pos = 0;  // no path: the boss stays put
    }
    trackPointAt(path, pos, &point, &dir);
    const double dx = fxToDouble(point.x) - targetX;
    const double dy = turned ? fxToDouble(point.y) - targetY : targetY - fxToDouble(point.y);
    angle = std::atan2(dy, dx);
    return attackBegun;
}

int Boss::ringRadius() const {
    const int w = (bbx2 - bbx1) / 2, h = (bby2 - bby1) / 2;
    return (w > h ? w : h) + 27;
}

namespace {
constexpr int32_t kBossShotSpeed = 24;  // pixels per tick, as the gun's
}  // namespace

// A colour present on the chains, drawn like the gun's own but never from the level's fixed gun sequence:
// that sequence is the player's.
int GameRules::bossShotColour() {
    bool present[8] = {};
    for (const Pearl& p : pearls)
        if (p.state() == PEARL_CHAIN) present[p.colour()] = true;
    int c = randomBelow(cfg.colourCount(time));
    for (int tries = 0; tries < 20 && !present[c & 7]; ++tries) c = randomBelow(cfg.colourCount(time));
    return c & 7;
}

void GameRules::bossTick() {
    if (!boss.present || endWindow.begun(time) || wonWindow.active(time)) return;
    if (boss.update(kStepMs)) events->playSound("boss_preshot", boss.pan());
    if (!boss.shootNow) return;
    boss.shootNow = false;
    // The ring is centred on the box, seven directions a seventh of a turn apart.
    const int r = boss.ringRadius();
    const Fixed12 cx = boss.point.x + fxFromInt((boss.bbx1 + boss.bbx2) / 2);
    const Fixed12 cy = boss.point.y + fxFromInt((boss.bby1 + boss.bby2) / 2);
    for (int k = 0; k < 7; ++k) {
        const int i = allocPearl();
        if (i < 0) break;
        const int d = (k * 1024 / 7) & 1023;
        Pearl& s = pearls[i];
        s.point = {cx + r * CosTable[d], cy + r * SinTable[d]};
        s.dir = {kBossShotSpeed * CosTable[d], kBossShotSpeed * SinTable[d]};
        s.setState(PEARL_SHOT);
        s.setColour(bossShotColour());
        s.setFromBoss(true);
    }
    events->playSound("boss_shot", boss.pan());
}
