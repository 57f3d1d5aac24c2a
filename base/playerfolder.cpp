#include "base/playerfolder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/files.h"

namespace {

std::string lockFolder;
bool filesApart = false;

bool absolute(const char* path) {
    return path && path[0] == '/';
}

}  // namespace

PlayerFolders choosePlayerFolders(bool gameFolderWritable, const char* xdgDataHome, const char* home,
                                  const char* xdgRuntimeDir) {
    PlayerFolders f;
    if (gameFolderWritable) return f;
    // Relative values are invalid by the base-directory rules and are ignored.
    std::string base;
    if (absolute(xdgDataHome))
        base = xdgDataHome;
    else if (absolute(home))
        base = std::string(home) + "/.local/share";
    else
        base = "/tmp";
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    f.data = base + "/spindrel";
    f.lock = absolute(xdgRuntimeDir) ? std::string(xdgRuntimeDir) : f.data;
    return f;
}

PlayerFolders playerFoldersHere() {
    const char* home = getenv("HOME");
    if (!absolute(home)) {
        const passwd* pw = getpwuid(getuid());
        if (pw) home = pw->pw_dir;
    }
    return choosePlayerFolders(!filesApart && access(".", W_OK) == 0, getenv("XDG_DATA_HOME"), home,
                               getenv("XDG_RUNTIME_DIR"));
}

void keepPlayerFilesApart(bool apart) {
    filesApart = apart;
}

bool setupPlayerFolders() {
    lockFolder.clear();
    fileSetPlayerFolder(nullptr);
    PlayerFolders f = playerFoldersHere();
    if (f.data.empty()) return true;
    if (!fileMakeFolders(f.data.c_str(), 0700)) {
        fprintf(stderr, "Spindrel!: cannot create %s (%s); settings and scores will not be saved\n",
                f.data.c_str(), strerror(errno));
        return false;
    }
    fileSetPlayerFolder(f.data.c_str());
    lockFolder = f.lock;
    return true;
}

const char* playerLockFolder() {
    return lockFolder.empty() ? nullptr : lockFolder.c_str();
}
