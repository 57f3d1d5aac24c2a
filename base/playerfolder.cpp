/*
 * Picks the folders for the player's files and the lock, then hands the result to the file
 * helpers. choosePlayerFolders is the bare rule over its arguments, playerFoldersHere feeds it the
 * process's real surroundings, and setupPlayerFolders creates and checks the folder.
 * keepPlayerFilesApart has to be called before setupPlayerFolders to affect it.
 */
#include "base/playerfolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/files.h"
#include "base/safefile.h"

namespace {

std::string lockFolder;
bool filesApart = false;

bool absolute(const char* path) {
    return path && path[0] == '/';
}

std::string withoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// Private alone is not enough: making files in a folder needs both write and search permission.
bool usableFolder(const std::string& folder) {
    return plat::folderIsPrivate(folder.c_str()) && access(folder.c_str(), W_OK | X_OK) == 0;
}

}  // namespace

PlayerFolders choosePlayerFolders(bool gameFolderOurs, const char* xdgDataHome, const char* home,
                                  const char* xdgRuntimeDir) {
    PlayerFolders f;
    if (gameFolderOurs) return f;
    // Relative values are invalid by the base-directory rules and are ignored.
    const bool runtime = absolute(xdgRuntimeDir);
    if (absolute(xdgDataHome))
        f.data = withoutTrailingSlashes(xdgDataHome) + "/spindrel";
    else if (absolute(home))
        f.data = withoutTrailingSlashes(std::string(home) + "/.local/share") + "/spindrel";
    else if (runtime)
        f.data = withoutTrailingSlashes(xdgRuntimeDir) + "/spindrel";
    else
        f.none = true;
    // Without an absolute runtime folder the lock shares the data folder.
    if (!f.none) f.lock = runtime ? withoutTrailingSlashes(xdgRuntimeDir) : f.data;
    return f;
}

PlayerFolders playerFoldersHere() {
    const char* home = getenv("HOME");
    if (!absolute(home)) {
        const passwd* pw = getpwuid(geteuid());
        home = pw ? pw->pw_dir : nullptr;
    }
    const bool ours = !filesApart && access(".", W_OK) == 0 && plat::folderIsPrivate(".");
    return choosePlayerFolders(ours, getenv("XDG_DATA_HOME"), home, getenv("XDG_RUNTIME_DIR"));
}

void keepPlayerFilesApart(bool apart) {
    filesApart = apart;
}

bool setupPlayerFolders() {
    // Drops the result of an earlier call, so the early return below really means the game folder.
    lockFolder.clear();
    fileSetPlayerFolder(nullptr);
    PlayerFolders f = playerFoldersHere();
    if (!f.none && f.data.empty()) return true;
    const char* why = "there is no home folder";
    if (!f.none) {
        // A refusal over owner or write bits sets no errno of its own, so zero afterwards selects
        // the ownership text.
        errno = 0;
        if (plat::makeFolders(f.data.c_str(), 0700) && usableFolder(f.data)) {
            fileSetPlayerFolder(f.data.c_str());
            // An unfit lock folder does not fail the setup; the data folder has just passed the
            // same test.
            lockFolder = usableFolder(f.lock) ? f.lock : f.data;
            return true;
        }
        why = errno ? strerror(errno) : "another user owns it or can write to it";
    }
    // From here the helpers write no relative paths, so the game folder stays untouched.
    fileRefuseSaves();
    fprintf(stderr, "Spindrel!: cannot keep your files in %s (%s); settings and scores will not be saved\n",
            f.none ? "a folder of your own" : f.data.c_str(), why);
    return false;
}

const char* playerLockFolder() {
    return lockFolder.empty() ? nullptr : lockFolder.c_str();
}
