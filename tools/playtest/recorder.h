#pragma once
// Writes every input message of a real session as a playtest script, so what a person hit can be
// replayed headless.
#include <string>

// Starts writing to `path`; false when the file cannot be created.
bool recorderStart(const std::string& path);
void recorderStop();
