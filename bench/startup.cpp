// Start-up of the real game: from the moment the process is started to the first frame of the game loop,
// headless, on the game folder the build made, with a warm file cache. The game marks each phase of its
// start-up as it ends (SPINDREL_STARTUP_REPORT); this program starts it several times, reads the marks,
// stops it, and prints the median of each phase and of the whole.
//
//   bench_startup [--runs N] [--game DIR]
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/child_process.h"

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
    if (pipe2(out, O_CLOEXEC) != 0) return {};
    const std::string exe = folder + "/game";
    // The game reads its files relative to its working folder; it moves there itself when started elsewhere.
    const double started = nowMs();
    const pid_t pid = bench::spawn(
        {exe}, {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", "SPINDREL_STARTUP_REPORT=1"}, out[1]);
    close(out[1]);
    if (pid < 0) {
        close(out[0]);
        fprintf(stderr, "bench_startup: cannot start %s\n", exe.c_str());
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
    // The game writes its settings and lock into the working folder: one of our own, not the caller's.
    folder = std::filesystem::absolute(folder).string();
    char work[] = "/tmp/spindrel-startup-XXXXXX";
    if (!mkdtemp(work) || chdir(work) != 0) return 1;
    struct Cleanup {
        const char* dir;
        ~Cleanup() { std::filesystem::remove_all(dir); }
    } cleanup{work};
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
