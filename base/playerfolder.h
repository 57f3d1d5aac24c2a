#pragma once
// Where the player's own files live.
//
// A game folder the player may write to keeps everything, exactly as always: game.ini, profile.dat,
// data/pro/player.ini, gerr.log, the check-button states in the screen files, and the single-instance lock.
//
// A game folder the player may not write to (a system-wide install), or one that another user owns or can
// write, stays untouched. Every file the game writes goes to the player folder, $XDG_DATA_HOME/spindrel
// (~/.local/share/spindrel when XDG_DATA_HOME is unset or not absolute, the home folder coming from the
// user database when HOME is not absolute either), under the same relative path; every file it reads
// comes from the player folder when a copy is there, else from the game folder. So a player file is
// seeded from the game folder's copy the first time it is written (the INI store and the profiles rewrite
// whole files), and the game folder's data stays the fallback. The single-instance lock goes to
// $XDG_RUNTIME_DIR (the player folder when that is unset).
//
// Without a home folder the player folder is $XDG_RUNTIME_DIR/spindrel, private to the session; without
// that either there is none, and nothing is saved: never a shared folder such as /tmp. A player folder
// that another user owns or can write is refused the same way.
#include <string>

struct PlayerFolders {
    std::string data;   // empty: the game folder (or none, below)
    std::string lock;   // empty: the game folder (or none)
    bool none = false;  // no folder of the player's own can be had: nothing is saved
};

// The rule itself, from whether the game folder is the player's own (writable, and by no other user) and
// the environment's values (null = unset; `home` already taken from the user database when HOME is not
// absolute).
PlayerFolders choosePlayerFolders(bool gameFolderOurs, const char* xdgDataHome, const char* home,
                                  const char* xdgRuntimeDir);

// The rule applied to the working folder and this process's environment, nothing created.
PlayerFolders playerFoldersHere();
// An installed copy keeps the player's files in the player's folders even where it could write to its
// game folder (as root, or installed under a folder the player owns).
void keepPlayerFilesApart(bool apart);

// Applies the rule to the working folder and this process's environment: creates the player folder and
// hands it to the file helpers. False (after one line on stderr) when there is no player folder of the
// player's own; the game then runs from the game folder and saves nothing.
bool setupPlayerFolders();
// The folder for the single-instance lock: null for the game folder.
const char* playerLockFolder();
