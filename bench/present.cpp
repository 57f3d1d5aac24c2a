// What a present costs: uploading the 640 x 480 frame and scaling it into the window, with each renderer
// SDL offers here, in a 640 x 480 window (no scaling) and full screen on a 1920 x 1080 desktop (scaled
// to 1440 x 1080). The frames change every time, as in play. Processor time counts every thread of this
// process, so a software GL driver's own threads are paid for too. Runs on a virtual X server when Xvfb is
// installed (or on the display there is), else on SDL's dummy driver.
//
//   bench_present [--frames N]
#include <SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/child_process.h"
#include "platform/present.h"

namespace {

double processMs() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

double wallMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// Processor time of another process (the X server), in ms; 0 when there is none.
double otherProcessMs(pid_t pid) {
    if (pid <= 0) return 0;
    char path[64];
    snprintf(path, sizeof path, "/proc/%d/stat", int(pid));
    FILE* f = fopen(path, "r");
    if (!f) return 0;
    char text[1024] = {};
    const size_t n = fread(text, 1, sizeof text - 1, f);
    fclose(f);
    text[n] = 0;
    const char* p = strrchr(text, ')');
    unsigned long long utime = 0, stime = 0;
    if (!p || sscanf(p + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %llu %llu", &utime, &stime) != 2)
        return 0;
    return double(utime + stime) * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

struct Cost {
    double cpu = -1, wall = -1, server = 0;  // ms per present
};

Cost measure(const char* driver, bool full, const std::vector<std::vector<uint32_t>>& frames, int count,
             pid_t server) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver);
    SDL_Window* w = SDL_CreateWindow("present", 0, 0, 640, 480, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (!w) return {};
    Cost c;
    {
        plat::Presenter p(w, 640, 480);
        p.setPacing(false);
        if (p.ready() && !strcmp(p.rendererName(), driver)) {
            int dw, dh;
            SDL_GetWindowSize(w, &dw, &dh);
            int pw = dw, ph = dw * 3 / 4;
            if (ph > dh) ph = dh, pw = dh * 4 / 3;
            for (int i = 0; i < 10; ++i) p.present(frames[size_t(i) % frames.size()].data(), 0, 0, pw, ph);
            const double c0 = processMs(), w0 = wallMs(), s0 = otherProcessMs(server);
            for (int i = 0; i < count; ++i)
                p.present(frames[size_t(i) % frames.size()].data(), (dw - pw) / 2, (dh - ph) / 2, pw, ph);
            c.cpu = (processMs() - c0) / count;
            c.wall = (wallMs() - w0) / count;
            c.server = (otherProcessMs(server) - s0) / count;
        }
    }
    SDL_DestroyWindow(w);
    return c;
}

}  // namespace

int main(int argc, char** argv) {
    int count = 120, rounds = 3;
    for (int i = 1; i < argc; ++i) {
        if (!strcmp(argv[i], "--frames") && i + 1 < argc) count = std::max(1, atoi(argv[++i]));
        if (!strcmp(argv[i], "--rounds") && i + 1 < argc) rounds = std::max(1, atoi(argv[++i]));
    }
    pid_t xvfb = -1;
    const char* display = getenv("DISPLAY");
    if (!(display && *display)) {
        std::string name;
        xvfb = bench::startXvfb(&name);
        if (xvfb > 0) setenv("DISPLAY", name.c_str(), 1);
    }
    if (xvfb <= 0 && !(display && *display)) setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        fprintf(stderr, "bench_present: %s\n", SDL_GetError());
        bench::stop(xvfb, SIGTERM);
        return 1;
    }
    std::vector<std::vector<uint32_t>> frames(4, std::vector<uint32_t>(640 * 480));
    for (size_t f = 0; f < frames.size(); ++f)
        for (size_t i = 0; i < frames[f].size(); ++i)
            frames[f][i] = 0xFF000000u | uint32_t(i * 2654435761u + f);
    printf("present on %s:\n", SDL_GetCurrentVideoDriver());
    for (int d = 0; d < SDL_GetNumRenderDrivers(); ++d) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(d, &info) != 0) continue;
        for (bool full : {false, true}) {
            // The machine is shared: the median of a few rounds.
            std::vector<Cost> costs;
            for (int r = 0; r < rounds; ++r) costs.push_back(measure(info.name, full, frames, count, xvfb));
            auto median = [&](double Cost::*field) {
                std::vector<double> v;
                for (const Cost& c : costs) v.push_back(c.*field);
                std::sort(v.begin(), v.end());
                return v[v.size() / 2];
            };
            if (median(&Cost::cpu) < 0) continue;
            printf("  %-10s %-11s %.3f ms processor time (X server %.3f ms), %.3f ms wall per present\n",
                   info.name, full ? "full screen" : "window", median(&Cost::cpu), median(&Cost::server),
                   median(&Cost::wall));
        }
    }
    SDL_Quit();
    bench::stop(xvfb, SIGTERM);
    return 0;
}
