#pragma once
// The two endings of a level on the rules' state: the chains vanishing from the front after a defeat, and
// the markers running on to the shells for the end-of-level bonus. The scene calls them from its update.
#include "rules/gamerules.h"

// One tick of the defeat sequence (from the defeat's start on).
void defeatStep(GameRules& rules);
// Moves every marker that is still short of its shell 16 units on and adds the bonus for it; true when
// any marker moved. `toEnd`: all the way at once (the level is finished).
bool endBonusStep(GameRules& rules, bool toEnd);
