/*
 * Runs a level's rules with no screen attached. The runner owns the player record, and the rules
 * object works on that same record, so the score read here is the one the rules write. Loading
 * replaces the whole rules object, after which ticks and gun commands act on the new one.
 */
#include "rules/levelrunner.h"

#include <cstdio>
#include <cstring>

#include "base/trig.h"

LevelRunner::LevelRunner() : player_() {
    std::memset(&player_, 0, sizeof player_);
    player_.sensitivity = 1.0f;
    player_.difficulty = 1;
    rules_ = std::make_unique<GameRules>(player_, &silent_);
}

LevelRunner::~LevelRunner() = default;

bool LevelRunner::load(const char* gameDir, int mode, int level, int difficulty, int restart) {
    char root[200];
    const size_t n = gameDir ? std::strlen(gameDir) : 0;
    std::snprintf(root, sizeof root, "%s%s", n ? gameDir : "", n && gameDir[n - 1] != '/' ? "/" : "");
    trigInit();
    // The event receiver is held by the old rules object, so it is fetched before that object is
    // replaced. A receiver set before load therefore stays in use.
    GameEvents* events = rules_->events;
    player_.mode = mode & 3;
    player_.levelReached[mode & 3] = level;
    player_.difficulty = difficulty;
    rules_ = std::make_unique<GameRules>(player_, events);
    rules_->load(root, restart);
    return rules_->cfg.sectionFound && rules_->playable();
}

void LevelRunner::setEvents(GameEvents* events) {
    rules_->setEvents(events ? events : &silent_);
}

void LevelRunner::tick(int count) {
    for (int i = 0; i < count; ++i) rules_->tick();
}

bool LevelRunner::tickUntilCanFire(int limit) {
    // The gun is asked before each tick, so one that is ready at once costs no tick.
    for (int i = 0; i < limit && !rules_->canFire(); ++i) rules_->tick();
    return rules_->canFire();
}

int LevelRunner::pearls(PearlView* out, int capacity) const {
    int n = 0;
    for (int i = 0; i < kPearlCount && n < capacity; ++i) {
        const Pearl& p = rules_->pearls[i];
        // Free slots are skipped but index keeps the table slot, so out[0].index may well be 5.
        if (p.state() == PEARL_FREE) continue;
        out[n++] = {i,          p.state(), p.colour(),           p.kind(),
                    p.track(),  p.pos,     fxToPixel(p.point.x), fxToPixel(p.point.y),
                    p.visible()};
    }
    return n;
}

int LevelRunner::gunColour(bool nextPearl) const {
    return (nextPearl ? rules_->next : rules_->current).colour();
}

int LevelRunner::gunKind(bool nextPearl) const {
    return (nextPearl ? rules_->next : rules_->current).kind();
}

int32_t LevelRunner::score() const {
    return player_.score[player_.mode & 3];
}
