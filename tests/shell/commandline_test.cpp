// The game's command line, on the real program: what each way of starting it prints and ends with.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "support/test_support.h"

extern char** environ;

namespace {

struct GameRun {
    int status = -1;
    std::string out, err;
};

// Runs the game with `args` in the working folder; a run that has not ended within a minute is killed.
GameRun runGame(const std::vector<std::string>& args) {
    std::vector<char*> argv{const_cast<char*>(SPINDREL_GAME_EXE)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "run.out", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, "run.err", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    GameRun run;
    if (posix_spawn(&pid, SPINDREL_GAME_EXE, &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        for (int i = 0; i < 6000 && waitpid(pid, &status, WNOHANG) == 0; ++i) usleep(10000);
        if (waitpid(pid, &status, WNOHANG) == 0) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
        } else if (WIFEXITED(status)) {
            run.status = WEXITSTATUS(status);
        }
    }
    posix_spawn_file_actions_destroy(&actions);
    run.out = testsupport::readFile("run.out");
    run.err = testsupport::readFile("run.err");
    std::filesystem::remove("run.out");
    std::filesystem::remove("run.err");
    return run;
}

std::string buildVersion() {
    std::string text = testsupport::readFile(std::string(SPINDREL_SOURCE_DIR) + "/cmake/version.cmake");
    std::smatch m;
    return std::regex_search(text, m, std::regex("set\\(SPINDREL_VERSION ([^)]+)\\)")) ? m[1].str() : "";
}

TEST(CommandLine, EachWayOfStartingIt) {
    const std::string version = buildVersion();
    ASSERT_FALSE(version.empty());
    const std::string misuse = "spindrel --help lists the options";
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string out;  // a regular expression the whole of stdout matches
        std::string err;  // a text stderr holds; empty: stderr is empty
    } cases[] = {
        {{"--version"}, 0, "spindrel " + std::regex_replace(version, std::regex("\\."), "\\.") + "\n", ""},
        // Options go together (--lint --mod DIR): the usage line says so.
        {{"--help"}, 0, "Usage: spindrel \\[OPTION\\]\\.\\.\\.\n[^]*--help[^]*--version[^]*", ""},
        {{"-h"}, 0, "Usage: spindrel [^]*", ""},
        {{"--version", "--help"}, 0, "spindrel [0-9][^\n]*\n", ""},
        {{"--bogus"}, 2, "", "spindrel: unknown option '--bogus' (" + misuse + ")\n"},
        {{"-v"}, 2, "", "unknown option '-v'"},
        {{"--help", "--bogus"}, 2, "", "unknown option '--bogus'"},
        {{"--help=yes"}, 2, "", "spindrel: --help takes no value\n"},
        {{"level1"}, 2, "", "spindrel: unexpected argument 'level1' (" + misuse + ")\n"},
        {{""}, 2, "", "unexpected argument ''"},
        {{"--mod"}, 2, "", "spindrel: --mod needs DIR\n"},
        // The data check reads and prints, and writes nothing: a folder of settings alone has every data file
        // missing.
        {{"--lint"},
         1,
         "[^]*the file is missing[^]*\nlint: [1-9][0-9]* error\\(s\\), [0-9]+ warning\\(s\\)\n",
         ""},
        {{"--lint", "--mod", "nowhere"}, 2, "", "spindrel: no mod folder nowhere"},
    };
    testsupport::ScratchDir dir;
    testsupport::writeFile("game.ini", "[main]\r\nname=Test Game\r\n");
    for (const Case& c : cases) {
        std::string label;
        for (const std::string& a : c.args) label += "[" + a + "] ";
        GameRun run = runGame(c.args);
        EXPECT_EQ(run.status, c.status) << label << run.err;
        EXPECT_TRUE(std::regex_match(run.out, std::regex(c.out))) << label << "\n" << run.out;
        if (c.err.empty())
            EXPECT_EQ(run.err, "") << label;
        else
            EXPECT_NE(run.err.find(c.err), std::string::npos) << label << "\n" << run.err;
        // None of them opens the game: nothing is written beside its settings.
        std::vector<std::string> left;
        for (const auto& e : std::filesystem::directory_iterator(".")) left.push_back(e.path().filename());
        EXPECT_EQ(left, std::vector<std::string>{"game.ini"}) << label;
        EXPECT_EQ(testsupport::readFile("game.ini"), "[main]\r\nname=Test Game\r\n") << label;
    }
}

// --help names the folders of the copy it is asked of: here the working folder, which holds game.ini.
TEST(CommandLine, HelpTellsWhereThisCopyKeepsItsFiles) {
    testsupport::ScratchDir dir;
    testsupport::writeFile("game.ini", "[main]\r\nname=Test Game\r\n");
    GameRun run = runGame({"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("reads its data and default settings from\n  " + dir.path() + "\n"),
              std::string::npos)
        << run.out;
    for (const char* file : {"profile.dat", "data/pro/player.ini", "game.ini", "gerr.log"})
        EXPECT_NE(run.out.find(file), std::string::npos) << file << "\n" << run.out;
}

}  // namespace
