// One level's rules: loading, the order of a tick, the pass over the pearl table and the end tests.
#include "rules/gamerules.h"
#include "base/picture.h"

#include <algorithm>
#include <cstring>

GameRules::GameRules(Profile& p, GameEvents* e) : player(&p), events(e) {
    // Both sequences start as all 0xFF. nextGunColour uses a gun entry only when it is below 0x80,
    // so an unfilled sequence falls through to random colours.
    std::memset(cfg.flevel, 0xFF, kSequenceSize);
    std::memset(cfg.fgun, 0xFF, kSequenceSize);
}

void GameRules::pan(const char* name, Fixed12 x, bool once) {
    const float panValue = panAt(fxToFloat(x));
    if (once)
        events->playSoundOnce(name, panValue);
    else
        events->playSound(name, panValue);
}

// Clears the pearl table, the gun and the per-level counters after the level config is read. The
// clock is not reset: the opening is timed from its present value.
void GameRules::load(const char* root, int restart, int shellWidth, int shellHeight) {
    const int mode = player->mode & 3;
    loadLevelConfig(root, mode, player->levelReached[mode], player->difficulty, restart, cfg, tracks,
                    &trackCount, shellWidth, shellHeight);
    gunX = cfg.gunX;
    gunY = cfg.gunY;
    for (Pearl& p : pearls) p = Pearl{};
    current = Pearl{};
    next = Pearl{};
    pearlsOnTracks = starPearls = 0;
    flevelPos = fgunPos = 0;
    wildShots = 0;
    shotCollapses = inARow = collapseCount = 0;
    bestShot = levelBonus = 0;
    startWindow.set(time, kPlayStartMs);
    if (cfg.boss[0]) boss.load(root, cfg.boss, gunX, gunY);
    creatureStart();
    targetsStart();
    // The gun pearls need their points first, because fireShot asks for a muzzle effect at
    // current.point.
    placeGunPearls();
    // The gun was just cleared, so this call loads both pearls instead of launching one. It still
    // takes one off cfg.nShot.
    fireShot();
    // Loading the gun is not a shot in flight.
    shotPending = 0;
}

// The clock advances on the last line, so the window tests in one tick compare against the same
// moment.
void GameRules::tick() {
    const int32_t t = time;
    // An exact match works because pressEnter stamps the window with the clock and the clock moves
    // in fixed steps. Enter at 8000 launches the shot in the tick at 8025, once.
    if (t == fireWindow.start + 25) {
        fireShot();
        events->playSound("shot", gunPan());
    }
    // Enter at 8000 opens the reload at 8175, and it runs to 8475. It overlaps the 300 ms fire
    // window, so canFire stays false from the press until 8475.
    if (t == fireWindow.start + 175 && !reloadWindow.active(t)) reloadWindow.set(t, 300);
    // The second test opens the end window once; without it the window could be set again on later
    // ticks.
    if (wonWindow.ended(t) && endWindow.start == kWindowInactive) endWindow.set(t, 5000);
    bonusTick();
    turnByKeys();
    turnByStick();
    if (current.kind() != KIND_PLAIN) current.time = t - 2000;
    if (next.kind() != KIND_PLAIN) next.time = t - 2000;
    if (!wonWindow.active(t) && !endWindow.active(t) && !defeatWindow.active(t)) creatureTick();
    targetsTick();

    // An unset window has to compare later than the clock here, so chains and shots run until
    // defeat or the end begins. They keep running while the won window is open.
    if (t < defeatWindow.start && t < endWindow.start) {
        bossTick();
        maxMoveSpeed = 0;
        for (int k = 0; k < trackCount; ++k) {
            // Updating one track can lose the level; the remaining tracks then stay where they
            // are.
            if (lost()) break;
            updateTrack(k);
        }
        // 0x4FFF is just under 5.0 in Fixed12, and up to there the sound is stopped. Above it the
        // volume rises linearly: speed 10 gives 5/15, about 0.33, and 20 or more gives 1.
        if (t >= startWindow.start + kPreviewMs)
            events->rolling(
                maxMoveSpeed <= 0x4FFF ? -1.0f : std::min(1.0f, (fxToFloat(maxMoveSpeed) - 5.0f) / 15.0f));
        // Runs after the tracks have moved, so shots are tested against this tick's chain
        // positions.
        pearlPass();
    }
    for (int k = 0; k < trackCount; ++k) trackShellGlowStep(tracks[k]);
    time = t + kStepMs;
}

void GameRules::updateShells() {
    // The marker drives the shells during the preview and again once the end window has begun; in
    // between the front of the chain does.
    const bool markerRuns = time < startWindow.start + kPreviewMs || endWindow.begun(time);
    for (int k = 0; k < trackCount; ++k) {
        Track& track = tracks[k];
        // Track length is scaled to Fixed12 to match frontPos and markerPos, which makes f a plain
        // fraction of the track.
        const double length = double(trackLength(track)) * kFxOne;
        double f = track.frontPos / length;
        if (markerRuns) f = track.markerPos >= length ? 0.0 : track.markerPos / length;
        const int frame = trackShellFrame(f);
        // Sound and glow follow a change of frame, so drawing the same state again is silent.
        if (frame == track.shellFrame) continue;
        track.shellFrame = uint8_t(frame);
        events->playSound("open", panAt(track.finishX));
        // A glow still rising or fading is left to finish rather than restarted.
        if (!track.shellGlowRising && track.shellGlow <= 0) {
            track.shellGlowRising = 1;
            track.shellGlow = 0;
        }
    }
}

double GameRules::gunPearlGrowth() const {
    // The duration test also guards the division below. With a reload from 8175 lasting 300 ms,
    // the clock at 8250 gives 75 / 300 = 0.25.
    if (!reloadWindow.active(time) || reloadWindow.duration <= 0) return 1.0;
    return double(time - reloadWindow.start) / reloadWindow.duration;
}

// Walks the table in slot order, not chain order. A step for one slot can change pearls in later
// slots, which are then handled in their new state during the same pass.
void GameRules::pearlPass() {
    int chainPearls = 0, busyPearls = 0;
    for (int i = 0; i < kPearlCount; ++i) {
        Pearl& p = pearls[i];
        switch (p.state()) {
            case PEARL_CHAIN: {
                bool visible;
                trackTunnelLook(tracks[p.track()], p.pos, &visible, &p.size);
                p.setVisible(visible);
                bonusForChainPearl(i, chainPearls);
                ++chainPearls;
                break;
            }
            case PEARL_SHOT:
                flyShot(i);
                // Counted even if flyShot has just freed the shot or put it in the chain, so a
                // puzzle defeat waits for a later tick.
                ++busyPearls;
                break;
            case PEARL_INSERTING: {
                insertionStep(i);
                // The push inside insertionStep can make a match that frees this very pearl, so
                // its state is read again before its track is used.
                if (p.state() == PEARL_FREE) break;
                bool visible;
                trackTunnelLook(tracks[p.track()], p.pos, &visible, &p.size);
                p.setVisible(visible);
                checkMatch(i, 0);
                ++busyPearls;
                break;
            }
            case PEARL_POPPING:
                // A popping pearl stays in the table for 250 ms, ten ticks, and counts as busy
                // until it is unlinked.
                if (time - p.time >= 250)
                    unlinkPearl(i);
                else
                    ++busyPearls;
                break;
            default:
                break;
        }
    }
    chainPearlsCounted = chainPearls;
    if (!lost()) endTests(chainPearls, busyPearls);
}

void GameRules::endTests(int chainPearls, int busyPearls) {
    // An empty chain alone is no win, since more pearls may still be due; pearlsOnTracks must also
    // have reached cfg.nElem.
    if ((chainPearls == 0 && pearlsOnTracks >= cfg.nElem) ||
        (cfg.mode == MODE_STRATEGY && targetsLeft() == 0)) {
        win();
    } else if (cfg.mode == MODE_PUZZLE && !shotPending && cfg.nShot < 1 && busyPearls == 0 &&
               !quakeWindow.active(time)) {
        // Out of shots is a defeat only when nothing is in flight, sliding in or popping and no
        // quake runs, because the last shot may still clear the level.
        defeat();
    }
}

void GameRules::win() {
    // The end test stays true on later ticks, so only the first call may start the window and the
    // sound. defeat guards itself the same way.
    if (wonWindow.start != kWindowInactive) return;
    events->stopMusic();
    wonWindow.set(time, 2000);
    current.setKind(KIND_PLAIN);
    events->playSound("LevelUp", 0.0f);
}

void GameRules::defeat() {
    if (defeatWindow.start != kWindowInactive) return;
    defeatWindow.set(time, 5000);
    events->stopMusic();
    events->playSound("Defeat", 0.0f);
}

namespace {

struct Fnv {
    uint64_t h = 1469598103934665603ull;
    template <typename T>
    void add(const T& v) {
        // Hashes the bytes as they lie in memory, so callers add single fields: a whole struct
        // would bring in its padding, whose bytes are not defined.
        const unsigned char* b = reinterpret_cast<const unsigned char*>(&v);
        for (size_t i = 0; i < sizeof v; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    void addPearl(const Pearl& p) {
        add(p.point.x), add(p.point.y), add(p.dir.x), add(p.dir.y), add(p.pos), add(p.speed);
        add(p.flags), add(p.prev), add(p.next), add(p.time), add(p.size);
    }
};

}  // namespace

// The result depends on the order and width of the fields added here. Changing either alters the
// hash of an unchanged state, so hashes recorded earlier no longer compare.
uint64_t GameRules::stateHash() const {
    Fnv f;
    f.add(time), f.add(rng.state), f.add(pearlsOnTracks), f.add(starPearls), f.add(lastColour);
    f.add(flevelPos), f.add(chainSpeed), f.add(cfg.nElem), f.add(cfg.nShot);
    for (int k = 0; k < trackCount; ++k) {
        const Track& t = tracks[k];
        f.add(t.headPearl), f.add(t.spawnCursor), f.add(t.frontPos), f.add(t.markerPos), f.add(t.shellGlow);
    }
    for (const Pearl& p : pearls) f.addPearl(p);
    f.add(angle), f.add(fgunPos), f.add(wildShots), f.add(shotPending);
    f.addPearl(current), f.addPearl(next);
    f.add(shotCollapses), f.add(inARow), f.add(bestShot);
    // The score lives in the player record, so copies that point at different records hash
    // differently once their scores differ.
    f.add(player->score[cfg.mode & 3]);
    const TimerWindow* windows[] = {&startWindow, &endWindow, &defeatWindow, &reloadWindow, &fireWindow,
                                    &quakeWindow, &wonWindow, &stopWindow,   &backWindow};
    for (const TimerWindow* w : windows) f.add(w->start), f.add(w->duration);
    f.add(boss.pos), f.add(boss.speed), f.add(boss.clock), f.add(boss.state);
    f.add(creature.state), f.add(creature.x), f.add(creature.y), f.add(creature.ticks),
        f.add(creature.rng.state);
    f.add(targets.left);
    for (int i = 0; i < targets.count; ++i)
        f.add(targets.slots[i].state), f.add(targets.slots[i].x), f.add(targets.slots[i].y),
            f.add(targets.slots[i].wobX);
    return f.h;
}
