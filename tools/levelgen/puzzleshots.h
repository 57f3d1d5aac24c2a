#pragma once
// The shot allowance each puzzle level settled at in playtests: a factor on the count its sequence and track
// call for. Raised by `levelgen --tune-pace` (tunepace.h) for levels the human-like bot lost by running out
// of shots with the chains still short of the shell, where a slower pace could not help; never lowered (a
// spare shot costs a puzzle little). puzzleshots.cpp is written by the tuner, beside pace.cpp.

// Factor on the puzzle level's shot allowance (0..39); 1 for anything outside.
double playtestShots(int level);
