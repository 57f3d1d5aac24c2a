// A damaged game folder still starts: files deleted, cut short or scribbled over, the game is walked from
// the loading screen through the menus into a level. Message boxes are fine; a crash, a hang or a sanitizer
// report is not. Each round's damage comes from its seed alone, so a failing round replays exactly.
//
// BROKEN_PACK_ROUNDS=N runs N fresh rounds (default: a short run for `make test`);
// BROKEN_PACK_SEED=S starts the fresh rounds at seed S; BROKEN_PACK_ONLY=S runs just that seed;
// BROKEN_PACK_PLAYTEST=FILE runs another playtest binary (a frozen copy while the build goes on).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "support/test_support.h"

namespace fs = std::filesystem;
using testsupport::readFile;
using testsupport::writeFile;

namespace {

// Rounds that once crashed or hung, kept so the fault stays fixed.
// 1002: with bubbles.ini gone a help page's widget loaded "red_pearl0" as a file; the game scene borrowed
// that sprite by name and drew it after the help page had freed it.
const std::vector<uint32_t> kFoundSeeds = {1002};

constexpr int kShortRounds = 2;
constexpr uint32_t kFirstSeed = 1000;
// A round normally takes seconds; a loop that never ends is cut off here.
constexpr int kHangSeconds = 240;

uint32_t envNumber(const char* name, uint32_t fallback) {
    const char* v = getenv(name);
    return v && *v ? uint32_t(strtoul(v, nullptr, 10)) : fallback;
}

std::vector<std::string> filesUnder(const fs::path& root) {
    std::vector<std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file()) files.push_back(fs::relative(e.path(), root).string());
    std::sort(files.begin(), files.end());
    return files;
}

bool looksLikeText(const std::string& bytes) {
    size_t n = std::min<size_t>(bytes.size(), 512);
    for (size_t i = 0; i < n; ++i) {
        unsigned char c = bytes[i];
        if (c < 9 || (c > 13 && c < 32)) return false;
    }
    return true;
}

// Swaps one run of digits (with its sign) for a number a reader must not trust: counts, sizes and indices
// are where a missing check reads past a buffer.
void spoilNumber(std::string& text, std::mt19937& rng) {
    static const char* const kNumbers[] = {"-1",         "0",           "65536",      "999999999",
                                           "2147483647", "-2147483648", "4294967296", "1e308",
                                           "-0",         "nan",         "",           "7fffffff"};
    std::vector<size_t> starts;
    for (size_t i = 0; i < text.size(); ++i)
        if (isdigit((unsigned char)text[i]) && (i == 0 || !isdigit((unsigned char)text[i - 1])))
            starts.push_back(i);
    if (starts.empty()) return;
    size_t at = starts[rng() % starts.size()], end = at;
    while (end < text.size() && isdigit((unsigned char)text[end])) ++end;
    if (at > 0 && text[at - 1] == '-') --at;
    text.replace(at, end - at, kNumbers[rng() % std::size(kNumbers)]);
}

// Damages one file and says how.
std::string damageFile(const fs::path& path, std::mt19937& rng) {
    std::string bytes = readFile(path.string());
    const bool text = looksLikeText(bytes);
    switch (rng() % (text ? 7 : 5)) {
        case 0:
            fs::remove(path);
            return "deleted";
        case 1:
            writeFile(path.string(), "");
            return "emptied";
        case 2: {
            size_t keep = bytes.empty() ? 0 : rng() % bytes.size();
            bytes.resize(keep);
            writeFile(path.string(), bytes);
            return "cut to " + std::to_string(keep) + " bytes";
        }
        case 3: {
            int flips = 1 + int(rng() % 16);
            for (int i = 0; i < flips && !bytes.empty(); ++i) bytes[rng() % bytes.size()] = char(rng());
            writeFile(path.string(), bytes);
            return std::to_string(flips) + " bytes changed";
        }
        case 4: {
            // The header is where the sizes live.
            size_t span = std::min<size_t>(bytes.size(), 1 + rng() % 64);
            for (size_t i = 0; i < span; ++i) bytes[i] = char(rng());
            writeFile(path.string(), bytes);
            return "first " + std::to_string(span) + " bytes scribbled";
        }
        case 5: {
            int spoils = 1 + int(rng() % 6);
            for (int i = 0; i < spoils; ++i) spoilNumber(bytes, rng);
            writeFile(path.string(), bytes);
            return std::to_string(spoils) + " numbers spoilt";
        }
        default: {
            // A line lost: a key, a section header or an entry of a list.
            size_t lines = std::count(bytes.begin(), bytes.end(), '\n');
            if (lines == 0) return "kept";
            size_t drop = rng() % lines, start = 0;
            for (size_t i = 0; i < drop; ++i) start = bytes.find('\n', start) + 1;
            size_t end = bytes.find('\n', start);
            bytes.erase(start, end == std::string::npos ? std::string::npos : end - start + 1);
            writeFile(path.string(), bytes);
            return "line " + std::to_string(drop + 1) + " dropped";
        }
    }
}

// The walk: the loading screen, a first player's name, the main menu, the first adventure screens, then a
// level of the round's choice: two shots, a win by the debug word and the screen after it, and a clean quit
// (the settings and the profile are written).
std::string walkScript(int mode, int level) {
    return "wait 300\n"
           "key space\n"
           "wait 200\n"
           "type Bo\n"
           "key enter\n"
           "wait 300\n"
           "click 110 200\n"
           "wait 300\n"
           "key space\n"
           "wait 300\n"
           "click 540 448\n"
           "wait 300\n"
           "start-level " +
           std::to_string(mode) + " " + std::to_string(level) +
           "\n"
           "wait 1500\n"
           "click 300 150\n"
           "wait 500\n"
           "click 400 150\n"
           "wait 2000\n"
           "type pwin\n"
           "wait 7000\n"
           "key escape\n"
           "wait 300\n"
           "quit\n";
}

struct Outcome {
    bool ok = true;
    std::string why;
    int boxes = 0;  // message boxes the damaged pack showed
};

// Runs the walk on the damaged folder in a child playtest; its temporary copy stays inside `scratch`.
Outcome runGame(const std::string& scratch, const std::string& pack, const std::string& script) {
    std::string log = scratch + "/playtest.log", tmp = scratch + "/tmp";
    fs::create_directories(tmp);
    pid_t pid = fork();
    if (pid == 0) {
        int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            dup2(fd, 1);
            dup2(fd, 2);
        }
        setenv("TMPDIR", tmp.c_str(), 1);
        setenv("ASAN_OPTIONS", "detect_leaks=1:exitcode=86", 1);
        setenv("UBSAN_OPTIONS", "print_stacktrace=1:halt_on_error=1:exitcode=86", 1);
        const char* exe = getenv("BROKEN_PACK_PLAYTEST");
        // As found: a damaged game.ini is part of the damage.
        execl(exe && *exe ? exe : SPINDREL_PLAYTEST_EXE, "playtest", "--script", script.c_str(), "--dir",
              pack.c_str(), "--as-found", "--frame-ms", "33", (char*)nullptr);
        _exit(127);
    }
    if (pid < 0) return {false, "cannot fork"};
    int status = 0;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kHangSeconds);
    bool hung = false;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            hung = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::string out = readFile(log);
    for (const char* report :
         {"AddressSanitizer", "LeakSanitizer", "runtime error:", "UndefinedBehaviorSanitizer"})
        if (out.find(report) != std::string::npos) return {false, std::string("sanitizer report:\n") + out};
    if (hung) return {false, "no end after " + std::to_string(kHangSeconds) + " s:\n" + out};
    if (WIFSIGNALED(status))
        return {false, "killed by signal " + std::to_string(WTERMSIG(status)) + ":\n" + out};
    // 0: every step went as planned; 1: a step found another screen than a whole pack would show.
    int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (code != 0 && code != 1) return {false, "exit code " + std::to_string(code) + ":\n" + out};
    Outcome fine;
    for (size_t at = out.find("playtest: message box"); at != std::string::npos;
         at = out.find("playtest: message box", at + 1))
        ++fine.boxes;
    return fine;
}

// One round: a fresh copy of the pack, damaged by the seed, walked through. True when the game survived.
bool playRound(uint32_t seed) {
    testsupport::ScratchDir scratch;
    std::mt19937 rng(seed);
    fs::path pack = fs::path(scratch.path()) / "game";
    fs::create_directories(pack);
    for (const auto& e : fs::directory_iterator(SPINDREL_PACK_DIR)) {
        std::string name = e.path().filename().string();
        // The programs are not needed (the engine is linked into playtest), nor what a run left behind.
        if (name == "game" || name == "autorun" || name == "profile.dat" || name == "gerr.log" ||
            name[0] == '.')
            continue;
        fs::copy(e.path(), pack / name, fs::copy_options::recursive);
    }
    std::vector<std::string> files = filesUnder(pack);
    EXPECT_FALSE(files.empty());
    if (files.empty()) return false;
    // Half the picks go to the text files (layouts, levels, tracks, libraries, metrics): few of them, and
    // every one is parsed for counts and names.
    std::vector<std::string> texts;
    for (const std::string& f : files)
        if (looksLikeText(readFile((pack / f).string()))) texts.push_back(f);
    std::string what;
    int count = 1 + int(rng() % 8);
    for (int i = 0; i < count; ++i) {
        const std::vector<std::string>& from = (rng() % 2 && !texts.empty()) ? texts : files;
        const std::string& name = from[rng() % from.size()];
        if (!fs::exists(pack / name)) continue;
        what += "  " + name + ": " + damageFile(pack / name, rng) + "\n";
    }
    int mode = int(rng() % 4), level = int(rng() % 40);
    std::string script = scratch.path() + "/walk.play";
    writeFile(script, walkScript(mode, level));
    auto started = std::chrono::steady_clock::now();
    Outcome o = runGame(scratch.path(), pack.string(), script);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    printf("broken pack seed %u: level %d %d, %.1f s, %s, %d message box(es)\n%s", seed, mode, level, seconds,
           o.ok ? "no crash" : "FAILED", o.boxes, what.c_str());
    fflush(stdout);
    EXPECT_TRUE(o.ok) << "seed " << seed << " (replay: BROKEN_PACK_ONLY=" << seed << "), damage:\n"
                      << what << o.why;
    return o.ok;
}

TEST(BrokenPack, StartsAndPlaysDespiteDamage) {
    if (const char* only = getenv("BROKEN_PACK_ONLY"); only && *only) {
        playRound(uint32_t(strtoul(only, nullptr, 10)));
        return;
    }
    for (uint32_t seed : kFoundSeeds) playRound(seed);
    uint32_t first = envNumber("BROKEN_PACK_SEED", kFirstSeed);
    uint32_t rounds = envNumber("BROKEN_PACK_ROUNDS", kShortRounds);
    uint32_t survived = 0;
    for (uint32_t i = 0; i < rounds; ++i) survived += playRound(first + i);
    printf("broken pack: %u of %u rounds from seed %u with no crash, hang or sanitizer report\n", survived,
           rounds, first);
}

}  // namespace
