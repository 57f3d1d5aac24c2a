#pragma once
// Re-tunes the pace table (pace.cpp) from human-like playtests: reads the per-level reports of several runs
// (`playtest --bot --all --human --seed N --report FILE.csv`), averages each level's closest approach over
// them (a lost level counts as 1.0: the chain reached the shell) and nudges its factor towards the level's
// place on its stage's curve. A puzzle level lost by running out of shots counts its approach as it was and
// gains shots instead (puzzleshots.cpp, written beside the pace table). The maintainer's loop: play, tune,
// regenerate data/, play again.
#include <string>
#include <vector>

// The closest approach a level should settle at: about half the track at a stage's opening, rising to close
// to the shell at its climax, each stage a little higher than the last.
double paceTarget(int level);

// Writes the new pace table to pacePath, the shot table beside it, and a per-level account to stdout. 0 on
// success; 2 when a report is missing, malformed or does not cover every level of every mode.
int tunePace(const std::string& pacePath, const std::vector<std::string>& reports);
