#pragma once
// Which folder the game plays from. The game reads everything relative to the working folder, so before
// anything else it moves to the folder that holds its data and settings (game.ini).
#include <string>

struct GameFolder {
    std::string path;  // the folder to move to
    // The data lies where an installation put it (beside the program's own folder, in the system's data
    // folders): the player's files then always go to the player's folders.
    bool installed = false;
};

// The first that holds game.ini: `installedData` (a path relative to the program's folder; empty when
// there is none) as an installed copy, the working folder (a game folder started from inside), the
// program's own folder (an unpacked game started from elsewhere); else the working folder as it is.
GameFolder findGameFolder(const std::string& programFolder, const std::string& installedData);

// The folder of the running program; empty when it cannot be told.
std::string programFolder();
