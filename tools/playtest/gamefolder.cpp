/*
 * Copies a game folder into a fresh directory under the system's temporary folder, and deletes
 * such a copy again. All entries are copied first; only if shipped settings are given are the
 * player's files then removed from the copy and game.ini replaced. When an entry cannot be copied,
 * the partial copy is deleted before returning. After success the caller owns the folder and has
 * to pass its path to removeFolder.
 */
#include "gamefolder.h"

#include <stdlib.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// What playing in a game folder writes into it.
const char* const kPlayersFiles[] = {"profile.dat", "profile.dat.bad", "gerr.log", "data/pro/player.ini",
                                     "mod-saves"};

}  // namespace

std::string copyGameFolder(const std::string& source, const std::string& shippedSettings,
                           std::string* error) {
    std::error_code ec;
    if (!fs::is_directory(source, ec)) {
        *error = "no game folder at " + source;
        return {};
    }
    std::string pattern = (fs::temp_directory_path() / "spindrel-play-XXXXXX").string();
    // mkdtemp fills in the X characters in place, so from here on pattern is the real path.
    if (!mkdtemp(pattern.data())) {
        *error = "cannot make a temporary folder";
        return {};
    }
    // The programs are not needed: the engine is linked into this driver.
    for (const auto& entry : fs::directory_iterator(source, ec)) {
        std::string name = entry.path().filename().string();
        // This tests top-level names only; the recursive copy below takes whole subfolders, dot
        // files included.
        if (name == "game" || name == "autorun" || name[0] == '.') continue;
        fs::copy(entry.path(), fs::path(pattern) / name, fs::copy_options::recursive, ec);
        if (ec) {
            *error = "cannot copy " + entry.path().string() + ": " + ec.message();
            removeFolder(pattern);
            return {};
        }
    }
    if (shippedSettings.empty()) return pattern;
    // Names that are absent from the copy do no harm, since remove_all treats them as nothing to
    // delete.
    for (const char* name : kPlayersFiles) fs::remove_all(fs::path(pattern) / name, ec);
    if (fs::is_regular_file(shippedSettings, ec))
        fs::copy_file(shippedSettings, fs::path(pattern) / "game.ini", fs::copy_options::overwrite_existing,
                      ec);
    return pattern;
}

void removeFolder(const std::string& path) {
    std::error_code ec;
    if (!path.empty()) fs::remove_all(path, ec);
}
