#pragma once
// A throw-away copy of a game folder, so a run never touches the player's files.
#include <string>

// Copies `source` into a new temporary folder and returns its path; empty on failure (with `error` set).
// With `shippedSettings` (the game's own game.ini) what a player's games left there stays behind
// (players, scores, log, a mod's saves) and the settings are the shipped ones, so a run starts as a fresh
// game would whatever was played in the folder before; with an empty one the folder is copied as found.
std::string copyGameFolder(const std::string& source, const std::string& shippedSettings, std::string* error);
void removeFolder(const std::string& path);
