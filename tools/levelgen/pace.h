#pragma once
// The pace each level settled at in playtests: a factor on its chain speeds, found by playing the pack with
// the human-like bot (`playtest --bot --all --human`) and nudging each level towards the curve of its stage:
// a gentle opening (no chain past about half the track) rising to a climax (the front close to the shell).
// Two tracks of the same length are not equally hard (bends, the gun's distance, how many chains there are),
// which the curve's formula cannot see.
//
// pace.cpp is written by `levelgen --tune-pace` (tunepace.h). To re-tune after changing levels or the game:
//   for s in 1 2 3; do playtest --bot --all --human --seed $s --report human-s$s.csv --dir build/game; done
//   levelgen --tune-pace tools/levelgen/pace.cpp human-s1.csv human-s2.csv human-s3.csv
//   rebuild levelgen, `levelgen data`, rebuild the data pack, and play again until the account it prints
//   shows no level outside 0.40-0.95; then check that the strong bot (`playtest --bot --all`) still wins all.

// mode 0..3, level 0..39; 1 for anything outside.
double playtestPace(int mode, int level);
