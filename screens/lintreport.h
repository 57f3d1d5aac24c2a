#pragma once
// The lint as players and modders run it (spindrel --lint, playtest --lint): every fault of the data the
// game would read — its files line by line and every caption measured in its font where it is shown —
// printed one a line as file:line: what is wrong, then a count.

// Returns 0 when nothing is an error (warnings allowed), 1 otherwise.
int lintReport();
