#include "config/text.h"

#include <cstring>
#include <map>
#include <string_view>

#include "base/files.h"
#include "config/ini.h"
#include "config/language.h"
#include "config/latin1.h"

const char* const kTranslationPath = "data/translation.ini";

namespace {

using Table = std::map<std::string, std::string, std::less<>>;

std::string language = kEnglish;
Table english, chosen;
bool loaded = false;
uint32_t loadedGeneration = 0;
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

// Section and key folded as the INI store compares them, into `out`; the length, 0 when it does not fit.
size_t tableId(const char* section, const char* key, char* out, size_t capacity) {
    size_t n = 0;
    for (const char* part : {section, "\x1F", key})
        for (const char* c = part; *c; ++c) {
            if (n + 1 >= capacity) return 0;
            out[n++] = *c >= 'a' && *c <= 'z' ? char(*c - 32) : *c;
        }
    out[n] = 0;
    return n;
}

// Each key once, its first value kept, as a lookup in the file would find it.
template <typename Visit>
void readTable(const char* path, Visit visit) {
    uint8_t* data = nullptr;
    int32_t size = iniLoadFile(path, &data);
    std::string text = size > 0 ? latin1FromFile(data, size_t(size)) : std::string();
    delete[] data;
    std::map<std::string, bool, std::less<>> seen;
    iniEachValue(reinterpret_cast<const uint8_t*>(text.data()), int32_t(text.size()),
                 [&](const char* section, const char* key, const char* value, int line) {
                     char id[512];
                     if (!tableId(section, key, id, sizeof id) || !seen.emplace(id, true).second) return;
                     visit(id, section, key, value, line);
                 });
}

// A mod's table is laid over the game's key by key, so a mod's holds only the texts it changes or adds.
void loadTable(const std::string& path, Table& table) {
    table.clear();
    auto keep = [&](const char* id, const char*, const char*, const char* value, int) { table[id] = value; };
    if (fileModHolds(path.c_str())) readTable(fileGameCopy(path.c_str()).c_str(), keep);
    readTable(path.c_str(), keep);
}

void ensureLoaded() {
    if (loaded && loadedGeneration == iniGeneration()) return;
    loadTable(kTranslationPath, english);
    if (language == kEnglish)
        chosen.clear();
    else
        loadTable(languageTable(language.c_str()), chosen);
    loaded = true;
    loadedGeneration = iniGeneration();
}

const char* lookUp(const char* section, const char* key) {
    ensureLoaded();
    char id[512];
    size_t n = tableId(section, key, id, sizeof id);
    if (!n) return nullptr;
    const std::string_view wanted(id, n);
    for (const Table* t : {&chosen, &english}) {
        auto found = t->find(wanted);
        if (found != t->end()) return found->second.c_str();
    }
    return nullptr;
}

}  // namespace

const uint16_t* translate(const char* key) {
    if (!key) return widen("");
    const char* found = lookUp("", key);
    return widen(found ? found : key);
}

const uint16_t* translateIn(const char* section, const char* key) {
    if (!section || !key) return widen("");
    return widen(lookUp(section, key));
}

const uint16_t* iniGetText(const char* path, const char* section, const char* key) {
    const bool utf8 = iniIsUtf8(path);
    const char* value = iniGetString(path, section, key);
    if (value[0] == '#') {
        // The lookup may read files, and the INI store's buffer goes with the next read: copy the key.
        char hashKey[256];
        strncpy(hashKey, value, sizeof hashKey - 1);
        hashKey[sizeof hashKey - 1] = 0;
        return translate(hashKey);
    }
    if (!utf8) return widen(value);
    return widen(latin1FromUtf8(value, strlen(value)).c_str());
}

void textSetLanguage(const char* code) {
    language = languageCodeValid(code) ? code : kEnglish;
    loaded = false;
}

const char* textLanguage() {
    return language.c_str();
}

std::vector<TextKey> textTableKeys(const char* path) {
    std::vector<TextKey> keys;
    std::map<std::string, size_t, std::less<>> at;
    auto keep = [&](const char* id, const char* section, const char* key, const char* value, int line) {
        auto [it, fresh] = at.emplace(id, keys.size());
        if (fresh)
            keys.push_back({section, key, value, line});
        else
            keys[it->second] = {section, key, value, line};
    };
    // As the game reads it: a mod's table over the game's.
    if (fileModHolds(path)) readTable(fileGameCopy(path).c_str(), keep);
    readTable(path, keep);
    return keys;
}
