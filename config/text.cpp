/*
 * Turns narrow INI text into 16-bit captions: iniGetText hands a value that starts with '#' whole
 * to translate as its key, and both end in widen, which fills the shared buffer.
 */
#include "config/text.h"

#include "config/ini.h"

const char* const kTranslationPath = "data/translation.ini";

namespace {

uint16_t textBuffer[256];

// Null gives an empty string, and text past 255 characters is cut to leave room for the
// terminator.
const uint16_t* widen(const char* text8) {
    int i = 0;
    if (text8)
        for (; i < 255 && text8[i]; ++i) textBuffer[i] = uint8_t(text8[i]);
    textBuffer[i] = 0;
    return textBuffer;
}

}  // namespace

const uint16_t* translate(const char* key) {
    if (!key) return widen("");
    const char* found = iniGetGlobalString(kTranslationPath, key);
    return widen(*found ? found : key);
}

const uint16_t* iniGetText(const char* path, const char* section, const char* key) {
    const char* value = iniGetString(path, section, key);
    if (value[0] != '#') return widen(value);
    // The lookup overwrites the INI store's buffer, so the key is copied first.
    char hashKey[256];
    int i = 0;
    for (; i < 255 && value[i]; ++i) hashKey[i] = value[i];
    hashKey[i] = 0;
    return translate(hashKey);
}
