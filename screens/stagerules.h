#pragma once
// The arithmetic of the screens between levels, kept apart from the screens so it can be checked alone:
// where a stage picture leads, how the results show the time, what the map marks, and the shop's prices.
#include <cstdint>

// Stage picture numbers: 0 the opening, 10..40 the end of a stage, 50 game over, 60 the ending.
enum class StageLead { Nothing, HelpPage, Level, Shop, Ending, ScoresLost, ScoresWon };

// The layout file of stage picture `number` ("data/image%d.ini" with number / 10); 0 for a number that
// has no picture.
int stageLayoutFile(int number, char* out, int size);
// Where "ok" (or any unused key) leads from picture `number`, with the mode's help flag and level reached.
StageLead stageLead(int number, int showHelp, int levelReached);

// "mm:ss" of a play time in ms; an hour or more wraps.
void resultsTime(int32_t ms, char out[8]);

// What the adventure map shows with `levelReached` levels won.
struct MapMarks {
    int passed;         // markers on the points 0 .. passed - 1
    int blinking;       // the point of the blinking marker, -1 when every level is won
    bool creatures[4];  // crab, fish, seahorse, shark
};
MapMarks mapMarks(int levelReached);
// The map's creature children, and the levels reached from which each is shown.
extern const char* const kMapCreatures[4];

// The selection of the endless level switch for a level reached: options beyond the switch's last one
// select the last.
int levelSwitchIndex(int levelReached, int optionCount);

// The map's level spots from a text file: a count (at most 40 used), then x and y per spot, y counted
// up from the bottom edge; returned as screen positions. The number of spots read; 0 for a missing file.
constexpr int kMapSpots = 40;
int readMapSpots(const char* path, int16_t spots[kMapSpots][2]);
