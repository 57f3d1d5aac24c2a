#pragma once
// Puzzle levels whose shot allowance playtests found short: the human-like bot ran out of shots in every
// run with the chains still far from the shell, so a slower pace could not help them. Edited by hand from
// the `shots_left` column of the bot's report.

// Factor on the puzzle level's shot allowance; 1 for every level not listed.
double playtestShots(int level);
