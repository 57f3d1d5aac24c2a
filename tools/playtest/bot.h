#pragma once
// The bot: plays levels through the rules' own input (the mouse aims at a point, a click fires, the swap
// key swaps), choosing each shot by trying the candidates on copies of the rules. It is our soak test and
// proves that every level of the pack can be won.
#include <string>
#include <vector>

struct BotResult {
    int mode = 0, level = 0;
    bool won = false;
    double seconds = 0;  // game time from the first tick to the win or the defeat
    int shots = 0;
    int pearlsLeft = 0;
    double closest = 0;  // how far a chain front came along its track, 0..1
};

BotResult botPlayLevel(const std::string& gameDir, int mode, int level, int difficulty);

// Plays the levels and prints one line each and the summary; writes the table when reportPath is set.
// Returns the number of levels lost.
int botRun(const std::string& gameDir, const std::vector<int>& modes, const std::vector<int>& levels,
           int difficulty, const std::string& reportPath);
