#pragma once
// Starting a level straight away: the first screen's click until the menus exist, the playtest command
// "start-level MODE LEVEL" and SPINDREL_START_LEVEL="MODE LEVEL" for developers. Modes and levels count
// from 0, as the profile keeps them.

// Makes a game scene of that mode and level the only screen; false (nothing changed) when out of range.
bool startLevel(int mode, int level);
// Reads "MODE LEVEL"; false when the text is not two numbers in range.
bool parseStartLevel(const char* text, int* mode, int* level);
