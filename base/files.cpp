#include "base/files.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>

#include "base/atomicfile.h"
#include "base/log.h"
#include "base/safefile.h"
#include "base/strings.h"

namespace {

std::string playerFolder;
std::string modFolder;
bool savesRefused = false;

// The files whose last save failed, each told to the player once (kept in place: no allocation when a
// save fails again and again).
struct SaveFailure {
    char path[256];
    int error;
    bool told;
};
SaveFailure failures[8];
int failureCount = 0;

void noteSave(const char* path, bool ok, int error) {
    int i = 0;
    while (i < failureCount && strcmp(failures[i].path, path) != 0) ++i;
    if (ok) {
        if (i < failureCount) failures[i] = failures[--failureCount];
        return;
    }
    logPrintf("Cannot save %s (%s); the old file is kept\n", path, strerror(error));
    if (i < failureCount) {
        failures[i].error = error;
        return;
    }
    if (failureCount == int(sizeof failures / sizeof failures[0])) return;
    strCopy(failures[failureCount].path, path, sizeof failures[0].path);
    failures[failureCount].error = error;
    failures[failureCount++].told = false;
}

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

bool isFolder(const std::string& p) {
    struct stat st;
    return stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool entryExists(const std::string& p) {
    struct stat st;
    return lstat(p.c_str(), &st) == 0;
}

// The mod's copy of a game-folder path, spelt as the mod spells it.
std::string modCopy(const std::string& theirs) {
    return resolveInGameFolder((modFolder + "/" + theirs).c_str());
}

// The players' own files lie beside data/ (profile.dat, game.ini, gerr.log) and in data/pro/ (the scores).
bool playersOwnFile(const std::string& theirs) {
    return theirs.find('/') == std::string::npos || theirs.compare(0, 9, "data/pro/") == 0;
}

// Where a relative path is read from: the player's copy when there is one, else the mod's when it holds
// the path (whatever it holds there: a broken copy reads as missing, never as the game's), else the game
// folder's. A modded game never reads the players' own files of the game folder.
std::string resolveForReading(const char* path) {
    std::string theirs = resolveInGameFolder(path);
    if (!relativePath(path)) return theirs;
    if (!playerFolder.empty()) {
        std::string mine = playerCopy(theirs);
        if (pathExists(mine)) return mine;
    }
    if (!modFolder.empty()) {
        std::string ours = modCopy(theirs);
        // Folders are laid over each other, not replaced: a folder both hold is named by the game's path,
        // and each file in it is looked for in the mod again.
        if (entryExists(ours)) return isFolder(ours) && isFolder(theirs) ? theirs : ours;
        if (playersOwnFile(theirs)) return playerFolder.empty() ? ours : playerCopy(theirs);
    }
    return theirs;
}

// Where a relative path is written: into the player folder, making its folders, and starting from the
// game folder's copy when the file is opened for update. Empty when the game may not write it at all.
std::string resolveForWriting(const char* path, bool update) {
    if (savesRefused && relativePath(path)) return {};
    std::string theirs = resolveInGameFolder(path);
    if (playerFolder.empty() || !relativePath(path)) return theirs;
    std::string mine = playerCopy(theirs);
    struct stat st;
    if (lstat(mine.c_str(), &st) == 0) return mine;
    size_t slash = mine.find_last_of('/');
    if (slash != std::string::npos) plat::makeFolders(mine.substr(0, slash).c_str(), 0755);
    if (update) {
        // A file saved for the first time starts from the copy the game read.
        FILE* in = plat::openRegularForReading(resolveForReading(path).c_str());
        FILE* out = in ? plat::openOwnFileForWriting(mine.c_str(), false) : nullptr;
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
    savesRefused = false;
}

void fileSetModFolder(const char* folder) {
    modFolder = folder ? folder : "";
    while (modFolder.size() > 1 && modFolder.back() == '/') modFolder.pop_back();
}

const char* fileModFolder() {
    return modFolder.empty() ? nullptr : modFolder.c_str();
}

bool fileModHolds(const char* path) {
    return !modFolder.empty() && relativePath(path) && entryExists(modCopy(resolveInGameFolder(path)));
}

std::string fileGameCopy(const char* path) {
    if (modFolder.empty() || !relativePath(path)) return {};
    char cwd[4096];
    if (!getcwd(cwd, sizeof cwd)) return {};
    return std::string(cwd) + "/" + resolveInGameFolder(path);
}

void fileRefuseSaves() {
    playerFolder.clear();
    savesRefused = true;
}

bool fileMakeFolders(const char* folder, int mode) {
    return plat::makeFolders(folder, mode_t(mode));
}

const char* fileTakeSaveFailure(int* error) {
    for (int i = 0; i < failureCount; ++i)
        if (!failures[i].told) {
            failures[i].told = true;
            if (error) *error = failures[i].error;
            return failures[i].path;
        }
    return nullptr;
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
    if (mode == 1) return plat::openRegularForReading(resolveForReading(path).c_str());
    std::string resolved = resolveForWriting(path, mode != 2);
    return resolved.empty() ? nullptr : plat::openOwnFileForWriting(resolved.c_str(), mode != 2);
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
    bool ok = !target.empty() && plat::saveFileAtomic(target.c_str(), data, size_t(count));
    noteSave(path, ok, target.empty() ? EROFS : errno);
    return ok ? count : 0;
}

int fileKeepAside(const char* path, const char* aside) {
    if (!path || !*path || !aside || !*aside || strchr(aside, '/') || strchr(aside, '\\')) return 0;
    std::string from = resolveForWriting(path, false);
    struct stat st;
    if (from.empty() || lstat(from.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return 0;
    const size_t slash = from.find_last_of('/');
    std::string to = slash == std::string::npos ? aside : from.substr(0, slash + 1) + aside;
    return rename(from.c_str(), to.c_str()) == 0 ? 1 : 0;
}

int fileMakeFolder(const char* path) {
    if (!path || !*path) return 0;
    std::string target = resolveForWriting(path, false);
    return !target.empty() && plat::makeFolders(target.c_str(), 0755) ? 1 : 0;
}

void packMount(const char*) {}
