/*
 * Picks the game's folder by testing candidates for a readable game.ini, and finds the program's
 * own folder from the running executable's path.
 */
#include "shell/gamefolder.h"

#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

namespace {

bool hasSettings(const std::string& folder) {
    return access((folder + "/game.ini").c_str(), R_OK) == 0;
}

// Without "..": --help shows the folder, and a player reads it.
std::string tidy(const std::string& folder) {
    char real[PATH_MAX];
    return realpath(folder.c_str(), real) ? std::string(real) : folder;
}

}  // namespace

GameFolder findGameFolder(const std::string& programFolder, const std::string& installedData) {
    if (!programFolder.empty() && !installedData.empty()) {
        std::string data = programFolder + "/" + installedData;
        if (hasSettings(data)) return {tidy(data), true};
    }
    if (hasSettings(".") || programFolder.empty() || !hasSettings(programFolder)) return {tidy("."), false};
    return {tidy(programFolder), false};
}

std::string programFolder() {
    char exe[PATH_MAX];
    // readlink adds no terminating null, so the string below is built from the returned length.
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) return {};
    std::string path(exe, size_t(n));
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return {};
    // For a program directly under the root the slash is at 0, and substr would give the empty
    // string that means unknown.
    return slash == 0 ? "/" : path.substr(0, slash);
}
