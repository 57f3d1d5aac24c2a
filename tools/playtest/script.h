#pragma once
// Runs a playtest script against the engine: input enters through the window procedure, time is virtual
// and moves by a fixed frame time, so the same script gives the same frames.
#include <string>
#include <vector>

struct ScriptOptions {
    int frameMs = 16;
    std::string startDir;  // screenshots are named relative to it
};

// Runs every line; the game must already be started. Returns the process exit code: 0 when every
// expectation held, 1 otherwise. Shuts the game down before returning.
int runScript(const std::vector<std::string>& lines, const ScriptOptions& options);

// The message-box hook of a scripted run: a box would wait for a person, so it is reported on stderr and
// counted for expect-no-box instead.
void scriptMessageBox(const char* text, const char* caption);
