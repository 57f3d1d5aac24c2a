/*
 * Opens files and makes folders while checking who owns what lies on the path. The two open
 * functions test the descriptor they already hold and then wrap it with streamOver, so the file
 * tested is the file used. The link functions build on folderIsPrivate: linkIsPlayers judges one
 * link, followPlayersLinks repeats that along a chain, and makeFolders applies it to each part of
 * a path.
 */
#include "base/safefile.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace plat {

namespace {

bool playerOrRoot(uid_t owner) {
    return owner == geteuid() || owner == 0;
}

// The descriptor as a stream once it is known to be a regular file; a FIFO or device was opened without
// waiting, and blocking reads and writes are what the stream then expects.
FILE* streamOver(int fd, const char* how) {
    int flags = fcntl(fd, F_GETFL);
    if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        close(fd);
        return nullptr;
    }
    FILE* f = fdopen(fd, how);
    if (!f) close(fd);
    return f;
}

}  // namespace

std::string parentFolder(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    // For "/a" the slash is at 0 and substr would give an empty string, hence the special case.
    return slash == 0 ? "/" : path.substr(0, slash);
}

FILE* openRegularForReading(const char* path) {
    if (!path || !*path) {
        errno = ENOENT;
        return nullptr;
    }
    // O_NONBLOCK stops a FIFO from holding up the open until a writer appears; O_NOCTTY stops a
    // terminal from becoming the controlling one.
    int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        errno = EINVAL;
        return nullptr;
    }
    return streamOver(fd, "rb");
}

FILE* openOwnFileForWriting(const char* path, bool update) {
    if (!path || !*path) {
        errno = ENOENT;
        return nullptr;
    }
    // Updating needs an existing file, as O_CREAT is absent. O_TRUNC is left out too: emptying
    // waits for ftruncate, after the owner and link checks have passed, so a refused file keeps
    // its contents.
    const int access = update ? O_RDWR : O_WRONLY | O_CREAT;
    int fd = open(path, access | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) return nullptr;
    struct stat st;
    // Another name for the same file (a hard link) would let the write land in someone else's file.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != geteuid() || st.st_nlink != 1 ||
        (!update && ftruncate(fd, 0) != 0)) {
        close(fd);
        errno = EPERM;
        return nullptr;
    }
    return streamOver(fd, update ? "r+b" : "wb");
}

// stat follows links, so the folder behind a link is judged. Mode 0755 passes, 0775 fails on the
// group's write bit.
bool folderIsPrivate(const char* folder) {
    struct stat st;
    return folder && *folder && stat(folder, &st) == 0 && S_ISDIR(st.st_mode) && playerOrRoot(st.st_uid) &&
           (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

bool linkIsPlayers(const char* path) {
    struct stat st;
    // lstat looks at the link itself, not its target. The parent folder counts as well, since
    // whoever can write there could replace the link.
    if (!path || lstat(path, &st) != 0 || !S_ISLNK(st.st_mode) || !playerOrRoot(st.st_uid)) return false;
    return folderIsPrivate(parentFolder(path).c_str());
}

bool followPlayersLinks(std::string* path) {
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        // A missing path also ends the chain with success, so a new file can be created there.
        if (lstat(path->c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
        if (!linkIsPlayers(path->c_str())) return false;
        char target[PATH_MAX];
        ssize_t n = readlink(path->c_str(), target, sizeof target - 1);
        if (n <= 0) return false;
        // readlink adds no terminating zero. A relative target starts at the link's folder: /a/b
        // pointing to c becomes /a/c.
        target[n] = 0;
        *path = target[0] == '/' ? std::string(target) : parentFolder(*path) + "/" + target;
    }
    return false;
}

bool makeFolders(const char* folder, mode_t mode) {
    if (!folder || !*folder) return false;
    const std::string path(folder);
    // Stops at the end of each component: "/a/b" is checked as "/a" at end 2, then "/a/b" at end
    // 4.
    for (size_t end = 1; end <= path.size(); ++end) {
        if (end < path.size() && path[end] != '/') continue;
        if (path[end - 1] == '/') continue;  // "//" or a trailing slash
        const std::string part = path.substr(0, end);
        struct stat st;
        if (lstat(part.c_str(), &st) != 0) {
            // EEXIST means something appeared since the lstat; the second lstat decides whether it
            // will do.
            if (mkdir(part.c_str(), mode) != 0 && errno != EEXIST) return false;
            if (lstat(part.c_str(), &st) != 0) return false;
        }
        if (S_ISLNK(st.st_mode)) {
            // stat refills st with the link's target, which the folder test below then judges.
            if (!linkIsPlayers(part.c_str()) || stat(part.c_str(), &st) != 0) return false;
        }
        if (!S_ISDIR(st.st_mode)) {
            errno = ENOTDIR;
            return false;
        }
    }
    return true;
}

}  // namespace plat
