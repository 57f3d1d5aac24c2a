#include "shell/modstart.h"

#include <unistd.h>

#include <cstdio>
#include <string>

#include "base/log.h"
#include "base/modfolder.h"
#include "base/playerfolder.h"
#include "config/ini.h"
#include "rules/levellint.h"

namespace {

std::string problem;  // why the mod asked for is not played, for the log

}  // namespace

void modStart() {
    // The key is the player's own: read before their files give way to the mod's.
    const std::string setting = iniGetString("game.ini", "main", "mod");
    char cwd[4096];
    const PlayerFolders player = playerFoldersHere();
    ModChoice choice =
        chooseMod(modAsked(), setting.c_str(), player.data, getcwd(cwd, sizeof cwd) ? cwd : ".");
    problem = choice.error;
    if (!problem.empty()) fprintf(stderr, "Spindrel!: %s; playing without a mod\n", problem.c_str());
    if (player.none) choice.saves.clear();
    useMod(choice);
    // Everything read so far came from the player's own files.
    iniFreeAll();
}

void modReport() {
    if (!problem.empty()) logPrintf("Mod: %s; playing without a mod\n", problem.c_str());
    const ModChoice& mod = modInUse();
    if (mod.folder.empty()) return;
    logPrintf("Mod: %s, read from %s; its players, scores and settings are kept in %s\n", mod.name.c_str(),
              mod.folder.c_str(), mod.saves.empty() ? "no folder (nothing is saved)" : mod.saves.c_str());
    const std::string prefix = mod.folder + "/";
    int problems = 0;
    for (const LintProblem& p : lintGameData()) {
        if (p.file.compare(0, prefix.size(), prefix) != 0) continue;
        logPrintf("Mod: %s\n", lintFormat(p).c_str());
        ++problems;
    }
    logPrintf("Mod: %d problem(s) in its files (spindrel --lint --mod %s lists them)\n", problems,
              mod.folder.c_str());
}
