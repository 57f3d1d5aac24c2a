#pragma once
// The INI store: values read from and written to text files named by path, the last two files cached.
// Text results point into one static buffer that the next call overwrites; copy what you keep.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

const char* iniGetString(const char* path, const char* section, const char* key);
// Numbers read like atoi / atof; a value that is not a number, does not fit or is NaN or infinite reads as 0.
int32_t iniGetInt(const char* path, const char* section, const char* key);
double iniGetFloat(const char* path, const char* section, const char* key);
// The same with a range: a value outside [lo, hi], not a number or missing reads as `fallback`.
int32_t iniGetIntIn(const char* path, const char* section, const char* key, int32_t lo, int32_t hi,
                    int32_t fallback);
double iniGetFloatIn(const char* path, const char* section, const char* key, double lo, double hi,
                     double fallback);
// Both rewrite the file at once (atomically); 1 when it reached the disk, 0 when it did not (the new value
// stays in memory).
int iniSetString(const char* path, const char* section, const char* key, const char* value);
int iniSetInt(const char* path, const char* section, const char* key, int32_t value);

struct IniValue {
    IniValue(const char* k, const char* v) : key(k), value(v ? v : "") {}
    IniValue(const char* k, int32_t v) : key(k), value(std::to_string(v)) {}
    const char* key;
    std::string value;
};
// Sets several keys of one section with a single rewrite, so a crash leaves the file with all of them or
// none; 0 (nothing changed) when one does not fit, else as iniSetString.
int iniSetValues(const char* path, const char* section, const std::vector<IniValue>& values);
// Section names in file order, each zero-terminated, then one more zero byte. `capacity` bounds the output.
void iniListSections(const char* path, char* out, int capacity = 1 << 30);
void iniFreeAll();

// True when the file has a section of that name (letter case ignored).
bool iniHasSection(const char* path, const char* section);

// Looks a key up among the lines before the first section header (the translation table's layout).
const char* iniGetGlobalString(const char* path, const char* key);

// A text file as the store reads it: at most 1 MiB, up to its last whole line. The bytes are new[]ed for
// the caller; 0 (and null) for a missing or empty file.
int32_t iniLoadFile(const char* path, uint8_t** data);
// Bumped by iniFreeAll, so what was built from the files read before can tell it is out of date.
uint32_t iniGeneration();
// The file was valid UTF-8 (and not plain ASCII) when it was read; its values are then UTF-8 text.
bool iniIsUtf8(const char* path);
// Every value of an INI text in file order, as the lookups read them, with its line from 1 (`section` is
// "" before the first header). Only the first section of a name is visited; a key repeated in it is visited
// again, and a lookup would find its first value.
void iniEachValue(
    const uint8_t* data, int32_t size,
    const std::function<void(const char* section, const char* key, const char* value, int line)>& visit);
