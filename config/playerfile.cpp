/*
 * Ties the INI store's calls to one fixed path, so callers give only section and key; no values
 * are kept here between calls.
 */
#include "config/playerfile.h"

#include "base/strings.h"
#include "config/ini.h"

const char* const kPlayerFilePath = "data/pro/player.ini";

void playerGetInt(const char* section, const char* key, int32_t* out) {
    // With a null `out` the file is not consulted at all.
    if (out) *out = iniGetInt(kPlayerFilePath, section, key);
}

void playerGetString(const char* section, const char* key, char* buffer, int capacity) {
    strCopy(buffer, iniGetString(kPlayerFilePath, section, key), capacity);
}

void playerSetInt(const char* section, const char* key, int32_t value) {
    iniSetInt(kPlayerFilePath, section, key, value);
}

void playerSetString(const char* section, const char* key, const char* text) {
    // Null text is stored as an empty value.
    iniSetString(kPlayerFilePath, section, key, text ? text : "");
}

void playerSetValues(const char* section, const std::vector<IniValue>& values) {
    iniSetValues(kPlayerFilePath, section, values);
}
