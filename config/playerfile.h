#pragma once
// The score tables' file, data/pro/player.ini, read and written through the INI store (written atomically).
#include <cstdint>
#include <vector>

#include "config/ini.h"

extern const char* const kPlayerFilePath;  // "data/pro/player.ini"

// Always writes `out`: a missing key gives 0.
void playerGetInt(const char* section, const char* key, int32_t* out);
// Copies at most capacity - 1 characters and terminates.
void playerGetString(const char* section, const char* key, char* buffer, int capacity);
void playerSetInt(const char* section, const char* key, int32_t value);
void playerSetString(const char* section, const char* key, const char* text);
// Several keys of one section in a single rewrite (all or none reach the disk).
void playerSetValues(const char* section, const std::vector<IniValue>& values);
