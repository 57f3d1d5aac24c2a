#pragma once
// The data check a modder runs (`spindrel --lint [--mod DIR]`): every data file the game reads, read
// through the game's own readers from the working folder (a mod's files first), each broken line named as
// file:line with what is wrong and what was expected, and every level held against the rules that make it
// load, run and be winnable.
#include <vector>

#include "rules/lintreport.h"

// `onlyMode` 0..3 checks the levels of that mode alone (the other files are checked as ever).
std::vector<LintProblem> lintGameData(int onlyMode = -1);
