/*
 * Settles which mod folder a run plays and points the file helpers at it. chooseMod only inspects
 * the disk and returns a ModChoice: folder, name and saves filled, just an error, or all empty
 * when no mod was asked for. useMod then applies a choice and keeps it for modInUse.
 */
#include "base/modfolder.h"

#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "base/files.h"

namespace {

std::string asked;
bool askedGiven = false;
ModChoice inUse;

bool isFolder(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string absolute(const std::string& path) {
    char real[PATH_MAX];
    return realpath(path.c_str(), real) ? std::string(real) : path;
}

std::string lastPart(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

ModChoice chooseMod(const char* askedValue, const char* setting, const std::string& playerFolder,
                    const std::string& gameFolder) {
    ModChoice c;
    // An empty askedValue still beats the setting, so it ends below as no mod at all; null lets
    // the setting through.
    std::string wanted = askedValue ? askedValue : setting ? setting : "";
    while (!wanted.empty() && (wanted.back() == ' ' || wanted.back() == '\t')) wanted.pop_back();
    if (wanted.empty()) return c;
    const std::string own = playerFolder.empty() ? gameFolder : playerFolder;
    std::string found;
    if (wanted.find('/') != std::string::npos) {
        if (isFolder(wanted)) found = wanted;
    } else if (wanted != "." && wanted != "..") {
        // The player's mods come first and hide a game mod of the same name. "." and ".." are kept
        // out because they would name mods/ itself or its parent.
        for (const std::string& base : {own, gameFolder})
            if (isFolder(base + "/mods/" + wanted)) {
                found = base + "/mods/" + wanted;
                break;
            }
    }
    if (found.empty()) {
        c.error = "no mod folder " + wanted + " (a folder, or the name of one in " + own + "/mods)";
        return c;
    }
    c.folder = absolute(found);
    // Taken from the resolved path, so a link or trailing slash still gives the real folder's name
    // to the saves.
    c.name = lastPart(c.folder);
    c.saves = own + "/mod-saves/" + c.name;
    return c;
}

void modAsk(const char* value) {
    // Null and "" both leave `asked` empty; the flag tells them apart.
    askedGiven = value != nullptr;
    asked = value ? value : "";
}

const char* modAsked() {
    return askedGiven ? asked.c_str() : nullptr;
}

bool useMod(const ModChoice& choice) {
    inUse = choice;
    fileSetModFolder(choice.folder.c_str());
    if (choice.folder.empty()) return true;
    if (!fileMakeFolders(choice.saves.c_str(), 0700)) {
        fprintf(stderr, "Spindrel!: cannot create %s (%s); the mod's players and scores will not be saved\n",
                choice.saves.c_str(), strerror(errno));
        fileRefuseSaves();
        return false;
    }
    fileSetPlayerFolder(choice.saves.c_str());
    return true;
}

const ModChoice& modInUse() {
    return inUse;
}
