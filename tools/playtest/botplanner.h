#pragma once
// The bot's judgement: which shot to take, found by trying the candidates on copies of the rules. Nothing
// here touches the game; bot.cpp turns the choice into input.
#include <memory>
#include <vector>

#include "rules/gamerules.h"

// Pearls on the chains (sliding in included), and how far the farthest chain front came along its track,
// 0..1.
int chainPearls(const GameRules& r);
double frontFraction(const GameRules& r);

// A shot: swap first or not, and the point to aim at.
struct Shot {
    bool swap;
    int x, y;
};

// A copy of the rules that plays on without the player: the look-ahead of one shot, and the forecast of the
// frames the bot lets pass. It steps as the scene does (a tick, then the shells).
class RulesCopy {
  public:
    GameRules& from(const GameRules& r);
    void step();
    GameRules& rules() { return *copy_; }

  private:
    std::unique_ptr<GameRules> copy_;
    Profile profile_{};
    GameEvents silent_;
};

// Strategy: where along the tracks each fish sits (bubbles stay put), and how far the chain may come before
// the bot shoots to hold it back rather than wait for a fish: a little past the farthest fish still trapped,
// which the chain has to reach.
class BubbleReach {
  public:
    double hold(const GameRules& r);

  private:
    double at_[kTargetSlots] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
};

// Tries each candidate shot on a copy of the rules and keeps the best: pearls gone first, then pairs built,
// and never a loss; in strategy a freed fish above all. With depth 2 the most promising first shots are
// followed by the best second shot the gun's next pearl allows.
class Planner {
  public:
    // plain: only the shots a person sees at a glance, at pearls of the gun's colour.
    Planner(int depth, bool plain) : depth_(depth), plain_(plain) {}

    // extraLead: ticks between now and the click, added to each moving target's lead.
    Shot choose(const GameRules& r, int extraLead);
    double bestValue() const { return bestValue_; }

  private:
    struct Tried {
        Shot shot;
        double value;
    };

    double bestShot(const GameRules& r, int depth, Shot* out);
    GameRules& simulate(const GameRules& from, const Shot& s, int depth);
    bool triedLine(const GameRules& r, const Shot& s);
    double tryShot(const GameRules& from, const Shot& s, int depth, int chainBefore, int pairsBefore);

    int depth_;
    bool plain_;
    int extraLead_ = 0;
    double bestValue_ = 0;
    RulesCopy copies_[3];
    std::vector<Tried> tried_[3];
    std::vector<int> lines_;
};
