/*
 * Decides which language code the game starts with and where that language's table lies. A saved
 * code wins if its table opens; otherwise the locale variables are reduced to a code, and English
 * is the last resort. A code is checked for its form before it becomes part of a path.
 */
#include "config/language.h"

#include <cstdlib>
#include <cstring>

#include "base/files.h"
#include "config/ini.h"

const char* const kEnglish = "en";

namespace {

const char* const kSettingsPath = "game.ini";

}  // namespace

bool languageCodeValid(const char* code) {
    if (!code) return false;
    size_t n = 0;
    // The length test ends the scan at a fourth character; "de" leaves n at 2 and passes, "d"
    // fails below.
    for (; code[n]; ++n)
        if (code[n] < 'a' || code[n] > 'z' || n >= 3) return false;
    return n >= 2;
}

std::string languageTable(const char* code) {
    if (!languageCodeValid(code) || strcmp(code, kEnglish) == 0) return "data/translation.ini";
    return std::string("data/lang/") + code + "/translation.ini";
}

bool languageAvailable(const char* code) {
    if (!languageCodeValid(code)) return false;
    if (strcmp(code, kEnglish) == 0) return true;
    FILE* f = fileOpen(languageTable(code).c_str(), 1);
    if (f) fclose(f);
    return f != nullptr;
}

std::string languageFromLocale(const char* lcAll, const char* lcMessages, const char* lang,
                               bool (*available)(const char* code)) {
    const char* locale = nullptr;
    // The first non-empty variable settles it, even if its language is then refused: LC_ALL "C"
    // with LANG "de_DE" gives English.
    for (const char* v : {lcAll, lcMessages, lang})
        if (!locale && v && *v) locale = v;
    if (!locale) return kEnglish;
    // language[_territory][.codeset][@modifier]
    char code[8];
    size_t n = 0;
    // The end of the string is tested before strchr, which would also match a zero byte.
    while (n < sizeof code - 1 && locale[n] && !strchr("_.@", locale[n])) {
        char c = locale[n];
        code[n++] = c >= 'A' && c <= 'Z' ? char(c + 32) : c;
    }
    code[n] = 0;
    const bool ended = !locale[n] || strchr("_.@", locale[n]);
    if (!ended || !languageCodeValid(code) || !available(code)) return kEnglish;
    return code;
}

std::string languageAtStart() {
    std::string saved = iniGetString(kSettingsPath, "main", "language");
    if (languageAvailable(saved.c_str())) return saved;
    return languageFromLocale(getenv("LC_ALL"), getenv("LC_MESSAGES"), getenv("LANG"));
}

bool languageSave(const char* code) {
    if (!languageCodeValid(code)) return false;
    return iniSetString(kSettingsPath, "main", "language", code) == 1;
}
