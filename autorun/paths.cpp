/*
 * Cuts the target of /proc/self/exe after its last slash and appends fixed names to that folder.
 */
#include "autorun/paths.h"

#include <limits.h>
#include <unistd.h>

namespace autorun {

std::string executableFolder() {
    char exe[PATH_MAX];
    // readlink writes no terminating zero, so the string below is built from the returned length.
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) return {};
    std::string path(exe, size_t(n));
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string installerPath(const std::string& folder) {
    return folder + kInstallerName;
}

std::string artPath(const std::string& folder, const char* file) {
    return folder + kArtFolderName + "/" + file;
}

}  // namespace autorun
