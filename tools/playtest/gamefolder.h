#pragma once
// A throw-away copy of a game folder, so a run never touches the player's files.
#include <string>

// Copies `source` into a new temporary folder and returns its path; empty on failure (with `error` set).
std::string copyGameFolder(const std::string& source, std::string* error);
void removeFolder(const std::string& path);
