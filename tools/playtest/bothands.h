#pragma once
// The bot's hands: the whole game runs headless on a copy of a game folder with a virtual clock, and the bot
// acts on it only as a player does, by window messages to the game window (the pointer moves to aim, the
// left button fires, the swap key swaps) that reach the game scene through the window procedure. What it
// reads is the scene's rules, read-only.
#include <cstdint>
#include <string>

#include "offlineoutput.h"

class GameRules;

class BotHands {
  public:
    BotHands() = default;
    ~BotHands();
    BotHands(const BotHands&) = delete;
    BotHands& operator=(const BotHands&) = delete;

    // Copies the game folder, moves into the copy and starts the game; false with `error` set on failure.
    bool start(const std::string& gameDir, std::string* error);
    // A fresh player at this difficulty and the level on screen, as `start-level` does; false when out of
    // range.
    bool startLevel(int mode, int level, int difficulty);
    // The rules of the scene on screen, or null when no level is playing.
    const GameRules* rules() const;

    // Input, handled before the next tick: it acts on the state the bot has just read.
    void pointAt(int x, int y);
    void click(int x, int y);
    void pressSwapKey();

    // Lets `ticks` 25 ms steps pass in one drawn frame (at most the frame's catch-up limit).
    void play(int ticks);

    static int maxTicksPerFrame();
    // The sound the game has played so far, rendered on its own time.
    const OfflineOutput& sound() const { return output_; }
    // False once the game has quit (the window closed, or a signal ended it).
    bool running() const { return running_ && !quit_; }

  private:
    void post(unsigned message, uintptr_t wParam, intptr_t lParam);
    void frame(int ms);

    OfflineOutput output_;
    std::string folder_;
    char startDir_[4096] = {};
    bool running_ = false;
    bool quit_ = false;
};
