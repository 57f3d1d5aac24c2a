/*
 * Stores typed settings as text, one file per key path, and keeps an open key's values in memory.
 * Opening or creating a key reads its file into a map, and queries are answered from that map
 * alone. Each successful lookup or change goes through a lowercased name, and a change rewrites
 * the key's whole file at once. A handle from opening or creating must be closed, since it owns
 * that map.
 */
#include "platform/registry.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

#include "base/atomicfile.h"
#include "base/safefile.h"

namespace plat {

struct RegistryKey {
    std::string file;
    struct Value {
        DWORD type;
        std::string data;  // a DWORD as 4 little-endian bytes, a string without its zero
    };
    std::map<std::string, Value> values;  // names compared as stored; lookups fold case below
};

namespace {

// Relative values are ignored, as the base-directory rules say; without a home folder the values live
// in memory only (empty: no folder), never in the working folder.
std::string configRoot() {
    const char* xdg = getenv("XDG_CONFIG_HOME");
    if (xdg && xdg[0] == '/') return xdg;
    const char* home = getenv("HOME");
    if (!home || home[0] != '/') {
        // The password database is the fallback when HOME is unset or relative.
        const passwd* pw = getpwuid(geteuid());
        home = pw ? pw->pw_dir : nullptr;
    }
    return home && home[0] == '/' ? std::string(home) + "/.config" : std::string();
}

// Folds ASCII letters only, so the result doesn't depend on the locale and the bytes of UTF-8
// characters stay intact.
std::string lowered(const std::string& s) {
    std::string r = s;
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = char(c + 32);
    return r;
}

// One line per value: "dword <name>=<decimal>" or "sz <name>=<text>", with \\ and \n escaped in text.
void parse(RegistryKey& key, const std::string& text) {
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(pos, end - pos);
        // Advanced before the checks below, so a line skipped with continue can't be read again.
        pos = end + 1;
        // The first space and the first '=' after it bound the name: "sz Player Name=a=b" gives
        // the name "player name" and the text "a=b".
        size_t sp = line.find(' '), eq = line.find('=');
        if (sp == std::string::npos || eq == std::string::npos || eq < sp) continue;
        std::string kind = line.substr(0, sp), name = line.substr(sp + 1, eq - sp - 1),
                    raw = line.substr(eq + 1);
        if (name.empty()) continue;
        RegistryKey::Value v;
        if (kind == "dword") {
            char* stop = nullptr;
            unsigned long n = strtoul(raw.c_str(), &stop, 10);
            // Text after the digits, as in "12x", drops the line; an empty number would otherwise
            // pass as 0.
            if (raw.empty() || *stop) continue;
            DWORD d = DWORD(n);
            v.type = REG_DWORD;
            v.data.assign(reinterpret_cast<const char*>(&d), 4);
        } else if (kind == "sz") {
            v.type = REG_SZ;
            for (size_t i = 0; i < raw.size(); ++i) {
                // A lone backslash at the end of the line has nothing to escape and is kept as it
                // is.
                if (raw[i] == '\\' && i + 1 < raw.size()) {
                    ++i;
                    v.data += raw[i] == 'n' ? '\n' : raw[i];
                } else {
                    v.data += raw[i];
                }
            }
        } else {
            continue;
        }
        // When a name occurs twice, the later line wins.
        key.values[lowered(name)] = v;
    }
}

bool save(const RegistryKey& key) {
    std::string text;
    for (const auto& [name, v] : key.values) {
        if (v.type == REG_DWORD) {
            DWORD d;
            memcpy(&d, v.data.data(), 4);
            text += "dword " + name + "=" + std::to_string(d) + "\n";
        } else {
            text += "sz " + name + "=";
            // Backslashes are doubled so that parse can tell them from its own escapes: C:\new is
            // written as C:\\new, or its \n would come back as a line break.
            for (char c : v.data)
                text += c == '\n' ? std::string("\\n") : c == '\\' ? std::string("\\\\") : std::string(1, c);
            text += "\n";
        }
    }
    const size_t slash = key.file.rfind('/');
    // With no settings folder the file name is empty, so saving fails here while the value stays
    // readable through the same handle.
    if (slash == std::string::npos || !makeFolders(key.file.substr(0, slash).c_str(), 0700)) return false;
    return saveFileAtomic(key.file.c_str(), text.data(), text.size());
}

// A key exists when its file can be opened. Creating one writes nothing; the file first appears
// when a value is saved.
RegistryKey* open(const char* subKey, bool create) {
    if (!subKey) return nullptr;
    std::string file = regFilePath(subKey);
    FILE* f = file.empty() ? nullptr : openRegularForReading(file.c_str());
    if (!f && !create) return nullptr;
    auto* key = new RegistryKey;
    key->file = file;
    if (f) {
        std::string text;
        char buf[4096];
        size_t n;
        // A settings file is tiny; anything beyond 64 KiB is not ours and is ignored.
        while ((n = fread(buf, 1, sizeof buf, f)) > 0 && text.size() < 65536) text.append(buf, n);
        fclose(f);
        parse(*key, text);
    }
    return key;
}

}  // namespace

// Repeated and trailing separators collapse, and only the key part is lowercased:
// "Software\\A.B\\..\\C" ends in software/a.b/_./c.txt. The argument must not be null; open checks
// that first.
std::string regFilePath(const char* subKey) {
    std::string rel;
    for (const char* p = subKey; *p; ++p) {
        char c = *p;
        if (c == '\\' || c == '/') {
            if (!rel.empty() && rel.back() != '/') rel += '/';
        } else if (c == '.' && (rel.empty() || rel.back() == '/')) {
            rel += '_';  // no "." or ".." components: a key never leaves the settings folder
        } else {
            rel += c;
        }
    }
    while (!rel.empty() && rel.back() == '/') rel.pop_back();
    const std::string root = configRoot();
    return root.empty() ? std::string() : root + "/spindrel/registry/" + lowered(rel) + ".txt";
}

RegistryKey* regOpenKey(const char* subKey) {
    return open(subKey, false);
}
RegistryKey* regCreateKey(const char* subKey) {
    return open(subKey, true);
}
// Nothing is written here, because the setters have already saved.
void regCloseKey(RegistryKey* key) {
    delete key;
}

bool regQueryValue(RegistryKey* key, const char* name, DWORD* type, void* data, DWORD* size) {
    if (!key || !name) return false;
    auto it = key->values.find(lowered(name));
    if (it == key->values.end()) return false;
    const RegistryKey::Value& v = it->second;
    DWORD needed = DWORD(v.data.size() + (v.type == REG_SZ ? 1 : 0));
    if (type) *type = v.type;
    // Without a size, only a check for presence and type can succeed.
    if (!size) return data == nullptr;
    // Read before the needed size replaces it: "abc" needs 4 bytes, so a capacity of 3 returns
    // false and leaves 4 in size.
    DWORD capacity = *size;
    *size = needed;
    if (!data) return true;
    if (capacity < needed) return false;
    memcpy(data, v.data.data(), v.data.size());
    if (v.type == REG_SZ) static_cast<char*>(data)[v.data.size()] = 0;
    return true;
}

bool regSetDword(RegistryKey* key, const char* name, DWORD value) {
    if (!key || !name || !*name) return false;
    RegistryKey::Value v{REG_DWORD, std::string(reinterpret_cast<const char*>(&value), 4)};
    key->values[lowered(name)] = v;
    return save(*key);
}

bool regSetString(RegistryKey* key, const char* name, const char* value) {
    if (!key || !name || !*name) return false;
    key->values[lowered(name)] = RegistryKey::Value{REG_SZ, value ? value : ""};
    return save(*key);
}

}  // namespace plat
