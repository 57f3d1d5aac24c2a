#pragma once
// The bot: plays levels through the game's own input (see bothands.h), choosing each shot by trying the
// candidates on copies of the rules. It is our soak test and proves that every level of the pack can be
// won; in its human-like style it judges how hard each level feels.
#include <cstdint>
#include <string>
#include <vector>

class BotHands;

struct BotResult {
    int mode = 0, level = 0;
    bool won = false;
    double seconds = 0;  // game time from the first tick to the win or the defeat
    int shots = 0;
    int pearlsLeft = 0;
    int shotsLeft =
        -1;  // puzzle: the shots the level still allowed at its end; -1 where shots are not counted
    double closest = 0;  // how far a chain front came along its track, 0..1
    // Frames after which the scene's rules differed from a copy given the same input: the input did not
    // arrive as sent. Any is a fault.
    int drift = 0;
};

// How the bot plays. The strong bot acts on the state it has just read, without delay and without error; the
// human-like one sees a state, reacts some time later, fires at most every so often and aims the worse the
// farther the target is, from a fixed seed so that its runs repeat.
struct BotStyle {
    bool human = false;
    int reactionMs = 350, reactionSpreadMs = 450;    // from seeing to clicking: reactionMs + [0, spread)
    int shotGapMs = 250;                             // at least this between a click and the next look
    double aimNoisePx = 2.0, aimNoisePerPx = 0.035;  // spread of the aim: base + share of the distance
    uint32_t seed = 1;
};

BotResult botPlayLevel(BotHands& hands, int mode, int level, int difficulty, const BotStyle& style);

// Plays the levels and prints one line each and the summary; writes the table when reportPath is set.
// Returns the number of levels lost or drifted, or -1 when the game could not start.
int botRun(const std::string& gameDir, const std::vector<int>& modes, const std::vector<int>& levels,
           int difficulty, const BotStyle& style, const std::string& reportPath);
