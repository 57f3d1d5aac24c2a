// What a present costs: taking in the 640 x 480 frame and showing it in the window, in a 640 x 480 window
// (no scaling) and full screen on a 1920 x 1080 desktop (scaled to 1440 x 1080 between bars). Ours (the
// way the game chooses here) against the minimal path a plain SDL program would take through the window
// surface (a copy at 1:1, SDL's own bilinear stretch when larger) and the floor of copying the picture's
// bytes once; every renderer SDL offers is shown beside. The frames change every time, as in play.
// Processor time counts every thread of this process, so a software GL driver's own threads are paid for
// too. Runs on a virtual X server when Xvfb is installed (or on the display there is), else on SDL's dummy
// driver.
//
//   bench_present [--frames N] [--rounds R]
#include <SDL.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "bench/child_process.h"
#include "platform/present.h"

namespace {

// Processor time of another process (the X server), in ms; 0 when there is none.
double otherProcessMs(pid_t pid) {
    const double s = pid > 0 ? bench::processSeconds(pid) : -1;
    return s < 0 ? 0 : s * 1000;
}

// Every thread of this process, to the nanosecond: a present at 1:1 costs less than the kernel's tick.
double processMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double wallMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

struct Cost {
    double cpu = -1, wall = -1, server = 0;  // ms per present
};

// One way of showing frames: what it costs per frame, the window already open at its size.
using ShowFrame = void (*)(void* state, const uint32_t* frame);

struct Window {
    SDL_Window* sdl = nullptr;
    int w = 0, h = 0;    // its size
    SDL_Rect picture{};  // where the picture goes, letterboxed
};

Window openWindow(bool full) {
    Window win;
    win.sdl = SDL_CreateWindow("present", 0, 0, 640, 480, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (!win.sdl) return win;
    SDL_GetWindowSize(win.sdl, &win.w, &win.h);
    int pw = win.w, ph = win.w * 3 / 4;
    if (ph > win.h) ph = win.h, pw = win.h * 4 / 3;
    win.picture = {(win.w - pw) / 2, (win.h - ph) / 2, pw, ph};
    return win;
}

Cost timeFrames(const std::vector<std::vector<uint32_t>>& frames, int count, pid_t server,
                const std::function<void(const uint32_t*)>& show) {
    for (int i = 0; i < 10; ++i) show(frames[size_t(i) % frames.size()].data());
    Cost c;
    const double c0 = processMs(), w0 = wallMs(), s0 = otherProcessMs(server);
    for (int i = 0; i < count; ++i) show(frames[size_t(i) % frames.size()].data());
    c.cpu = (processMs() - c0) / count;
    c.wall = (wallMs() - w0) / count;
    c.server = (otherProcessMs(server) - s0) / count;
    return c;
}

// The game's presenter, choosing its way (`driver` empty) or held to one SDL renderer.
Cost measurePresenter(const char* driver, bool full, const std::vector<std::vector<uint32_t>>& frames,
                      int count, pid_t server) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver);
    Window win = openWindow(full);
    if (!win.sdl) return {};
    Cost c;
    {
        plat::Presenter p(win.sdl, 640, 480,
                          *driver ? plat::PresentWay::Renderer : plat::PresentWay::Cheapest);
        p.setPacing(false);
        if (p.ready() && (!*driver || !strcmp(p.rendererName(), driver)))
            c = timeFrames(frames, count, server, [&](const uint32_t* f) {
                p.present(f, win.picture.x, win.picture.y, win.picture.w, win.picture.h);
            });
    }
    SDL_DestroyWindow(win.sdl);
    return c;
}

// What a plain SDL program does: the window's own surface, the frame copied in or stretched by SDL.
Cost measureMinimal(bool full, const std::vector<std::vector<uint32_t>>& frames, int count, pid_t server) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    Window win = openWindow(full);
    if (!win.sdl) return {};
    Cost c;
    SDL_Surface* surface = SDL_GetWindowSurface(win.sdl);
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 640, 480, 32, SDL_PIXELFORMAT_RGB888);
    if (surface && frame) {
        SDL_FillRect(surface, nullptr, 0);
        SDL_UpdateWindowSurface(win.sdl);
        c = timeFrames(frames, count, server, [&](const uint32_t* f) {
            surface = SDL_GetWindowSurface(win.sdl);
            if (win.picture.w == 640 && win.picture.h == 480) {
                for (int y = 0; y < 480; ++y)
                    memcpy(static_cast<uint8_t*>(surface->pixels) +
                               size_t(win.picture.y + y) * surface->pitch + size_t(win.picture.x) * 4,
                           f + size_t(y) * 640, 640 * 4);
            } else {
                memcpy(frame->pixels, f, 640 * 480 * 4);
                SDL_SoftStretchLinear(frame, nullptr, surface, &win.picture);
            }
            SDL_UpdateWindowSurfaceRects(win.sdl, &win.picture, 1);
        });
    }
    if (frame) SDL_FreeSurface(frame);
    SDL_DestroyWindow(win.sdl);
    return c;
}

// The floor: the picture's bytes on screen written once.
Cost measureCopy(bool full, const std::vector<std::vector<uint32_t>>& frames, int count) {
    const size_t pixels = full ? 1440 * 1080 : 640 * 480;
    std::vector<uint32_t> out(pixels);
    return timeFrames(frames, count, -1, [&](const uint32_t* f) {
        for (size_t done = 0; done < pixels; done += 640 * 480)
            memcpy(out.data() + done, f, std::min<size_t>(640 * 480, pixels - done) * 4);
        asm volatile("" : : "r"(out.data()) : "memory");
    });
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
    // The machine is shared: the median of a few rounds, the ways taking turns within each.
    auto median = [](std::vector<Cost> costs, double Cost::*field) {
        std::vector<double> v;
        for (const Cost& c : costs) v.push_back(c.*field);
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    std::vector<std::string> drivers;
    for (int d = 0; d < SDL_GetNumRenderDrivers(); ++d) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(d, &info) == 0) drivers.push_back(info.name);
    }
    for (bool full : {false, true}) {
        const char* where = full ? "full screen" : "window";
        std::vector<Cost> ours, minimal, copy;
        std::vector<std::vector<Cost>> renderers(drivers.size());
        std::string oursName = "?";
        for (int r = 0; r < rounds; ++r) {
            ours.push_back(measurePresenter("", full, frames, count, xvfb));
            minimal.push_back(measureMinimal(full, frames, count, xvfb));
            copy.push_back(measureCopy(full, frames, count));
            for (size_t d = 0; d < drivers.size(); ++d)
                renderers[d].push_back(measurePresenter(drivers[d].c_str(), full, frames, count, xvfb));
        }
        auto line = [&](const char* name, const std::vector<Cost>& costs) {
            if (median(costs, &Cost::cpu) < 0) return;
            printf("  %-12s %-16s %.3f ms processor time (X server %.3f ms), %.3f ms wall per present\n",
                   where, name, median(costs, &Cost::cpu), median(costs, &Cost::server),
                   median(costs, &Cost::wall));
        };
        line("ours", ours);
        line("minimal path", minimal);
        line("copy floor", copy);
        for (size_t d = 0; d < drivers.size(); ++d) line(("renderer " + drivers[d]).c_str(), renderers[d]);
        const double o = median(ours, &Cost::cpu), m = median(minimal, &Cost::cpu),
                     f = median(copy, &Cost::cpu);
        if (o >= 0 && m > 0)
            printf(
                "present, %s: ours %.3f ms, minimal path %.3f ms, copy floor %.3f ms, ratio to the minimal "
                "path "
                "%.2f\n",
                where, o, m, f, o / m);
    }
    SDL_Quit();
    bench::stop(xvfb, SIGTERM);
    return 0;
}
