#pragma once
// The score tables' file, data/pro/player.ini, read and written through the INI store (written atomically).
#include <cstdint>

extern const char* const kPlayerFilePath;  // "data/pro/player.ini"

// Always writes `out`: a missing key gives 0.
void playerGetInt(const char* section, const char* key, int32_t* out);
// Copies at most capacity - 1 characters and terminates.
void playerGetString(const char* section, const char* key, char* buffer, int capacity);
void playerSetInt(const char* section, const char* key, int32_t value);
void playerSetString(const char* section, const char* key, const char* text);
