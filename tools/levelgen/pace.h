#pragma once
// The pace each level settled at in playtests: a factor on its chain speeds, found by playing the pack with
// the human-like bot (`playtest --bot --all --human`) and nudging each level towards the curve of its stage:
// a gentle opening (no chain past about half the track) rising to a climax (the front close to the shell).
// Two tracks of the same length are not equally hard (bends, the gun's distance, how many chains there are),
// which the curve's formula cannot see.

// mode 0..3, level 0..39; 1 for anything outside.
double playtestPace(int mode, int level);
