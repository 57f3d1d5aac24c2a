// Start-up of the real game: from the moment the process is started to the first frame of the game loop,
// headless, on the game folder the build made, with a warm file cache. The game marks each phase of its
// start-up as it ends (SPINDREL_STARTUP_REPORT); this program starts it several times, reads the marks,
// stops it, and prints the median of each phase and of the whole.
//
//   bench_startup [--runs N] [--game DIR]
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Phase {
    std::string name;
    double ms;  // length of the phase
};

double nowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// One start of the game; the phases in order, the first being exec and dynamic linking, and the processor
// time it used (all its threads). Empty on failure.
std::vector<Phase> runOnce(const std::string& folder, double* cpuMs) {
    int out[2];
    if (pipe(out) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 2);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> envText;
    for (char** e = environ; *e; ++e)
        if (strncmp(*e, "SDL_VIDEODRIVER=", 16) && strncmp(*e, "SDL_AUDIODRIVER=", 16)) envText.push_back(*e);
    envText.push_back("SDL_VIDEODRIVER=dummy");
    envText.push_back("SDL_AUDIODRIVER=dummy");
    envText.push_back("SPINDREL_STARTUP_REPORT=1");
    std::vector<char*> env;
    for (std::string& s : envText) env.push_back(s.data());
    env.push_back(nullptr);
    const std::string exe = folder + "/game";
    char* argv[] = {const_cast<char*>(exe.c_str()), nullptr};
    // The game reads its files relative to its working folder; it moves there itself when started elsewhere.
    pid_t pid = 0;
    const double started = nowMs();
    const int rc = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv, env.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (rc != 0) {
        close(out[0]);
        fprintf(stderr, "bench_startup: cannot start %s: %s\n", exe.c_str(), strerror(rc));
        return {};
    }
    std::vector<Phase> phases;
    FILE* in = fdopen(out[0], "r");
    char line[512];
    double previous = started;
    bool done = false;
    while (!done && fgets(line, sizeof line, in)) {
        double at;
        int used = 0;
        if (sscanf(line, "startup-mark %lf %n", &at, &used) == 1 && used > 0) {
            std::string name(line + used);
            while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) name.pop_back();
            phases.push_back(Phase{phases.empty() ? "exec and libraries" : name, at - previous});
            previous = at;
        } else if (!strncmp(line, "startup-done", 12)) {
            done = true;
        }
    }
    // The first frame is all we wait for; the game is stopped without letting it save anything.
    kill(pid, SIGKILL);
    rusage usage{};
    wait4(pid, nullptr, 0, &usage);
    *cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
             (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    fclose(in);
    if (!done) {
        fprintf(stderr, "bench_startup: the game stopped before its first frame\n");
        return {};
    }
    return phases;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 7;
    std::string folder = SPINDREL_PACK_DIR;
    for (int i = 1; i < argc; ++i) {
        if (!strcmp(argv[i], "--runs") && i + 1 < argc) runs = std::max(1, atoi(argv[++i]));
        if (!strcmp(argv[i], "--game") && i + 1 < argc) folder = argv[++i];
    }
    double cpu = 0;
    if (runOnce(folder, &cpu).empty())
        return 1;  // warms the file cache, and fails early when the game cannot start
    std::vector<std::vector<Phase>> all;
    std::vector<double> cpus;
    for (int r = 0; r < runs; ++r) {
        std::vector<Phase> p = runOnce(folder, &cpu);
        if (p.empty()) return 1;
        all.push_back(p);
        cpus.push_back(cpu);
    }
    std::vector<double> totals;
    for (const auto& p : all) {
        double t = 0;
        for (const Phase& ph : p) t += ph.ms;
        totals.push_back(t);
    }
    printf("startup, phases (median of %d runs):", runs);
    for (size_t k = 0; k < all[0].size(); ++k) {
        std::vector<double> v;
        for (const auto& p : all)
            if (k < p.size()) v.push_back(p[k].ms);
        printf("%s %s %.1f ms", k ? "," : "", all[0][k].name.c_str(), median(v));
    }
    const double total = median(totals);
    printf(
        "\nstartup: %.1f ms (process start to the first frame of the game loop; %.1f ms of processor time), "
        "ratio to the 300 ms budget %.3f\n",
        total, median(cpus), total / 300.0);
    return 0;
}
