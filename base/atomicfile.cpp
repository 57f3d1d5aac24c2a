#include "base/atomicfile.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <string>

#include "base/safefile.h"

namespace plat {

namespace {

// A name no other writer picks: the process, a counter and the clock.
std::string temporaryName(const std::string& target) {
    static std::atomic<unsigned> counter{0};
    const auto tick = std::chrono::steady_clock::now().time_since_epoch().count();
    char suffix[64];
    snprintf(suffix, sizeof suffix, ".%ld.%u.%llx.tmp", long(getpid()), counter.fetch_add(1),
             static_cast<unsigned long long>(tick));
    return target + suffix;
}

// The process id in a temporary name of `target` made by temporaryName; 0 when the name is not one.
long writerOf(const std::string& name, const std::string& base) {
    if (name.size() <= base.size() + 1 || name.compare(0, base.size(), base) != 0 || name[base.size()] != '.')
        return 0;
    unsigned long long pid = 0, counter = 0, tick = 0;
    int used = 0;
    const char* rest = name.c_str() + base.size();
    if (sscanf(rest, ".%llu.%llu.%llx.tmp%n", &pid, &counter, &tick, &used) != 3 || rest[used] != 0) return 0;
    return pid > 0 && pid <= LONG_MAX ? long(pid) : 0;
}

// A writer killed between writing and renaming leaves its temporary file behind. The next save of the
// same file removes those whose process is gone; a writer still running keeps its own.
void removeOrphans(const std::string& target) {
    const std::string folder = parentFolder(target);
    const size_t slash = target.rfind('/');
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    DIR* d = opendir(folder.c_str());
    if (!d) return;
    while (dirent* e = readdir(d)) {
        long pid = writerOf(e->d_name, base);
        if (pid == 0 || kill(pid_t(pid), 0) == 0 || errno != ESRCH) continue;
        std::string path = folder + "/" + e->d_name;
        struct stat st;
        if (lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) unlink(path.c_str());
    }
    closedir(d);
}

bool writeAll(int fd, const void* data, size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) errno = ENOSPC;
        if (n <= 0) return false;
        p += n;
        size -= size_t(n);
    }
    return true;
}

}  // namespace

bool saveFileAtomic(const char* path, const void* data, size_t size) {
    if (!path || !*path || (size > 0 && !data)) {
        errno = EINVAL;
        return false;
    }
    std::string target = path;
    if (!followPlayersLinks(&target)) {
        errno = ELOOP;  // a link someone else made stands at the name
        return false;
    }
    struct stat existing;
    const bool exists = lstat(target.c_str(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode)) {
        errno = S_ISDIR(existing.st_mode) ? EISDIR : EINVAL;
        return false;
    }
    removeOrphans(target);

    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temp = temporaryName(target);
        fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return false;
    }
    if (fd < 0) return false;
    bool ok = writeAll(fd, data, size);
    if (ok && exists) ok = fchmod(fd, existing.st_mode & 07777) == 0;
    if (ok) ok = fsync(fd) == 0;
    int failure = ok ? 0 : errno;
    if (close(fd) != 0 && ok) {
        ok = false;
        failure = errno;
    }
    if (ok && rename(temp.c_str(), target.c_str()) != 0) {
        ok = false;
        failure = errno;
    }
    if (!ok) {
        unlink(temp.c_str());
        errno = failure ? failure : EIO;
        return false;
    }
    // The rename itself reaches the disk with the folder.
    int dir = open(parentFolder(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
    return true;
}

}  // namespace plat
