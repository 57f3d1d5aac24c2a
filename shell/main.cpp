#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/files.h"
#include "base/modfolder.h"
#include "base/playerfolder.h"
#include "screens/lintreport.h"
#include "shell/commandline.h"
#include "shell/gamefolder.h"
#include "shell/usage.h"
#include "shell/winmain.h"

// Both come from the build (cmake/version.cmake, cmake/install.cmake).
#if !defined(SPINDREL_VERSION) || !defined(SPINDREL_INSTALLED_DATA)
#error "the build defines SPINDREL_VERSION and SPINDREL_INSTALLED_DATA"
#endif

namespace {

// A mod named by a path means the path from where the player typed it, before the game moves away.
std::string modFromHere(const std::string& asked) {
    char real[PATH_MAX];
    struct stat st;
    if (asked.empty() || stat(asked.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) ||
        !realpath(asked.c_str(), real))
        return asked;
    return real;
}

}  // namespace

int main(int argc, char** argv) {
    GameOptions options;
    if (!readCommandLine(argc, argv, options, stderr)) return 2;
    if (options.version) {
        printf("spindrel %s\n", SPINDREL_VERSION);
        return 0;
    }
    const std::string mod = modFromHere(options.mod);
    // Started from elsewhere (a menu, a file manager, another folder's shell), the game moves to its own
    // folder, where it finds its data.
    GameFolder game = findGameFolder(programFolder(), SPINDREL_INSTALLED_DATA);
    if (chdir(game.path.c_str()) != 0) perror(game.path.c_str());
    keepPlayerFilesApart(game.installed);
    if (options.help) {
        printUsage(stdout, game, playerFoldersHere());
        return 0;
    }
    if (options.lint) {
        // The game's own data, or the mod over it; nothing is written.
        if (options.modGiven) {
            ModChoice choice = chooseMod(mod.c_str(), nullptr, playerFoldersHere().data, game.path);
            if (!choice.error.empty()) {
                fprintf(stderr, "spindrel: %s\n", choice.error.c_str());
                return 2;
            }
            fileSetModFolder(choice.folder.c_str());
        }
        return lintReport();
    }
    modAsk(options.modGiven ? mod.c_str() : nullptr);
    return WinMain(nullptr, nullptr, nullptr, 1);
}
