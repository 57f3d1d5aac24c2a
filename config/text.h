#pragma once
// Captions shown by widgets: an INI value, or, when it starts with '#', its text from the translation table
// (the keys before the first section) of the chosen language, else of English. Results are 16-bit
// characters made by zero-extending each byte, in one static buffer that the next call overwrites; copy
// what you keep. Tables and captions of UTF-8 files come converted to the game's 8-bit texts. A mod's
// table is laid over the game's key by key: a key it lacks is read from the game's.
#include <cstdint>
#include <string>
#include <vector>

extern const char* const kTranslationPath;  // "data/translation.ini", the English table

const uint16_t* iniGetText(const char* path, const char* section, const char* key);
// A key no table has comes back as the key itself, so a missing text shows up instead of a blank.
const uint16_t* translate(const char* key);
// A text of a section of the table ("hero", "game"); empty when no table has it.
const uint16_t* translateIn(const char* section, const char* key);

// The language translate() speaks (English until set). Setting one reads its table; the tables are read
// again after iniFreeAll.
void textSetLanguage(const char* code);
const char* textLanguage();

// The keys of a translation table file in file order, each as [section] and key ("" before the first
// section), the first of a repeated key only.
struct TextKey {
    std::string section, key, text;
    int line;
};
std::vector<TextKey> textTableKeys(const char* path);
