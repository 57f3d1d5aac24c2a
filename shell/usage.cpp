/*
 * Writes the help text to the stream it is given: the usage line, the options, the folders this
 * copy uses and how mods are found. The parts go out in the order of the calls, and the paths come
 * from the two folder arguments, so the text fits the copy that is running.
 */
#include "shell/usage.h"

#include <string>

#include "shell/commandline.h"

namespace {

// Chooses one of three endings for the same opening sentence, so each must read on from it.
void printFolders(FILE* out, const GameFolder& game, const PlayerFolders& player) {
    fprintf(out, "\nThis copy reads its data and default settings from\n  %s\n", game.path.c_str());
    // Tested before the empty data path, which by itself means that the players' files lie in the
    // game's folder.
    if (player.none) {
        fprintf(
            out,
            "and never writes there. With no home folder (HOME) and no XDG_RUNTIME_DIR of your own it has\n"
            "no folder for its players' files, and saves nothing.\n");
        return;
    }
    if (player.data.empty()) {
        fprintf(out,
                "and keeps its players' files there too: profile.dat (the players), data/pro/player.ini\n"
                "(the scores), game.ini (the settings), gerr.log, and the lock that keeps a second copy\n"
                "from starting.\n");
        return;
    }
    fprintf(out,
            "and never writes there. Its players' files (profile.dat, data/pro/player.ini with the scores,\n"
            "game.ini with the settings, gerr.log) are in\n  %s\n"
            "and the lock that keeps a second copy from starting in\n  %s\n"
            "(from XDG_DATA_HOME and XDG_RUNTIME_DIR; ~/.local/share when XDG_DATA_HOME is unset).\n",
            player.data.c_str(), player.lock.c_str());
}

}  // namespace

void printUsage(FILE* out, const GameFolder& game, const PlayerFolders& player) {
    fprintf(out,
            "Usage: spindrel [OPTION]...\n"
            "Spindrel! - an underwater pearl shooter: shoot pearls into the chains that roll along the\n"
            "tracks before they reach the shell. Without options the game opens its window and plays.\n"
            "\n"
            "Options:\n");
    printOptions(out);
    printFolders(out, game, player);
    // The same rule as in printFolders: an empty data path stands for the game's folder. With the
    // game in /opt/game and no data path, mods are named under /opt/game/mods. The modding guide
    // is named under the game's folder in either case.
    const std::string own = player.data.empty() ? game.path : player.data;
    fprintf(out,
            "\nA mod is a folder laid over the data: --mod DIR plays the one in DIR or in\n  %s/mods/DIR\n"
            "(or set mod=NAME in game.ini), keeping its players' files apart in\n  %s/mod-saves/NAME\n"
            "--lint --mod DIR names every broken line of it; %s/docs/modding.md explains every file.\n",
            own.c_str(), own.c_str(), game.path.c_str());
}
