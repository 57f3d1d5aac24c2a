/*
 * Replaces a file's contents in one step: the data goes to a temporary file beside the target, is
 * flushed to disk, and is then renamed over the target. Someone opening the path meanwhile gets
 * the old contents or the new, not a half-written mix. Symbolic links are followed first, because
 * a rename onto a link would replace the link and leave the file behind it unchanged.
 */
#include "platform/atomicfile.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <string>

namespace plat {

namespace {

// "a/b.ini" gives "a", "/b.ini" gives "/" and "b.ini" gives ".".
std::string folderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a chain of symbolic links ends at (the path itself when it is no link or does not exist).
// A loop of links is refused.
bool followLinks(std::string* path) {
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        if (lstat(path->c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
        char target[PATH_MAX];
        ssize_t n = readlink(path->c_str(), target, sizeof target - 1);
        if (n <= 0) return false;
        // readlink adds no end mark, hence the byte kept free above. A relative target counts from
        // the link's own folder: /a/b pointing to c becomes /a/c.
        target[n] = 0;
        *path = target[0] == '/' ? std::string(target) : folderOf(*path) + "/" + target;
    }
    return false;
}

// A name no other writer picks: the process, a counter and the clock.
std::string temporaryName(const std::string& target) {
    static std::atomic<unsigned> counter{0};
    const auto tick = std::chrono::steady_clock::now().time_since_epoch().count();
    char suffix[64];
    snprintf(suffix, sizeof suffix, ".%ld.%u.%llx.tmp", long(getpid()), counter.fetch_add(1),
             static_cast<unsigned long long>(tick));
    // The suffix goes on the full path, so the file lies in the target's folder; rename cannot
    // cross file systems.
    return target + suffix;
}

// write may take only part of the data, so the loop continues from where it stopped. An
// interrupted call is repeated; a result of zero counts as failure, or the loop might not end.
bool writeAll(int fd, const void* data, size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= size_t(n);
    }
    return true;
}

}  // namespace

bool saveFileAtomic(const char* path, const void* data, size_t size) {
    if (!path || !*path || (size > 0 && !data)) return false;
    std::string target = path;
    if (!followLinks(&target)) return false;
    struct stat existing;
    const bool exists = stat(target.c_str(), &existing) == 0;
    // Without this check the rename could put a plain file in place of a device or a pipe.
    if (exists && !S_ISREG(existing.st_mode)) return false;

    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temp = temporaryName(target);
        // O_EXCL makes a name already in use fail with EEXIST, which leads to another try; other
        // errors end the save.
        fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return false;
    }
    if (fd < 0) return false;
    bool ok = writeAll(fd, data, size);
    // The replacement is a new file, so the old permission bits are copied before it takes the
    // name.
    if (ok && exists) ok = fchmod(fd, existing.st_mode & 07777) == 0;
    // The data must be on disk before the rename, or a power cut could leave the target's name on
    // an incomplete file.
    if (ok) ok = fsync(fd) == 0;
    if (close(fd) != 0) ok = false;
    if (!ok || rename(temp.c_str(), target.c_str()) != 0) {
        unlink(temp.c_str());
        return false;
    }
    // The rename itself reaches the disk with the folder.
    int dir = open(folderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The new file is already in place, so a failure here does not change the result.
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
    return true;
}

}  // namespace plat
