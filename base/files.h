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

// Writes a temporary file beside `path`, flushes it to disk and renames it over `path`, so a crash or a
// full disk never leaves a half-written file (plat::saveFileAtomic: a link is written through to its
// target, the file keeps its mode). Returns the bytes written, 0 on failure (the old file stays).
int32_t fileSaveAtomic(const char* path, const void* data, int32_t count);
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
// Creates `folder` and its missing parents; true when it exists afterwards.
bool fileMakeFolders(const char* folder, int mode);

// Accepts the name of a data pack and does nothing: data is always read from loose files.
void packMount(const char* name);
