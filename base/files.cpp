#include "base/files.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <new>

#include "base/atomicfile.h"
#include "base/strings.h"

namespace {

std::string playerFolder;

bool pathExists(const std::string& p) {
    struct stat st;
    return stat(p.c_str(), &st) == 0;
}

// Finds `name` in folder `dir` ignoring ASCII case; empty when absent.
std::string matchInFolder(const std::string& dir, const std::string& name) {
    DIR* d = opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return {};
    std::string found;
    while (dirent* e = readdir(d)) {
        if (strCmpNoCase(e->d_name, name.c_str()) == 0) {
            found = e->d_name;
            break;
        }
    }
    closedir(d);
    return found;
}

bool relativePath(const char* path) {
    return path && *path && *path != '/' && *path != '\\';
}

// The game folder's path as it exists on disk (see fileResolvePath).
std::string resolveInGameFolder(const char* path);

// The player's copy of a game-folder path, spelt as the game folder spells it.
std::string playerCopy(const std::string& theirs) {
    return resolveInGameFolder((playerFolder + "/" + theirs).c_str());
}

// Where a relative path is read from: the player's copy when there is one.
std::string resolveForReading(const char* path) {
    std::string theirs = resolveInGameFolder(path);
    if (!playerFolder.empty() && relativePath(path)) {
        std::string mine = playerCopy(theirs);
        if (pathExists(mine)) return mine;
    }
    return theirs;
}

// Where a relative path is written: into the player folder, making its folders, and starting from the
// game folder's copy when the file is opened for update.
std::string resolveForWriting(const char* path, bool update) {
    std::string theirs = resolveInGameFolder(path);
    if (playerFolder.empty() || !relativePath(path)) return theirs;
    std::string mine = playerCopy(theirs);
    if (pathExists(mine)) return mine;
    size_t slash = mine.find_last_of('/');
    if (slash != std::string::npos) fileMakeFolders(mine.substr(0, slash).c_str(), 0755);
    if (update) {
        FILE* in = fopen(theirs.c_str(), "rb");
        FILE* out = in ? fopen(mine.c_str(), "wb") : nullptr;
        char buf[4096];
        size_t n;
        while (out && (n = fread(buf, 1, sizeof buf, in)) > 0) fwrite(buf, 1, n, out);
        if (out) fclose(out);
        if (in) fclose(in);
    }
    return mine;
}

}  // namespace

void fileSetPlayerFolder(const char* folder) {
    playerFolder = folder ? folder : "";
    while (playerFolder.size() > 1 && playerFolder.back() == '/') playerFolder.pop_back();
}

bool fileMakeFolders(const char* folder, int mode) {
    if (!folder || !*folder) return false;
    std::string path(folder);
    for (size_t i = 1; i <= path.size(); ++i) {
        if (i < path.size() && path[i] != '/') continue;
        std::string part = path.substr(0, i);
        if (mkdir(part.c_str(), mode_t(mode)) != 0 && errno != EEXIST) return false;
    }
    struct stat st;
    return stat(folder, &st) == 0 && S_ISDIR(st.st_mode);
}

std::string fileResolvePath(const char* path) {
    return resolveForReading(path);
}

namespace {

std::string resolveInGameFolder(const char* path) {
    std::string p(path ? path : "");
    for (char& c : p)
        if (c == '\\') c = '/';
    if (p.empty() || pathExists(p)) return p;

    // Walk the components, keeping each exact match and falling back to a case-blind one.
    std::string out;
    size_t start = 0;
    if (p[0] == '/') {
        out = "/";
        start = 1;
    }
    while (start <= p.size()) {
        size_t end = p.find('/', start);
        if (end == std::string::npos) end = p.size();
        std::string part = p.substr(start, end - start);
        if (!part.empty()) {
            std::string folder = out;
            std::string candidate = out + part;
            if (part != "." && part != ".." && !pathExists(candidate)) {
                std::string match = matchInFolder(folder, part);
                // A missing folder cannot be fixed; a new file keeps the folders' case fix.
                if (match.empty() && end < p.size()) return p;
                if (!match.empty()) candidate = out + match;
            }
            out = candidate;
        }
        if (end < p.size()) out += '/';
        start = end + 1;
    }
    return out;
}

}  // namespace

FILE* fileOpen(const char* path, int mode) {
    if (!path || !*path) return nullptr;
    const char* how = mode == 1 ? "rb" : mode == 2 ? "wb" : "r+b";
    std::string resolved = mode == 1 ? resolveForReading(path) : resolveForWriting(path, mode != 2);
    return fopen(resolved.c_str(), how);
}

int fileClose(FILE* stream) {
    if (!stream) return 0;
    fclose(stream);
    return 1;
}

int32_t fileSize(FILE* stream) {
    if (!stream) return 0;
    long pos = ftell(stream);
    if (fseek(stream, 0, SEEK_END) != 0) return 0;
    long size = ftell(stream);
    fseek(stream, pos, SEEK_SET);
    if (size < 0 || size > INT32_MAX) return 0;
    return int32_t(size);
}

int32_t fileRead(FILE* stream, void* buffer, int32_t count) {
    if (!stream || !buffer || count <= 0) return 0;
    return int32_t(fread(buffer, 1, size_t(count), stream));
}

int32_t fileWrite(FILE* stream, const void* buffer, int32_t count) {
    if (!stream || !buffer || count <= 0) return 0;
    size_t n = fwrite(buffer, 1, size_t(count), stream);
    fflush(stream);
    return int32_t(n);
}

int32_t fileLoad(const char* path, uint8_t** buffer) {
    if (!buffer) return 0;
    FILE* f = fileOpen(path, 1);
    if (!f) return 0;
    int32_t size = fileSize(f);
    int32_t got = 0;
    if (size > 0) {
        uint8_t* data = new (std::nothrow) uint8_t[size_t(size)];
        if (data) {
            *buffer = data;
            got = fileRead(f, data, size);
        }
    }
    fileClose(f);
    return got;
}

int32_t fileSave(const char* path, const void* data, int32_t count) {
    FILE* f = fileOpen(path, 2);
    if (!f) return 0;
    int32_t n = fileWrite(f, data, count);
    fileClose(f);
    return n;
}

int32_t fileSaveAtomic(const char* path, const void* data, int32_t count) {
    if (!path || !*path || count < 0 || (count > 0 && !data)) return 0;
    std::string target = resolveForWriting(path, false);
    return plat::saveFileAtomic(target.c_str(), data, size_t(count)) ? count : 0;
}

int fileMakeFolder(const char* path) {
    if (!path || !*path) return 0;
    std::string target = fileResolvePath(path);
    for (size_t i = 1; i <= target.size(); ++i)
        if (i == target.size() || target[i] == '/') mkdir(target.substr(0, i).c_str(), 0755);
    struct stat st;
    return stat(target.c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? 1 : 0;
}

void packMount(const char*) {}
