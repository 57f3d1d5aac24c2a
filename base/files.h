#pragma once
// Whole-file and stream helpers over C stdio. Paths are relative to the game folder; data written on
// Windows keeps working: '\' separates folders and a missing path is retried ignoring letter case.
#include <cstdint>
#include <cstdio>
#include <string>

FILE* fileOpen(const char* path, int mode);
int fileClose(FILE* stream);
int32_t fileSize(FILE* stream);
int32_t fileRead(FILE* stream, void* buffer, int32_t count);
int32_t fileWrite(FILE* stream, const void* buffer, int32_t count);
// Allocates exactly the file's size with new[] (no terminating zero); the caller delete[]s it.
int32_t fileLoad(const char* path, uint8_t** buffer);
int32_t fileSave(const char* path, const void* data, int32_t count);

// Reading takes regular files only (a FIFO, device or folder reads as missing, at once); writing never
// follows a link at the file and takes only a regular file of the player's own (base/safefile.h).

// Writes a temporary file beside `path`, flushes it to disk and renames it over `path`, so a crash or a
// full disk never leaves a half-written file (plat::saveFileAtomic: a link the player made is written
// through to its target, the file keeps its mode). Returns the bytes written, 0 on failure (the old file
// stays, and gerr.log says why).
int32_t fileSaveAtomic(const char* path, const void* data, int32_t count);
// Renames the player's own copy of `path` to `aside` (a name in the same folder), replacing an older
// one; 0 when there is no such copy or it cannot be moved. The game folder's copy is never touched when
// the player has a folder of their own.
int fileKeepAside(const char* path, const char* aside);
// A file whose save failed and that the player has not been told about yet (null when none), with the
// errno of the failure: each is returned once, until a save of it succeeds and a later one fails again.
const char* fileTakeSaveFailure(int* error);
// Makes the folder (and the folders above it) unless it exists; 1 when it exists afterwards.
int fileMakeFolder(const char* path);

// The path as it exists on disk: '\' becomes '/', and when the exact path is missing each component is
// matched ignoring ASCII case. A last component that does not exist yet (a new file) keeps the folders'
// case fix; a missing folder returns the converted path unchanged.
std::string fileResolvePath(const char* path);

// A folder that holds the player's own copies (see base/playerfolder.h); null or empty for none. With
// one, relative paths opened for writing go there, and relative paths read come from there when a copy
// exists, else from the game folder.
void fileSetPlayerFolder(const char* folder);
// A mod laid over the game's data; null or empty for none. A relative path the mod's folder holds is read
// from there, even when that copy cannot be read (a broken file of the mod never gives way to the game's);
// the players' own files (those beside data/ and in data/pro/) never come from the game folder; a
// player's copy still comes first. The caller gives a modded game a player folder of its own for its saves.
void fileSetModFolder(const char* folder);
// The mod's folder; null for none.
const char* fileModFolder();
// True when the mod holds an entry of any kind at the relative path.
bool fileModHolds(const char* path);
// The game folder's own copy of `path` as an absolute path, for the one file a mod lays over the game's
// key by key (the translation table); empty when no mod is in use.
std::string fileGameCopy(const char* path);
// No folder may take the player's files: relative paths are read from the game folder and never written.
void fileRefuseSaves();
// Creates `folder` and its missing parents (refusing a link the player did not make on the way); true
// when it exists afterwards.
bool fileMakeFolders(const char* folder, int mode);

// Accepts the name of a data pack and does nothing: data is always read from loose files.
void packMount(const char* name);
