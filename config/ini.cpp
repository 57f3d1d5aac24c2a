#include "config/ini.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "base/files.h"
#include "base/log.h"
#include "base/strings.h"
#include "config/latin1.h"
#include "config/number.h"

namespace {

struct CacheEntry {
    uint8_t* data = nullptr;
    int32_t size = 0;
    bool utf8 = false;  // as read from the disk
    char path[256] = {};
    // Where each line that starts with '[' begins, built by the first lookup after the text changes: a
    // screen reads hundreds of keys, and each would otherwise scan the whole file for its section.
    std::vector<int32_t> headers;
    // (hash of the folded name up to the header's ']', header start), sorted: most lookups compare a few
    // candidates instead of every header.
    std::vector<std::pair<uint64_t, int32_t>> names;
    bool indexed = false;
};

CacheEntry cache[2];
uint32_t generation = 0;
char resultBuffer[256];
char emptyString[1] = {0};

inline bool isBlank(uint8_t c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
inline bool isKeyPad(uint8_t c) {
    return c == ' ' || c == '\t' || c == 0;
}
inline uint8_t fold(uint8_t c) {
    return (c >= 'a' && c <= 'z') ? c - 32 : c;
}

// A path the cache cannot hold whole is refused rather than cut: a cut path would name another file.
bool usablePath(const char* path) {
    if (!path || !*path) return false;
    if (strlen(path) < sizeof CacheEntry::path) return true;
    logPrintf("INI path too long, ignored: %.64s...\n", path);
    return false;
}

// Far beyond any file the game ships or writes (the largest level file is some 12 KB, a full score table
// under 2 KB): a bigger one is read only this far, up to its last whole line, so a file grown without
// bound (or a disk image dropped in its place) cannot stall the start or fill the memory.
constexpr int32_t kMaxIniBytes = 1 << 20;

void loadInto(CacheEntry& e, const char* path) {
    delete[] e.data;
    e = CacheEntry{};
    strCopy(e.path, path, sizeof e.path);
    uint8_t* data = nullptr;
    const int32_t size = iniLoadFile(path, &data);
    if (size > 0) {
        e.data = data;
        e.size = size;
        e.utf8 = textIsUtf8(data, size_t(size));
    }
}

}  // namespace

int32_t iniLoadFile(const char* path, uint8_t** out) {
    *out = nullptr;
    FILE* f = fileOpen(path, 1);
    if (!f) return 0;
    const int32_t whole = fileSize(f);
    int32_t size = whole < kMaxIniBytes ? whole : kMaxIniBytes;
    uint8_t* data = size > 0 ? new (std::nothrow) uint8_t[size_t(size)] : nullptr;
    if (data) size = fileRead(f, data, size);
    fileClose(f);
    if (data && size > 0 && whole > size) {
        while (size > 0 && data[size - 1] != '\n') --size;
        logPrintf("%.200s is larger than %d bytes; only its first %d are read\n", path, int(kMaxIniBytes),
                  int(size));
    }
    if (!data || size <= 0) {
        delete[] data;
        return 0;
    }
    *out = data;
    return size;
}

namespace {

int cachedSlot(const char* path) {
    for (int i = 0; i < 2; ++i)
        if (cache[i].path[0] && strCmpNoCase(cache[i].path, path) == 0) return i;
    return -1;
}

// On a miss the older entry is dropped and the file becomes the newest. A path never sits in both
// entries, so a write always reaches the one copy that later reads see.
CacheEntry& entryFor(const char* path) {
    if (!usablePath(path)) {
        static CacheEntry none;
        return none;
    }
    int slot = cachedSlot(path);
    if (slot >= 0) return cache[slot];
    delete[] cache[0].data;
    cache[0] = cache[1];
    cache[1] = CacheEntry{};
    loadInto(cache[1], path);
    return cache[1];
}

// A cursor over one cached text; every read is bounded by the size.
struct Scanner {
    const uint8_t* d;
    int32_t n;
    int32_t pos = 0;

    bool atEnd() const { return pos >= n; }
    uint8_t cur() const { return d[pos]; }
    void skipBlank() {
        while (pos < n && isBlank(d[pos])) ++pos;
    }
    // The library's memchr finds line ends many bytes at a time; every lookup skips lines this way.
    void toLineEnd() {
        if (pos >= n) return;
        const uint8_t* start = d + pos;
        const void* lf = memchr(start, '\n', size_t(n - pos));
        int32_t end = lf ? int32_t(static_cast<const uint8_t*>(lf) - start) : n - pos;
        if (const void* cr = memchr(start, '\r', size_t(end)))
            end = int32_t(static_cast<const uint8_t*>(cr) - start);
        pos += end;
    }
    void nextLine() {
        toLineEnd();
        skipBlank();
    }
    // Compares `name` at the cursor ignoring case; on a full match moves past it.
    bool matchName(const char* name) {
        int32_t p = pos;
        for (const char* s = name; *s; ++s, ++p)
            if (p >= n || fold(d[p]) != fold(uint8_t(*s))) return false;
        pos = p;
        return true;
    }
};

// FNV-1a over the bytes folded as names compare.
struct NameHash {
    uint64_t h = 1469598103934665603ull;
    void add(uint8_t c) { h = (h ^ fold(c)) * 1099511628211ull; }
};

const std::vector<int32_t>& headerLines(CacheEntry& e) {
    if (!e.indexed) {
        e.headers.clear();
        e.names.clear();
        Scanner s{e.data, e.size};
        s.skipBlank();
        while (!s.atEnd()) {
            if (s.cur() == '[') {
                e.headers.push_back(s.pos);
                NameHash name;
                int32_t p = s.pos + 1;
                while (p < e.size && e.data[p] != ']' && e.data[p] != '\r' && e.data[p] != '\n')
                    name.add(e.data[p++]);
                if (p < e.size && e.data[p] == ']') e.names.emplace_back(name.h, s.pos);
            }
            s.nextLine();
        }
        std::sort(e.names.begin(), e.names.end());
        e.indexed = true;
    }
    return e.headers;
}

// Leaves the scanner at the end of the section's header line when found: whatever follows the ']' is
// ignored, by reads and writes alike (text there starting with '[' would otherwise end the section).
bool findSection(CacheEntry& e, Scanner& s, const char* section) {
    const std::vector<int32_t>& headers = headerLines(e);
    // A name without ']' or a line break can only be a header's whole name up to its first ']'.
    if (!strpbrk(section, "]\r\n")) {
        NameHash name;
        for (const char* c = section; *c; ++c) name.add(uint8_t(*c));
        auto it = std::lower_bound(e.names.begin(), e.names.end(), std::make_pair(name.h, INT32_MIN));
        for (; it != e.names.end() && it->first == name.h; ++it) {
            s.pos = it->second + 1;
            if (s.matchName(section) && !s.atEnd() && s.cur() == ']') {
                s.toLineEnd();
                return true;
            }
        }
        return false;
    }
    for (int32_t at : headers) {
        s.pos = at + 1;
        if (s.matchName(section) && !s.atEnd() && s.cur() == ']') {
            s.toLineEnd();
            return true;
        }
    }
    return false;
}

// From a line start, searches the key up to the next section header; leaves the scanner on the value.
bool findKey(Scanner& s, const char* key, int32_t* lineStart) {
    while (!s.atEnd() && s.cur() != '[') {
        int32_t start = s.pos;
        if (s.matchName(key)) {
            while (!s.atEnd() && isKeyPad(s.cur())) ++s.pos;
            if (!s.atEnd() && s.cur() == '=') {
                while (!s.atEnd() && (s.cur() == '=' || isKeyPad(s.cur()))) ++s.pos;
                if (lineStart) *lineStart = start;
                return true;
            }
        }
        s.pos = start;
        s.nextLine();
    }
    return false;
}

const char* copyValue(Scanner& s) {
    int len = 0;
    while (!s.atEnd() && s.cur() != '\r' && s.cur() != '\n') {
        if (len < int(sizeof resultBuffer) - 1) resultBuffer[len++] = char(s.cur());
        ++s.pos;
    }
    resultBuffer[len] = 0;
    return resultBuffer;
}

void replaceText(CacheEntry& e, int32_t cutFrom, int32_t cutTo, const char* insert, int32_t insertLen) {
    int32_t newSize = cutFrom + insertLen + (e.size - cutTo);
    uint8_t* text = new uint8_t[size_t(newSize > 0 ? newSize : 1)];
    if (cutFrom > 0) memcpy(text, e.data, size_t(cutFrom));
    if (insertLen > 0) memcpy(text + cutFrom, insert, size_t(insertLen));
    if (e.size - cutTo > 0) memcpy(text + cutFrom + insertLen, e.data + cutTo, size_t(e.size - cutTo));
    delete[] e.data;
    e.data = text;
    e.size = newSize;
    e.indexed = false;
}

// Rewrites the whole file; a temporary file and a rename keep the old file whole if anything fails.
bool flush(const CacheEntry& e) {
    return fileSaveAtomic(e.path, e.data, e.size) == e.size;
}

}  // namespace

const char* iniGetString(const char* path, const char* section, const char* key) {
    if (!path || !section || !key) return emptyString;
    CacheEntry& e = entryFor(path);
    Scanner s{e.data, e.size};
    if (!findSection(e, s, section)) return emptyString;
    s.skipBlank();
    if (!findKey(s, key, nullptr)) return emptyString;
    return copyValue(s);
}

int32_t iniGetInt(const char* path, const char* section, const char* key) {
    return numIntOr(iniGetString(path, section, key), INT32_MIN, INT32_MAX, 0);
}

double iniGetFloat(const char* path, const char* section, const char* key) {
    return numFloatOr(iniGetString(path, section, key), -DBL_MAX, DBL_MAX, 0.0);
}

int32_t iniGetIntIn(const char* path, const char* section, const char* key, int32_t lo, int32_t hi,
                    int32_t fallback) {
    return numIntOr(iniGetString(path, section, key), lo, hi, fallback);
}

double iniGetFloatIn(const char* path, const char* section, const char* key, double lo, double hi,
                     double fallback) {
    return numFloatOr(iniGetString(path, section, key), lo, hi, fallback);
}

namespace {

// Sets one key in the cached text; false (nothing changed) when the line would not fit.
bool setInCache(CacheEntry& e, const char* section, const char* key, const char* value) {
    Scanner s{e.data, e.size};
    char line[1024];
    if (!findSection(e, s, section)) {
        // The new section and its key go in together, or nothing is changed.
        // A hand-edited file may lack its final line break; the header must start a line to be found again.
        bool needBreak = e.size > 0 && e.data[e.size - 1] != '\r' && e.data[e.size - 1] != '\n';
        int n = snprintf(line, sizeof line, "%s=%s\r\n", key, value);
        if (n < 0 || n >= int(sizeof line)) return false;
        std::string added = std::string(needBreak ? "\r\n" : "") + "[" + section + "]\r\n" + line;
        replaceText(e, e.size, e.size, added.data(), int32_t(added.size()));
        return true;
    }
    int32_t afterHeader = s.pos;
    s.skipBlank();
    if (findKey(s, key, nullptr)) {
        int32_t v = s.pos;
        s.toLineEnd();
        s.skipBlank();
        int n = snprintf(line, sizeof line, "%s\r\n", value);
        if (n < 0 || n >= int(sizeof line)) return false;
        replaceText(e, v, s.pos, line, n);
    } else {
        s.pos = afterHeader;
        s.toLineEnd();
        s.skipBlank();
        // A header line that ends the file without a line break ("[x] notes"): the key must start a line
        // of its own, or it joins the header's text and is never found again.
        const bool needBreak = s.pos > 0 && e.data[s.pos - 1] != '\r' && e.data[s.pos - 1] != '\n';
        int n = snprintf(line, sizeof line, "%s%s=%s\r\n", needBreak ? "\r\n" : "", key, value);
        if (n < 0 || n >= int(sizeof line)) return false;
        replaceText(e, s.pos, s.pos, line, n);
    }
    return true;
}

}  // namespace

int iniSetString(const char* path, const char* section, const char* key, const char* value) {
    if (!usablePath(path) || !section || !key) return 0;
    CacheEntry& e = entryFor(path);
    if (!setInCache(e, section, key, value ? value : "")) return 0;
    return flush(e) ? 1 : 0;
}

int iniSetValues(const char* path, const char* section, const std::vector<IniValue>& values) {
    if (!usablePath(path) || !section) return 0;
    CacheEntry& e = entryFor(path);
    // One value that does not fit leaves the whole set unwritten, as a single key would.
    std::string before =
        e.data ? std::string(reinterpret_cast<const char*>(e.data), size_t(e.size)) : std::string();
    for (const IniValue& v : values) {
        if (v.key && setInCache(e, section, v.key, v.value.c_str())) continue;
        replaceText(e, 0, e.size, before.data(), int32_t(before.size()));
        return 0;
    }
    return flush(e) ? 1 : 0;
}

int iniSetInt(const char* path, const char* section, const char* key, int32_t value) {
    char text[16];
    snprintf(text, sizeof text, "%d", value);
    return iniSetString(path, section, key, text);
}

void iniListSections(const char* path, char* out, int capacity) {
    if (!out || capacity <= 0) return;
    int used = 0;
    if (usablePath(path)) {
        // The listing reads the disk; a cached copy of the path is refreshed, never duplicated.
        int slot = cachedSlot(path);
        // The listed file becomes the newest entry, as a load on a miss would make it.
        if (slot == 0) std::swap(cache[0], cache[1]);
        if (slot >= 0)
            loadInto(cache[1], path);
        else
            entryFor(path);
        const CacheEntry& e = cache[1];
        Scanner s{e.data, e.size};
        while (!s.atEnd() && isKeyPad(s.cur())) ++s.pos;
        while (!s.atEnd()) {
            if (s.cur() == '[') {
                ++s.pos;
                int32_t start = s.pos;
                while (!s.atEnd() && s.cur() != ']' && s.cur() != '\r' && s.cur() != '\n') ++s.pos;
                int32_t len = s.pos - start;
                // Room for the name, its zero and the final zero.
                if (used + len + 2 > capacity) break;
                memcpy(out + used, e.data + start, size_t(len));
                used += len;
                out[used++] = 0;
            }
            s.nextLine();
        }
    }
    out[used] = 0;
}

void iniFreeAll() {
    for (CacheEntry& e : cache) {
        delete[] e.data;
        e = CacheEntry{};
    }
    ++generation;
}

uint32_t iniGeneration() {
    return generation;
}

bool iniIsUtf8(const char* path) {
    return entryFor(path).utf8;
}

void iniEachValue(
    const uint8_t* data, int32_t size,
    const std::function<void(const char* section, const char* key, const char* value, int line)>& visit) {
    Scanner s{data, size};
    std::string section, key;
    // Lines as an editor counts them: CR LF, LF or a lone CR each end one.
    int line = 1;
    int32_t counted = 0;
    auto lineAt = [&](int32_t pos) {
        for (; counted < pos; ++counted)
            if (data[counted] == '\n' ||
                (data[counted] == '\r' && (counted + 1 >= size || data[counted + 1] != '\n')))
                ++line;
        return line;
    };
    std::vector<std::string> seen;
    // Only the first section of a name is ever found, and a header without its ']' hides what follows.
    bool reachable = true;
    s.skipBlank();
    while (!s.atEnd()) {
        const int32_t start = s.pos;
        if (s.cur() == '[') {
            s.toLineEnd();
            std::string line(reinterpret_cast<const char*>(data + start + 1), size_t(s.pos - start - 1));
            size_t close = line.find(']');
            section = close == std::string::npos ? std::string() : line.substr(0, close);
            std::string folded = section;
            for (char& c : folded) c = char(fold(uint8_t(c)));
            reachable = close != std::string::npos;
            for (const std::string& name : seen) reachable = reachable && name != folded;
            if (reachable) seen.push_back(folded);
            s.skipBlank();
            continue;
        }
        while (!s.atEnd() && s.cur() != '=' && s.cur() != '\r' && s.cur() != '\n') ++s.pos;
        if (reachable && !s.atEnd() && s.cur() == '=') {
            int32_t end = s.pos;
            while (end > start && isKeyPad(data[end - 1])) --end;
            key.assign(reinterpret_cast<const char*>(data + start), size_t(end - start));
            while (!s.atEnd() && (s.cur() == '=' || isKeyPad(s.cur()))) ++s.pos;
            const int at = lineAt(start);
            visit(section.c_str(), key.c_str(), copyValue(s), at);
        }
        s.nextLine();
    }
}

bool iniHasSection(const char* path, const char* section) {
    if (!path || !section) return false;
    CacheEntry& e = entryFor(path);
    Scanner s{e.data, e.size};
    return findSection(e, s, section);
}

const char* iniGetGlobalString(const char* path, const char* key) {
    if (!path || !key) return emptyString;
    CacheEntry& e = entryFor(path);
    Scanner s{e.data, e.size};
    s.skipBlank();
    if (!findKey(s, key, nullptr)) return emptyString;
    return copyValue(s);
}
