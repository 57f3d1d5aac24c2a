#pragma once
// The languages the game speaks. English is data/translation.ini; every other language is a folder
// data/lang/<code>/ with its own translation.ini, <code> being the language's two-letter code (de, fr).
// A text a translation lacks is shown in English.
#include <string>

extern const char* const kEnglish;  // "en"

// Two or three letters a-z, so a code from the locale or game.ini can only name a folder of data/lang.
bool languageCodeValid(const char* code);
// The translation table of a language.
std::string languageTable(const char* code);
// English, or a language whose table is in the data folder.
bool languageAvailable(const char* code);

// The language the locale asks for: the first of LC_ALL, LC_MESSAGES and LANG that is set and not empty
// names it (de_DE.UTF-8 gives de); English for C, POSIX, or a language the game does not have.
std::string languageFromLocale(const char* lcAll, const char* lcMessages, const char* lang,
                               bool (*available)(const char* code) = languageAvailable);

// The player's choice from game.ini ([main] language); until there is one, the locale decides at every
// start.
std::string languageAtStart();
// Keeps the player's choice in game.ini; false when the file could not be written.
bool languageSave(const char* code);
