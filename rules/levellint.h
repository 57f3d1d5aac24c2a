#pragma once
// The level pack's check: every level of every mode read through the game's own readers and held against
// the rules that make a level load, run and be winnable. A modder runs it with `playtest --lint`.
#include <string>
#include <vector>

// Problems found in the game folder `root` ("" or a path ending in '/'), one line each, naming mode,
// level and file. Empty when the pack is sound. `onlyMode` 0..3 checks that mode alone.
std::vector<std::string> lintLevelPack(const char* root, int onlyMode = -1);
