#pragma once
// The ten best games of each mode, kept in data/pro/player.ini: section = the mode's digit, keys "0".."9"
// the scores of places 1..10 and "0s".."9s" their names. Every call reads the file and writes through.
#include <cstdint>

class Wnd;

constexpr int kScorePlaces = 10;

struct ScoreEntry {
    char name[16];
    int32_t score;
};

// Always ten entries; a missing file or key reads as an empty place, a negative or junk score as 0.
void scoresRead(int mode, ScoreEntry out[kScorePlaces]);
// 1 when the current player's score in the current mode reaches place 10.
int scoresQualify();
// Enters the current score before the first place it reaches (equal scores move down); the current
// mode's score becomes 0. The place 0..9, or -1 when it reached none.
int scoresInsert();
void scoresClear(int mode);
// Ends the game of the current mode (stageRestart 1: adventure goes back to the start of its stage) and
// returns the scores with the new row, or the main menu when the score did not qualify.
Wnd* gameOverScores(int stageRestart);
