#pragma once
// A throw-away copy of a game folder, so a run never touches the player's files.
#include <string>

// Copies `source` into a new temporary folder and returns its path; empty on failure (with `error` set).
// What a player's own games left there stays behind (players, scores, log, a mod's saves), and the
// settings are `defaultSettings` (the shipped game.ini) when that file exists, so every run starts as a
// fresh game would, whatever was played in the folder before.
std::string copyGameFolder(const std::string& source, const std::string& defaultSettings, std::string* error);
void removeFolder(const std::string& path);
