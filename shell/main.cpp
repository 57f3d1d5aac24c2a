#include <unistd.h>

#include <cstdio>

#include "base/playerfolder.h"
#include "shell/commandline.h"
#include "shell/gamefolder.h"
#include "shell/usage.h"
#include "shell/winmain.h"

// Both come from the build (cmake/version.cmake, cmake/install.cmake).
#if !defined(SPINDREL_VERSION) || !defined(SPINDREL_INSTALLED_DATA)
#error "the build defines SPINDREL_VERSION and SPINDREL_INSTALLED_DATA"
#endif

int main(int argc, char** argv) {
    GameOptions options;
    if (!readCommandLine(argc, argv, options, stderr)) return 2;
    if (options.version) {
        printf("spindrel %s\n", SPINDREL_VERSION);
        return 0;
    }
    // Started from elsewhere (a menu, a file manager, another folder's shell), the game moves to its own
    // folder, where it finds its data.
    GameFolder game = findGameFolder(programFolder(), SPINDREL_INSTALLED_DATA);
    if (chdir(game.path.c_str()) != 0) perror(game.path.c_str());
    keepPlayerFilesApart(game.installed);
    if (options.help) {
        printUsage(stdout, game, playerFoldersHere());
        return 0;
    }
    return WinMain(nullptr, nullptr, nullptr, 1);
}
