// The real game playing a busy level (adventure level 10, a boss over three chains) on a virtual X server
// as a player meets it: the pointer moving over the playfield all the while, in a 640 x 480 window and
// full screen on the 1920 x 1080 desktop. Prints how much of one core the whole process takes and how
// much memory it holds, and, from the frame log the game writes, how its drawn time advances from refresh
// to refresh while the chains move, at 60 Hz and at 144 Hz. The same game with drawing between the steps
// switched off takes turns with it in the same run, so the machine's mood falls on both alike.
//
//   bench_play [--seconds S] [--rounds R] [--game DIR] [--logs DIR]   (--logs keeps each run's frame log)
#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "bench/child_process.h"
#include "platform/registry.h"

namespace {

using bench::processSeconds;
using bench::spawn;
using bench::stop;

// Start-up, then a click skips the level's preview; after its get-ready the chains roll. Without a way
// to click, the preview plays out.
constexpr double kClickSeconds = 2.5;
constexpr double kSettleSeconds = 6;
constexpr double kSettleUnclickedSeconds = 10;

double nowS() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

double residentMb(pid_t pid) {
    char path[64];
    snprintf(path, sizeof path, "/proc/%d/status", int(pid));
    FILE* f = fopen(path, "r");
    if (!f) return -1;
    char line[256];
    double kb = -1;
    while (fgets(line, sizeof line, f))
        if (sscanf(line, "VmRSS: %lf", &kb) == 1) break;
    fclose(f);
    return kb / 1024;
}

// When the pointer was put somewhere, in ms on the clock the game's frame log uses.
struct Warp {
    double ms;
    int x, y;
};

double monotonicMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Moves the X server's pointer over the middle of the screen, inside the window and the full-screen
// picture alike, sixty times a second, as a hand aiming about would; clicks once when asked. Asked to
// sweep, it holds still a moment (the game shows where it stands), then moves one pixel a time along
// rows, so each place it passes names the move that put it there.
class Pointer {
  public:
    explicit Pointer(const std::string& display) {
        lib_ = dlopen("libX11.so.6", RTLD_NOW);
        if (!lib_) return;
        auto open = reinterpret_cast<void* (*)(const char*)>(dlsym(lib_, "XOpenDisplay"));
        root_ = reinterpret_cast<unsigned long (*)(void*)>(dlsym(lib_, "XDefaultRootWindow"));
        warp_ = reinterpret_cast<int (*)(void*, unsigned long, unsigned long, int, int, unsigned, unsigned,
                                         int, int)>(dlsym(lib_, "XWarpPointer"));
        flush_ = reinterpret_cast<int (*)(void*)>(dlsym(lib_, "XFlush"));
        close_ = reinterpret_cast<int (*)(void*)>(dlsym(lib_, "XCloseDisplay"));
        if (open && root_ && warp_ && flush_ && close_) display_ = open(display.c_str());
        if ((test_ = dlopen("libXtst.so.6", RTLD_NOW)))
            button_ = reinterpret_cast<int (*)(void*, unsigned, int, unsigned long)>(
                dlsym(test_, "XTestFakeButtonEvent"));
    }
    ~Pointer() {
        if (display_) close_(display_);
        if (test_) dlclose(test_);
        if (lib_) dlclose(lib_);
    }
    bool canClick() const { return display_ && button_; }
    void click() { clickWanted_ = true; }
    void sweep() { sweepWanted_ = true; }
    static constexpr int kHoldX = 810, kHoldY = 440, kRow = 300, kHoldMoves = 30;
    // The sweep's moves, the hold's first, once halted.
    const std::vector<Warp>& sweepMoves() const { return moves_; }
    void start() {
        if (!display_) return;
        running_ = true;
        moves_.reserve(60 * 120);
        thread_ = std::thread([this] {
            int swept = -1;
            for (int i = 0; running_; ++i) {
                const double t = i / 60.0;
                int x = 960 + int(180 * std::sin(t * 1.3)), y = 480 + int(90 * std::sin(t * 2.1));
                if (swept < 0 && sweepWanted_) swept = 0;
                if (swept >= 0) {
                    const int k = std::max(0, swept - kHoldMoves);
                    x = kHoldX + k % kRow, y = kHoldY + 8 * (k / kRow);
                    if (moves_.size() < moves_.capacity()) moves_.push_back({monotonicMs(), x, y});
                    ++swept;
                }
                warp_(display_, 0, root_(display_), 0, 0, 0, 0, x, y);
                if (clickWanted_.exchange(false) && button_) {
                    button_(display_, 1, 1, 0);
                    button_(display_, 1, 0, 0);
                }
                flush_(display_);
                std::this_thread::sleep_for(std::chrono::microseconds(16667));
            }
        });
    }
    void halt() {
        running_ = false;
        if (thread_.joinable()) thread_.join();
    }

  private:
    void* lib_ = nullptr;
    void* display_ = nullptr;
    unsigned long (*root_)(void*) = nullptr;
    int (*warp_)(void*, unsigned long, unsigned long, int, int, unsigned, unsigned, int, int) = nullptr;
    int (*flush_)(void*) = nullptr;
    int (*close_)(void*) = nullptr;
    void* test_ = nullptr;
    int (*button_)(void*, unsigned, int, unsigned long) = nullptr;
    std::atomic<bool> running_{false}, clickWanted_{false}, sweepWanted_{false};
    std::vector<Warp> moves_;
    std::thread thread_;
};

struct Run {
    bool full;
    int refreshHz;
    bool blend;
};

struct Result {
    double cpu = -1, server = 0, resident = 0;  // % of one core, MB
    double advancing = -1, ratio = -1;          // % of refreshes whose drawn time advanced; largest / median
    double frames = 0;                          // refreshes counted while the chains moved
    double wallRatio = -1;                      // the same for the moments the frames began
    double latency = -1, latency95 = -1;        // pointer move to the first frame showing it, ms
};

// Pointer moves against the frames that showed them (in a window, where the picture is the window's
// pixels): the hold tells where the picture lies on the screen, then each move's place names it, and its
// latency runs to the first frame shown that shows it or a later one.
void readLatency(const std::string& path, const std::vector<Warp>& moves, Result* r) {
    if (moves.size() <= size_t(Pointer::kHoldMoves) + 10) return;
    struct Frame {
        double shown;
        int x, y;
    };
    std::vector<Frame> frames;
    FILE* f = fopen(path.c_str(), "r");
    if (!f) return;
    char line[256];
    while (fgets(line, sizeof line, f)) {
        double began, drawn, shown;
        int steps, moving, x, y;
        if (sscanf(line, "%lf %lf %d %d %lf %d %d", &began, &drawn, &steps, &moving, &shown, &x, &y) == 7 &&
            shown >= 0)
            frames.push_back({shown, x, y});
    }
    fclose(f);
    const Warp& hold = moves[Pointer::kHoldMoves - 1];
    const double sweepStarts = moves[Pointer::kHoldMoves].ms;
    int originX = 0, originY = 0;
    bool placed = false;
    for (const Frame& fr : frames)
        if (fr.shown > hold.ms && fr.shown < sweepStarts)
            originX = hold.x - fr.x, originY = hold.y - fr.y, placed = true;
    if (!placed) return;
    // Each move's index by where it put the pointer in the picture.
    auto indexOf = [&](int x, int y) {
        const int k = (y + originY - Pointer::kHoldY) / 8 * Pointer::kRow + (x + originX - Pointer::kHoldX);
        return (y + originY - Pointer::kHoldY) % 8 == 0 && k >= 0 ? k + Pointer::kHoldMoves : -1;
    };
    std::vector<double> latencies;
    size_t next = Pointer::kHoldMoves;
    for (const Frame& fr : frames) {
        const int shows = indexOf(fr.x, fr.y);
        if (shows < 0 || fr.shown < sweepStarts) continue;
        for (; next < moves.size() && int(next) <= shows; ++next)
            latencies.push_back(fr.shown - moves[next].ms);
    }
    if (latencies.size() < 10) return;
    std::sort(latencies.begin(), latencies.end());
    r->latency = latencies[latencies.size() / 2];
    r->latency95 = latencies[latencies.size() * 95 / 100];
}

// Reads the game's frame log: of the frames drawn from `fromMs` on while the chains moved, the share whose
// drawn time advanced, and the largest advance over the median one.
void readMotion(const std::string& path, double fromMs, Result* r) {
    FILE* f = fopen(path.c_str(), "r");
    if (!f) return;
    char line[256];
    std::vector<double> advances, intervals;
    double lastDrawn = -1, lastWall = -1;
    bool lastCounted = false;
    while (fgets(line, sizeof line, f)) {
        double wall, drawn;
        int steps, moving;
        if (sscanf(line, "%lf %lf %d %d", &wall, &drawn, &steps, &moving) != 4) continue;
        const bool counted = moving && wall >= fromMs;
        if (counted && lastCounted)
            advances.push_back(drawn - lastDrawn), intervals.push_back(wall - lastWall);
        lastDrawn = drawn, lastWall = wall, lastCounted = counted;
    }
    fclose(f);
    if (advances.empty()) return;
    r->frames = double(advances.size());
    r->advancing = 100.0 *
                   double(std::count_if(advances.begin(), advances.end(), [](double a) { return a > 0; })) /
                   double(advances.size());
    // Most refreshes standing still leave no median advance: nothing to compare the largest with.
    auto largestToMedian = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        const double median = v[v.size() / 2];
        return median > 0 ? v.back() / median : -1;
    };
    r->ratio = largestToMedian(advances);
    r->wallRatio = largestToMedian(intervals);
}

Result play(const std::string& folder, std::vector<std::string> env, const Run& run, pid_t server,
            const std::string& display, double seconds, const std::string& keepAs) {
    Result r;
    const std::string log = std::filesystem::absolute("frames.log").string();
    env.push_back("SPINDREL_FRAME_LOG=" + log);
    env.push_back("SPINDREL_REFRESH_HZ=" + std::to_string(run.refreshHz));
    env.push_back(std::string("SPINDREL_BLEND=") + (run.blend ? "1" : "0"));
    env.push_back("SPINDREL_START_LEVEL=0 9");
    Pointer pointer(display);
    pid_t game = spawn({folder + "/game"}, env);
    if (game < 0) return r;
    pointer.start();
    double settle = kSettleUnclickedSeconds;
    if (pointer.canClick()) {
        std::this_thread::sleep_for(std::chrono::duration<double>(kClickSeconds));
        pointer.click();
        settle = kSettleSeconds;
        std::this_thread::sleep_for(std::chrono::duration<double>(settle - kClickSeconds));
    } else {
        std::this_thread::sleep_for(std::chrono::duration<double>(settle));
    }
    if (!run.full) pointer.sweep();  // where the window's pixels are the picture's
    const double g0 = processSeconds(game), x0 = server > 0 ? processSeconds(server) : 0, t0 = nowS();
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    const double g1 = processSeconds(game), x1 = server > 0 ? processSeconds(server) : 0, t1 = nowS();
    r.resident = residentMb(game);
    stop(game);
    pointer.halt();
    if (g0 < 0 || g1 < 0) return r;
    r.cpu = 100 * (g1 - g0) / (t1 - t0);
    r.server = 100 * (x1 - x0) / (t1 - t0);
    // The log's clock is the game's; its first line is start-up's first frame, a second or so after spawning.
    FILE* f = fopen(log.c_str(), "r");
    double firstMs = -1;
    if (f) {
        char line[256];
        double wall;
        while (fgets(line, sizeof line, f))
            if (sscanf(line, "%lf", &wall) == 1) {
                firstMs = wall;
                break;
            }
        fclose(f);
    }
    if (firstMs >= 0) readMotion(log, firstMs + (settle - 1) * 1000, &r);
    if (!run.full) readLatency(log, pointer.sweepMoves(), &r);
    if (!keepAs.empty())
        std::filesystem::copy_file(log, keepAs, std::filesystem::copy_options::overwrite_existing);
    std::filesystem::remove(log);
    return r;
}

// The lower median: of two rounds the better one, since a busy machine only ever adds.
double median(std::vector<double> v) {
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    return v[(v.size() - 1) / 2];
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 5;
    int rounds = 2;
    std::string folder = SPINDREL_PACK_DIR, logs;
    for (int i = 1; i < argc; ++i) {
        if (!strcmp(argv[i], "--logs") && i + 1 < argc) logs = std::filesystem::absolute(argv[++i]).string();
        if (!strcmp(argv[i], "--seconds") && i + 1 < argc) seconds = std::max(1.0, atof(argv[++i]));
        if (!strcmp(argv[i], "--rounds") && i + 1 < argc) rounds = std::max(1, atoi(argv[++i]));
        if (!strcmp(argv[i], "--game") && i + 1 < argc) folder = argv[++i];
    }
    folder = std::filesystem::absolute(folder).string();
    char settings[] = "/tmp/spindrel-play-XXXXXX";
    if (!mkdtemp(settings) || chdir(settings) != 0) return 1;
    setenv("XDG_CONFIG_HOME", settings, 1);
    auto setFullScreen = [](bool on) {
        plat::RegistryKey* key = plat::regCreateKey("Software\\Tivenor\\Coralune");
        if (key) plat::regSetDword(key, "FullScreen", on ? 1 : 0);
        plat::regCloseKey(key);
    };

    std::string display;
    pid_t xvfb = -1;
    const char* given = getenv("DISPLAY");
    if (given && *given)
        display = given;
    else
        xvfb = bench::startXvfb(&display);
    if (display.empty()) {
        printf("play: needs an X server (Xvfb) to play in a window; skipped\n");
        std::filesystem::remove_all(settings);
        return 0;
    }
    const std::vector<std::string> env = {"SDL_VIDEODRIVER=x11", "DISPLAY=" + display,
                                          "SDL_AUDIODRIVER=dummy"};
    const Run runs[] = {{false, 60, true}, {false, 60, false}, {true, 60, true},
                        {true, 60, false}, {false, 144, true}, {false, 144, false}};
    constexpr int kRuns = sizeof runs / sizeof runs[0];
    std::vector<Result> results[kRuns];
    for (int round = 0; round < rounds; ++round)
        for (int k = 0; k < kRuns; ++k) {
            setFullScreen(runs[k].full);
            std::string keepAs;
            if (!logs.empty()) {
                char name[64];
                snprintf(name, sizeof name, "/%s-%dhz-%s-%d.log", runs[k].full ? "full" : "window",
                         runs[k].refreshHz, runs[k].blend ? "between" : "latest", round);
                keepAs = logs + name;
            }
            results[k].push_back(play(folder, env, runs[k], xvfb, display, seconds, keepAs));
        }
    stop(xvfb, SIGTERM);
    std::filesystem::remove_all(settings);

    auto figure = [&](int k, double Result::*field) {
        std::vector<double> v;
        for (const Result& r : results[k])
            if (r.cpu >= 0) v.push_back(r.*field);
        return median(v);
    };
    // A ratio, or a dash where most refreshes stood still.
    auto ratio = [&](int k, double Result::*field = &Result::ratio) {
        const double r = figure(k, field);
        char text[16];
        snprintf(text, sizeof text, r < 0 ? "-" : "%.2f", r);
        return std::string(text);
    };
    for (int k = 0; k < kRuns; ++k) {
        const Run& run = runs[k];
        printf(
            "  %-11s %3d Hz %-22s %5.1f %% of one core (X server %.1f %%), resident %.0f MB, drawn time "
            "advances on %.1f %% of %d refreshes, largest/median advance %s (of the frames' starts %s)\n",
            run.full ? "full screen" : "window", run.refreshHz,
            run.blend ? "between the steps" : "at the latest step", figure(k, &Result::cpu),
            figure(k, &Result::server), figure(k, &Result::resident), figure(k, &Result::advancing),
            int(figure(k, &Result::frames)), ratio(k).c_str(), ratio(k, &Result::wallRatio).c_str());
        if (figure(k, &Result::latency) >= 0)
            printf(
                "  %-11s %3d Hz %-22s pointer move to the first frame showing it: median %.1f ms, 95th "
                "percentile %.1f ms\n",
                "", run.refreshHz, "", figure(k, &Result::latency), figure(k, &Result::latency95));
    }
    const double window = figure(0, &Result::cpu), full = figure(2, &Result::cpu);
    const double resident = figure(0, &Result::resident);
    if (window < 0 || full < 0) {
        printf("play: the game did not run\n");
        return 1;
    }
    printf(
        "play: window %.1f %% of one core, full screen %.1f %%, resident %.0f MB (ratios to the 10 %%, 20 %% "
        "and 80 MB budgets %.2f, %.2f, %.2f)\n",
        window, full, resident, window / 10, full / 20, resident / 80);
    printf(
        "motion: the drawn time advances on %.1f %% of refreshes while the chain moves at 60 Hz, %.1f %% at "
        "144 Hz; largest/median advance R %s at 60 Hz, %s at 144 Hz (drawn at the latest step only: %.1f %%, "
        "%.1f %%; R %s, %s)\n",
        figure(0, &Result::advancing), figure(4, &Result::advancing), ratio(0).c_str(), ratio(4).c_str(),
        figure(1, &Result::advancing), figure(5, &Result::advancing), ratio(1).c_str(), ratio(5).c_str());
    if (figure(0, &Result::latency) >= 0)
        printf(
            "input: pointer move to the first frame showing it, in the window at 60 Hz: median %.1f ms, 95th "
            "percentile %.1f ms (drawn at the latest step only: %.1f ms, %.1f ms)\n",
            figure(0, &Result::latency), figure(0, &Result::latency95), figure(1, &Result::latency),
            figure(1, &Result::latency95));
    return 0;
}
