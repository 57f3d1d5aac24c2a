// playtest: runs the game headless from a script (--script), or records a real session (--record).
#include <stdlib.h>
#include <unistd.h>

#include <strings.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "base/clock.h"
#include "base/files.h"
#include "base/modfolder.h"
#include "bot.h"
#include "config/number.h"
#include "gamefolder.h"
#include "memorywatch.h"
#include "platform/audio.h"
#include "platform/msgbox.h"
#include "recorder.h"
#include "rules/profiledump.h"
#include "screens/lintreport.h"
#include "script.h"
#include "shell/winmain.h"
#include "sound/sound.h"

namespace {

// Returns 2 so that callers can end with "return usage()". Status 2 stands for a run that could
// not be set up, such as bad arguments or an unreadable file.
int usage() {
    fprintf(
        stderr,
        "usage: playtest --script FILE [--dir GAMEFOLDER] [--as-found] [--mod DIR] [--frame-ms N] [--keep]\n"
        "       playtest --record FILE [--dir GAMEFOLDER]\n"
        "       playtest profile PROFILE.DAT   (prints the file as text)\n"
        "       playtest --lint [GAMEFOLDER] [--mod DIR]   (checks every data file, level and text)\n"
        "       playtest --bot [--mode M|NAME] [--level L | --all] [--difficulty D] [--report FILE.csv]\n"
        "                [--human [--seed N]] [--dir GAMEFOLDER] [--mod DIR]\n"
        "                (plays levels by itself; modes and levels count from 0; --human: aims and reacts\n"
        "                like a person)\n"
        "Runs on a fresh copy of the game folder (default: %s), without the players, scores and\n"
        "settings played there (--as-found keeps them).\n",
        SPINDREL_PLAYTEST_GAME_DIR);
    return 2;
}

// Makes a path independent of later chdir calls, so it has to run while the process is still in
// its starting folder. Started in /tmp/run, "a.txt" becomes "/tmp/run/a.txt". An empty path stays
// empty, because callers use that to mean the option was not given.
std::string absolute(const std::string& p) {
    if (p.empty() || p[0] == '/') return p;
    char cwd[4096];
    return std::string(getcwd(cwd, sizeof cwd) ? cwd : ".") + "/" + p;
}

// A player's profile.dat as text, for bug reports and the end-to-end checks.
int printProfileFile(const char* path) {
    uint8_t* data = nullptr;
    FILE* f = fopen(path, "rb");
    if (!f) {
        fprintf(stderr, "playtest: cannot read %s\n", path);
        return 2;
    }
    // The file was opened only to find out whether it can be read; fileLoad takes the path and
    // hands back a buffer that is freed here with delete[].
    fclose(f);
    int32_t size = fileLoad(path, &data);
    fputs(profileFileDescribe(data, size).c_str(), stdout);
    delete[] data;
    return 0;
}

// A mode by name or number, a level 0-39: anything else is a typing error, not mode 0 or level 0.
int modeArg(const char* text) {
    static const char* const names[] = {"adventure", "puzzle", "strategy", "endless"};
    for (int m = 0; m < 4; ++m)
        if (strcasecmp(text, names[m]) == 0) return m;
    // Reached when no name matched, in any letter case. "Puzzle" and "1" both give 1; the fallback
    // of -1 makes runBot print the usage text.
    return numIntOr(text, 0, 3, -1);
}

// --bot: every level asked for, by itself, through the game's input on a headless copy of the game.
int runBot(int argc, char** argv) {
    std::string dir = SPINDREL_PLAYTEST_GAME_DIR, report, mod;
    std::vector<int> modes, levels;
    int difficulty = 1;
    bool all = false;
    BotStyle style;
    // Parsing begins at 2 because argv[1] is the --bot that led here.
    for (int i = 2; i < argc; ++i) {
        std::string a = argv[i];
        // Advancing i consumes the value, so the loop does not take it for an option. As the last
        // argument, an option gets empty text instead of reading past argv.
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--mode" || a == "--level") {
            // Both options can be repeated, and each use adds one entry to its list: "--level 3
            // --level 7" plays levels 3 and 7.
            const int v = a == "--mode" ? modeArg(next()) : numIntOr(next(), 0, 39, -1);
            if (v < 0) return usage();
            (a == "--mode" ? modes : levels).push_back(v);
        } else if (a == "--all")
            all = true;
        else if (a == "--difficulty")
            difficulty = numIntOr(next(), 0, 3, 1);
        else if (a == "--report")
            report = next();
        else if (a == "--dir")
            dir = next();
        else if (a == "--human")
            style.human = true;
        else if (a == "--seed")
            style.seed = uint32_t(numIntOr(next(), 0, 1 << 30, 1));
        else if (a == "--mod")
            mod = absolute(next());
        else
            return usage();
    }
    // The game's own start-up lays the mod over its copy of the game folder.
    if (!mod.empty()) modAsk(mod.c_str());
    if (modes.empty()) modes = {0, 1, 2, 3};
    // --all replaces any levels that were listed, and naming no level means the same: 0 to 39.
    if (all || levels.empty()) {
        levels.clear();
        for (int l = 0; l < 40; ++l) levels.push_back(l);
    }
    if (!dir.empty() && dir.back() != '/') dir += '/';
    int lost = botRun(dir, modes, levels, difficulty, style, report);
    // The memory figures are printed before the result is looked at, so they appear even when
    // botRun reports a failure.
    bool steady = memoryWatchReport();
    // A negative result gives status 2. Otherwise 0 needs both no lost level and a steady heap, so
    // a run that wins everything while memory grows still ends with 1.
    if (lost < 0) return 2;
    return lost == 0 && steady ? 0 : 1;
}

// --lint [GAMEFOLDER] [--mod DIR]: the game's data, or a mod over it, as the game would read it.
int runLint(int argc, char** argv) {
    std::string dir = SPINDREL_PLAYTEST_GAME_DIR, mod;
    for (int i = 2; i < argc; ++i) {
        // A --mod without a value fails this test, starts with a dash and so ends in the usage
        // text.
        if (strcmp(argv[i], "--mod") == 0 && i + 1 < argc)
            mod = absolute(argv[++i]);
        else if (argv[i][0] != '-')
            dir = argv[i];
        else
            return usage();
    }
    // The data is read relative to the current folder, so the process moves there first. The mod
    // path was made absolute during parsing and still holds after the move.
    if (chdir(dir.c_str()) != 0) {
        fprintf(stderr, "playtest: cannot open the game folder %s\n", dir.c_str());
        return 2;
    }
    fileSetModFolder(mod.c_str());
    return lintReport();
}

}  // namespace

int main(int argc, char** argv) {
    // These three modes parse their own arguments and return before any of the script or recording
    // set-up below. "profile" with a wrong number of arguments falls through to the loop, which
    // does not know the word and prints the usage text.
    if (argc == 3 && strcmp(argv[1], "profile") == 0) return printProfileFile(argv[2]);
    if (argc >= 2 && strcmp(argv[1], "--bot") == 0) return runBot(argc, argv);
    if (argc >= 2 && strcmp(argv[1], "--lint") == 0) return runLint(argc, argv);
    std::string script, record, dir = SPINDREL_PLAYTEST_GAME_DIR;
    ScriptOptions options;
    bool keep = false, asFound = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : std::string(); };
        if (a == "--script")
            script = next();
        else if (a == "--record")
            record = next();
        else if (a == "--dir")
            dir = next();
        else if (a == "--frame-ms")
            options.frameMs = numIntOr(next().c_str(), 1, 60000, 0);
        else if (a == "--keep")
            keep = true;
        else if (a == "--as-found")
            asFound = true;
        else if (a == "--mod")
            modAsk(absolute(next()).c_str());
        else
            return usage();
    }
    // Exactly one of --script and --record has to be given: the two empty() results are equal when
    // both or neither are. A bad --frame-ms value has become 0 by now and is refused here too.
    if (script.empty() == record.empty() || options.frameMs <= 0) return usage();

    std::vector<std::string> lines;
    if (!script.empty()) {
        // The script is read whole before the chdir below, so a relative path is resolved from
        // where playtest was started.
        std::ifstream in(script);
        if (!in) {
            fprintf(stderr, "playtest: cannot read %s\n", script.c_str());
            return 2;
        }
        for (std::string line; std::getline(in, line);) {
            // Scripts saved with Windows line ends would otherwise carry a carriage return into
            // the last word. Blank lines are kept, so lines[i] is line i + 1 of the file.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
        }
        // Headless: no display, no sound card, and time that moves only when the script says so. The game
        // speaks English whatever the machine's locale, until a script sets one (setenv, restart).
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        // LC_ALL and LC_MESSAGES take precedence over LANG, so setting LANG alone would not be
        // enough.
        unsetenv("LC_ALL");
        unsetenv("LC_MESSAGES");
        setenv("LANG", "C", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // A recording skips this whole block and runs with the real clock, display and sound.
        plat::clockUseVirtual(true);
        plat::audioUseOffline(true);
        sndRunWorkerThread(false);
    }

    std::string error;
    // Copied before the chdir, so a relative --dir also counts from the starting folder.
    std::string folder = copyGameFolder(dir, asFound ? "" : SPINDREL_PLAYTEST_DEFAULT_SETTINGS, &error);
    if (folder.empty()) {
        fprintf(stderr, "playtest: %s\n", error.c_str());
        return 2;
    }
    // Screenshots and recordings are named relative to where playtest was started.
    std::string recordPath = absolute(record);
    char startDir[4096];
    // The starting folder has to be noted before leaving it: the end of main returns there, and
    // the script options carry it. If either call fails, the copy is removed, as nothing later
    // would do it.
    if (!getcwd(startDir, sizeof startDir) || chdir(folder.c_str()) != 0) {
        removeFolder(folder);
        return 2;
    }
    options.startDir = startDir;

    int rc = 0;
    if (!script.empty()) {
        // Installed before winStartup, so that the hook is already in place if start-up shows a
        // message box.
        plat::setMessageBoxHook(scriptMessageBox);
        if (!winStartup(nullptr)) {
            fprintf(stderr, "playtest: another copy is running in %s\n", folder.c_str());
            rc = 1;
        } else {
            rc = runScript(lines, options);
        }
    } else {
        if (!recorderStart(recordPath)) {
            fprintf(stderr, "playtest: cannot write %s\n", recordPath.c_str());
            rc = 2;
        } else {
            // Runs the whole session and comes back when the game ends. Its return value is not
            // used, so rc stays 0 for a recording that could be started.
            WinMain(nullptr, nullptr, nullptr, 1);
            recorderStop();
        }
    }
    // The process leaves the copy before deleting it. A failure here only turns a 0 into 2; an
    // earlier error status is kept.
    if (chdir(startDir) != 0) rc = rc ? rc : 2;
    if (keep)
        fprintf(stderr, "playtest: game folder kept at %s\n", folder.c_str());
    else
        removeFolder(folder);
    return rc;
}
