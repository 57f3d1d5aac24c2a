#pragma once
// Opening files and making folders so that nothing planted in the player's way can redirect the game.
//
// The rule for symbolic links: a link is followed only when the player made it, that is when it belongs
// to the player (or to root) and lies in a folder no other user can write. A player who keeps game.ini or
// the whole player folder elsewhere through a link keeps doing so; a link someone else planted (in a
// shared folder, or owned by another user) is refused, and the write fails like one to a read-only file.
// Files the game only ever makes itself (the lock, the log, temporary files, dumps) never follow a link.
//
// Only regular files are read as data or written: a FIFO, a device or a folder is refused at once, and
// opening one never waits.
#include <sys/types.h>

#include <cstdio>
#include <string>

namespace plat {

// The folder a path lies in: "." for a bare name, "/" for one at the root.
std::string parentFolder(const std::string& path);

// The file for reading, or null (errno set) when it is missing, unreadable or not a regular file.
FILE* openRegularForReading(const char* path);

// Creates or empties `path` for writing ("wb"), or with `update` opens it as it stands ("r+b"), without
// following a link at it; null when it is a link, not a regular file, not the player's own, or has other
// names (hard links).
FILE* openOwnFileForWriting(const char* path, bool update);

// True when `path` is a symbolic link the player made (see above).
bool linkIsPlayers(const char* path);
// True when `folder` exists and no user but the player (and root) can write in it.
bool folderIsPrivate(const char* folder);

// Follows the links at `path` while each is one the player made; true with the final path in `path`,
// false when a link is not the player's (or links loop).
bool followPlayersLinks(std::string* path);

// Makes `folder` and its missing parents with `mode`. A part that exists already must be a folder, or a
// link the player made to one. True when the folder exists afterwards.
bool makeFolders(const char* folder, mode_t mode);

}  // namespace plat
