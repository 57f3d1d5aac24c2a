// One 25 ms tick of the rules with about 250 live pearls on three tracks: chains pushing, shots in flight
// and collapses on the way. Prints mean and worst tick time, their ratio to the 25 ms step, and the
// allocations made inside ticks (the budget is none).
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <new>
#include <string>

#include "bench/benchfiles.h"
#include "rules/levelrunner.h"

namespace {

long long allocations = 0;

double threadMicros() {
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e6 + double(ts.tv_nsec) * 1e-3;
}

// Three long straight tracks; only their first 600 pixels are on screen, where the gun shoots.
std::string makeLevel() {
    const std::string root = makeScratchFolder("bench_tick");
    if (root.empty()) return "";
    writeText(root + "data/endless.ini",
              "[0]\nlevel=g\nxmul=1\nymul=1\nnElem=230\nBubbleStart=5\nBubbleFinish=5\n"
              "VelocityStartMin=31\nVelocityStartMax=31\nvMinStart=0.3\nvMaxStart=0.3\n");
    std::string levels = "[g]\nxgun=320\nygun=470\ntrack0=t0\ntrack1=t1\ntrack2=t2\n";
    for (int k = 0; k < 3; ++k) {
        levels += "[t" + std::to_string(k) + "]\ntrack=data/t" + std::to_string(k) + ".trk\n";
        std::string track = "1000 4\n";
        for (int i = 0; i < 1000; ++i)
            track += std::to_string(20 + 4 * i) + " " + std::to_string(400 - 120 * k) + "\n";
        writeText(root + "data/t" + std::to_string(k) + ".trk", track);
    }
    writeText(root + "data/levels.ini", levels);
    return root;
}

// Aims at the nearest on-screen chain pearl of the gun's colour, else off the screen.
void aimAtMatch(LevelRunner& runner) {
    const GameRules& r = runner.rules();
    int best = -1, bestY = -1;
    for (int i = 0; i < kPearlCount; ++i) {
        const Pearl& p = r.pearls[i];
        const int x = fxToPixel(p.point.x), y = fxToPixel(p.point.y);
        if (p.state() == PEARL_CHAIN && p.colour() == r.current.colour() && x > 40 && x < 600 && y > bestY)
            best = i, bestY = y;
    }
    if (best < 0)
        runner.aimAt(0, 300);
    else
        runner.aimAt(fxToPixel(r.pearls[best].point.x), bestY);
}

}  // namespace

void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

// The whole run is deterministic, so it is played three times and each tick keeps its fastest time: a
// tick that was only slow because the machine took the core away does not count as the worst.
constexpr int kRounds = 3;
constexpr int kTicks = 4000;
double tickTimes[kRounds][kTicks];

struct RoundStats {
    int fewest = kPearlCount, shotTicks = 0, poppingTicks = 0, score = 0;
    long long allocations = 0;
    bool lost = false;
};

RoundStats playRound(const std::string& root, double* times) {
    RoundStats stats;
    LevelRunner runner;
    if (!runner.load(root.c_str(), MODE_ENDLESS, 0)) {
        stats.lost = true;
        return stats;
    }
    runner.tick(400);  // preview and entry rush: the chains fill the table
    const long long before = allocations;
    for (int i = 0; i < kTicks; ++i) {
        if (i % 19 == 0) aimAtMatch(runner);
        runner.fire();
        const double start = threadMicros();
        runner.tick();
        times[i] = threadMicros() - start;
        const GameRules& r = runner.rules();
        int live = 0;
        bool shot = false, popping = false;
        for (const Pearl& p : r.pearls) {
            live += p.state() != PEARL_FREE;
            shot |= p.state() == PEARL_SHOT;
            popping |= p.state() == PEARL_POPPING;
        }
        if (live < stats.fewest) stats.fewest = live;
        stats.shotTicks += shot;
        stats.poppingTicks += popping;
    }
    stats.allocations = allocations - before;
    stats.score = runner.score();
    stats.lost = runner.lost();
    return stats;
}

void removeLevel(const std::string& root) {
    for (int k = 0; k < 3; ++k) unlink((root + "data/t" + std::to_string(k) + ".trk").c_str());
    unlink((root + "data/endless.ini").c_str());
    unlink((root + "data/levels.ini").c_str());
    rmdir((root + "data").c_str());
    rmdir(root.c_str());
}

}  // namespace

int main() {
    const std::string root = makeLevel();
    if (root.empty()) {
        std::printf("tick: cannot write the level\n");
        return 1;
    }
    RoundStats stats;
    for (int round = 0; round < kRounds; ++round) stats = playRound(root, tickTimes[round]);
    removeLevel(root);
    if (stats.lost) {
        std::printf("tick: the level did not load or was lost\n");
        return 1;
    }
    double total = 0, worst = 0;
    for (int i = 0; i < kTicks; ++i) {
        double best = tickTimes[0][i];
        for (int round = 1; round < kRounds; ++round)
            if (tickTimes[round][i] < best) best = tickTimes[round][i];
        total += best;
        if (best > worst) worst = best;
    }
    const double mean = total / kTicks;
    std::printf("tick: mean %.2f us, worst %.2f us, ratio %.5f\n", mean, worst, mean / 25000.0);
    std::printf(
        "tick: %d ticks, at least %d live pearls, shots in flight in %d ticks, pearls popping in %d, "
        "score %d, %lld allocations inside ticks\n",
        kTicks, stats.fewest, stats.shotTicks, stats.poppingTicks, stats.score, stats.allocations);
    return stats.allocations == 0 ? 0 : 1;
}
