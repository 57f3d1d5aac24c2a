#pragma once
// Captions shown by widgets: an INI value, or, when it starts with '#', its text from the translation table
// (the keys before the first section of data/translation.ini). Results are 16-bit characters made by
// zero-extending each byte, in one static buffer that the next call overwrites; copy what you keep.
#include <cstdint>

extern const char* const kTranslationPath;  // "data/translation.ini"

const uint16_t* iniGetText(const char* path, const char* section, const char* key);
// A key the table lacks comes back as the key itself, so a missing text shows up instead of a blank.
const uint16_t* translate(const char* key);
