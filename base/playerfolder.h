#pragma once
// Where the player's own files live.
//
// A game folder the player may write to keeps everything, exactly as always: game.ini, profile.dat,
// data/pro/player.ini, gerr.log, the check-button states in the screen files, and the single-instance lock.
//
// A game folder the player may not write to (a system-wide install) stays untouched. Every file the game
// writes goes to the player folder, $XDG_DATA_HOME/spindrel (~/.local/share/spindrel when XDG_DATA_HOME
// is unset or not absolute), under the same relative path; every file it reads comes from the player
// folder when a copy is there, else from the game folder. So a player file is seeded from the game
// folder's copy the first time it is written (the INI store and the profiles rewrite whole files), and
// the game folder's data stays the fallback. The single-instance lock goes to $XDG_RUNTIME_DIR (the
// player folder when that is unset).
#include <string>

struct PlayerFolders {
    std::string data;  // empty: the game folder
    std::string lock;  // empty: the game folder
};

// The rule itself, from whether the game folder is writable and the environment's values (null = unset).
PlayerFolders choosePlayerFolders(bool gameFolderWritable, const char* xdgDataHome, const char* home,
                                  const char* xdgRuntimeDir);

// The rule applied to the working folder and this process's environment, nothing created.
PlayerFolders playerFoldersHere();
// An installed copy keeps the player's files in the player's folders even where it could write to its
// game folder (as root, or installed under a folder the player owns).
void keepPlayerFilesApart(bool apart);

// Applies the rule to the working folder and this process's environment: creates the player folder and
// hands it to the file helpers. False (after one line on stderr) when the player folder cannot be made;
// the game then runs from the game folder and cannot save.
bool setupPlayerFolders();
// The folder for the single-instance lock: null for the game folder.
const char* playerLockFolder();
