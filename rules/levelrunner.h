#pragma once
// A level without a screen: loads mode M level L from a game folder, takes ticks and gun commands and
// reports what the rules hold. Tests, the bot and the end-to-end tools drive the real rules through it.
#include <cstdint>
#include <memory>

#include "rules/gamerules.h"

struct PearlView {
    int index;
    int state, colour, kind, track;
    Fixed12 pos;
    int x, y;  // whole screen pixels
    bool visible;
};

class LevelRunner {
  public:
    LevelRunner();
    ~LevelRunner();
    LevelRunner(const LevelRunner&) = delete;
    LevelRunner& operator=(const LevelRunner&) = delete;

    // The runner's own player record: set sensitivity and the like before load.
    Profile& player() { return player_; }
    // gameDir: the folder that holds data/ ("" for the working directory).
    bool load(const char* gameDir, int mode, int level, int difficulty = 1, int restart = 0);
    void setEvents(GameEvents* events);

    void tick(int count = 1);
    // Ticks until the gun may fire (or the limit passes); true when it may.
    bool tickUntilCanFire(int limit = 1000);
    void aimAngle(int32_t angle) { rules_->setAngle(angle); }
    void aimAt(int x, int y) { rules_->aimAt(x, y); }
    EnterAction fire() { return rules_->pressEnter(); }
    void swap() { rules_->pressSwap(); }
    void holdTurn(bool left, bool down) { down ? rules_->arrowDown(left) : rules_->arrowUp(left); }

    // Every pearl of the table that is not free, in table order; returns the count written.
    int pearls(PearlView* out, int capacity) const;
    int gunColour(bool nextPearl) const;
    int gunKind(bool nextPearl) const;
    int32_t score() const;
    int32_t time() const { return rules_->time; }
    bool won() const { return rules_->won(); }
    bool lost() const { return rules_->lost(); }
    uint64_t stateHash() const { return rules_->stateHash(); }

    GameRules& rules() { return *rules_; }
    const GameRules& rules() const { return *rules_; }

  private:
    Profile player_;
    GameEvents silent_;
    std::unique_ptr<GameRules> rules_;
};
