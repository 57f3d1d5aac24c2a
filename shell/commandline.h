#pragma once
// The game's options. Started without any, the game plays as it always has.
#include <cstdio>

#include <string>

struct GameOptions {
    bool help = false;
    bool version = false;
    bool lint = false;
    bool modGiven = false;
    std::string mod;  // --mod's value as given
};

// Reads argv[1..] into `options`. A word that is no option, or an option without the value it takes, is a
// misuse: false after one line on `errors`.
bool readCommandLine(int argc, const char* const* argv, GameOptions& options, FILE* errors);

// One line per option, as --help lists them.
void printOptions(FILE* out);
