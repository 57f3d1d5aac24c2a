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
#include "platform/msgbox.h"
#include "rules/levellint.h"
#include "screens/captionfit.h"
#include "shell/commandline.h"
#include "shell/gamefolder.h"
#include "shell/usage.h"
#include "shell/winmain.h"

// Both come from the build (cmake/version.cmake, cmake/install.cmake).
#if !defined(SPINDREL_VERSION) || !defined(SPINDREL_INSTALLED_DATA)
#error "the build defines SPINDREL_VERSION and SPINDREL_INSTALLED_DATA"
#endif

namespace {

// --lint: the data as the game would read it, each fault on a line of its own.
int lint() {
    std::vector<LintProblem> problems = lintGameData();
    // Each text is measured in its font where it is shown; a picture that cannot be read says so here,
    // not in a box.
    plat::setMessageBoxHook([&](const char* text, const char* caption) {
        problems.push_back({caption ? caption : "", 0, false, text ? text : ""});
    });
    for (LintProblem& p : textLintProblems()) problems.push_back(std::move(p));
    plat::setMessageBoxHook(nullptr);
    int errors = 0;
    for (const LintProblem& p : problems) {
        printf("%s\n", lintFormat(p).c_str());
        errors += !p.warning;
    }
    printf("lint: %d error(s), %d warning(s)\n", errors, int(problems.size()) - errors);
    return errors == 0 ? 0 : 1;
}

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
        return lint();
    }
    modAsk(options.modGiven ? mod.c_str() : nullptr);
    return WinMain(nullptr, nullptr, nullptr, 1);
}
