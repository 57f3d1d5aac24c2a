#pragma once
// Which mod a run plays, and where a modded game keeps its saves.
//
// A mod is a folder laid out like the game folder (its data/ holds the files it changes or adds). It is
// asked for with --mod DIR for one run, or by game.ini's [main] mod=NAME at every start (--mod wins;
// --mod "" plays the game alone). A value with a '/' is a folder; a plain name is looked for in mods/ of
// the player folder, then of the game folder (where the game's own sample lies). A modded game keeps its
// players, scores, settings and log in mod-saves/NAME of the player folder (the game folder when that is
// the player's), so a mod never reads or spoils the player's own.
#include <string>

struct ModChoice {
    std::string folder;  // absolute; empty: the game alone
    std::string name;    // the folder's own name
    std::string saves;   // the modded game's player folder
    std::string error;   // why the mod asked for cannot be played (then no mod is used)
};

// The rule: `asked` is --mod's value (null when it was not given), `setting` game.ini's mod key,
// `playerFolder` the player's folder (empty: the game folder), `gameFolder` the game folder (absolute).
ModChoice chooseMod(const char* asked, const char* setting, const std::string& playerFolder,
                    const std::string& gameFolder);

// What --mod asked for (null: nothing), kept from the command line until the game starts.
void modAsk(const char* value);
const char* modAsked();

// Lays the chosen mod over the game's data and gives the file helpers its saves folder as the player
// folder (made when missing). False, after one line on stderr, when the saves folder cannot be made: the
// mod is still played and nothing is saved.
bool useMod(const ModChoice& choice);
// The mod in use; its folder is empty for none.
const ModChoice& modInUse();
