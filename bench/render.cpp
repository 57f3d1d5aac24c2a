// A busy game frame drawn by our device and, in the same run, by SDL's own software renderer drawing the
// same textured, coloured triangles into a 640 x 480 surface. Prints the median time per frame of each
// (the best of several rounds, N frames each for ours, N / 4 for SDL's).
//
//   bench_render [--frames N] [--rounds R] [--shot file.png]
#include <SDL.h>
#include <sched.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include "base/files.h"
#include "gfx/draw.h"
#include "gfx/renderer.h"
#include "gfx/sprite.h"
#include "platform/device.h"
#include "platform/msgbox.h"

namespace {

struct Picture {
    const char* file;
    int w, h;
    std::vector<uint32_t> argb;
};

uint32_t argb(int a, int r, int g, int b) {
    auto c = [](int v) { return uint32_t(std::clamp(v, 0, 255)); };
    return c(a) << 24 | c(r) << 16 | c(g) << 8 | c(b);
}

Picture background() {
    Picture p{"bench_back.tga", 640, 480, {}};
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            double wave = std::sin(x * 0.03 + std::sin(y * 0.02) * 2) * 0.5 + 0.5;
            p.argb.push_back(argb(255, 10 + int(30 * wave), 40 + y / 6, 90 + int(80 * wave) - y / 8));
        }
    return p;
}

Picture caustic() {
    Picture p{"bench_caustic.tga", 160, 160, {}};
    for (int y = 0; y < 160; ++y)
        for (int x = 0; x < 160; ++x) {
            double v =
                std::sin(x * 0.15 + std::sin(y * 0.11) * 3) * std::sin(y * 0.13 + std::cos(x * 0.07) * 2);
            int l = int(std::max(0.0, v) * 60);
            p.argb.push_back(argb(255, l / 2, l, l));
        }
    return p;
}

Picture disc(const char* file, int size, bool shadow) {
    Picture p{file, size, size, {}};
    const double r = size / 2.0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            double dx = x + 0.5 - r, dy = y + 0.5 - r, d = std::sqrt(dx * dx + dy * dy);
            double a = std::clamp(r - d, 0.0, 1.0);
            if (shadow)
                p.argb.push_back(argb(int(a * 110 * (1 - d / r)), 0, 0, 20));
            else
                p.argb.push_back(argb(int(a * 255), 230 - int(100 * d / r), 60 + x * 4, 40 + y * 3));
        }
    return p;
}

Picture hud() {
    Picture p{"bench_hud.tga", 48, 24, {}};
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 48; ++x) p.argb.push_back(argb(y < 2 || y > 21 ? 255 : 180, 200, 180, 60 + x));
    return p;
}

// Pictures without transparency are written without alpha, so they land on the opaque page and the
// sprites drawn rotated or stretched have transparent neighbours to filter into.
void writeTga(const Picture& p, bool withAlpha) {
    const size_t bytes = withAlpha ? 4 : 3;
    std::vector<uint8_t> f(18 + p.argb.size() * bytes);
    f[2] = 2;
    f[12] = uint8_t(p.w), f[13] = uint8_t(p.w >> 8), f[14] = uint8_t(p.h), f[15] = uint8_t(p.h >> 8);
    f[16] = uint8_t(bytes * 8);
    f[17] = withAlpha ? 0x28 : 0x20;
    for (size_t i = 0; i < p.argb.size(); ++i) {
        uint32_t c = p.argb[i];
        uint8_t* d = &f[18 + i * bytes];
        d[0] = uint8_t(c), d[1] = uint8_t(c >> 8), d[2] = uint8_t(c >> 16);
        if (withAlpha) d[3] = uint8_t(c >> 24);
    }
    fileSave(p.file, f.data(), int32_t(f.size()));
}

// One quad of the scene: which picture, how it blends, its corners on screen (top-left, top-right,
// bottom-right, bottom-left) and in the picture, and its colour.
struct Quad {
    int picture;
    ModeWord mode;
    float x[4], y[4], u[4], v[4];
    uint32_t colour;
};

enum { kBack, kCaustic, kPearl, kShadow, kParticle, kHud, kPictures };

void axisQuad(std::vector<Quad>& out, int pic, ModeWord mode, float x, float y, float w, float h, float sw,
              float sh, uint32_t colour) {
    out.push_back(
        Quad{pic, mode, {x, x + w, x + w, x}, {y, y, y + h, y + h}, {0, sw, sw, 0}, {0, 0, sh, sh}, colour});
}

std::vector<Quad> busyScene(int frame) {
    std::vector<Quad> q;
    uint32_t seed = 125423;
    auto rnd = [&seed]() {
        seed = seed * 214013u + 2531011u;
        return int((seed >> 16) & 0x7FFF);
    };
    axisQuad(q, kBack, kModeOpaque, 0, 0, 640, 480, 640, 480, 0xFFFFFFFFu);
    for (int i = 0; i < 12; ++i)
        axisQuad(q, kCaustic, kModeAdd, float((i % 4) * 160), float((i / 4) * 160), 160, 160, 160, 160,
                 0xFFFFFFFFu);
    for (int i = 0; i < 250; ++i) {
        float cx = float(20 + rnd() % 600), cy = float(20 + rnd() % 440);
        axisQuad(q, kShadow, kModeTextureAlpha, cx - 12, cy - 12, 32, 32, 32, 32, 0xFFFFFFFFu);
        double a = (rnd() % 1024) * (2 * M_PI / 1024) + frame * 0.01;
        Quad p{kPearl, kModeTextureAlpha, {}, {}, {0, 32, 32, 0}, {0, 0, 32, 32}, 0xFFFFFFFFu};
        const double r = 16 * std::sqrt(2.0);
        for (int k = 0; k < 4; ++k) {
            double ang = a + M_PI * (1.25 + 0.5 * k);
            p.x[k] = float(cx + r * std::cos(ang));
            p.y[k] = float(cy + r * std::sin(ang));
        }
        q.push_back(p);
    }
    for (int i = 0; i < 500; ++i) {
        float s = float(8 + rnd() % 9);
        axisQuad(q, kParticle, kModeAddTinted, float(rnd() % 630), float(rnd() % 470), s, s, 16, 16,
                 argb(200, 120 + rnd() % 136, 200, 255));
    }
    for (int i = 0; i < 30; ++i)
        axisQuad(q, kHud, kModeTextureAlpha, float(10 + (i % 10) * 62),
                 float(i < 20 ? 4 + (i / 10) * 28 : 450), 48, 24, 48, 24, 0xFFFFFFFFu);
    return q;
}

void drawOurs(const std::vector<Quad>& scene, Sprite* const* sprites) {
    grBeginFrame();
    for (const Quad& q : scene) {
        Sprite* s = sprites[q.picture];
        const bool axis = q.x[0] == q.x[3] && q.y[0] == q.y[1];
        if (!axis) {
            grDrawSpriteQuad(q.mode, q.x[0], q.y[0], q.x[1], q.y[1], q.x[2], q.y[2], q.x[3], q.y[3], s,
                             q.u[0], q.v[0], q.u[1], q.v[1], q.u[2], q.v[2], q.u[3], q.v[3], q.colour,
                             q.colour, q.colour, q.colour, 0, 0, 0, 0, 0);
            continue;
        }
        const int w = int(q.x[1] - q.x[0]), h = int(q.y[3] - q.y[0]), sw = int(q.u[1]), sh = int(q.v[2]);
        if (w == sw && h == sh)
            grDrawSpritePartFx(q.mode, int(q.x[0]), int(q.y[0]), w, h, s, 0, 0, q.colour, 0);
        else
            grDrawSpriteStretchFx(q.mode, int(q.x[0]), int(q.y[0]), w, h, s, 0, 0, sw, sh, q.colour, 0);
    }
    grFlip();
    int w, h;
    grReadFrame(&w, &h);
}

// SDL's software renderer: the same triangles, one geometry call per run of quads sharing picture and blend.
struct SdlPeer {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* textures[kPictures] = {};
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;

    bool init(const std::vector<Picture>& pics) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 640, 480, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        if (!renderer) return false;
        for (int i = 0; i < kPictures; ++i) {
            SDL_Surface* s =
                SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(pics[i].argb.data()), pics[i].w,
                                                   pics[i].h, 32, pics[i].w * 4, SDL_PIXELFORMAT_ARGB8888);
            textures[i] = SDL_CreateTextureFromSurface(renderer, s);
            SDL_FreeSurface(s);
            if (!textures[i]) return false;
            SDL_SetTextureScaleMode(textures[i], SDL_ScaleModeLinear);
        }
        vertices.reserve(4096 * 4);
        indices.reserve(4096 * 6);
        return true;
    }

    void flush(int pic, ModeWord mode) {
        if (vertices.empty()) return;
        SDL_SetTextureBlendMode(textures[pic],
                                (mode >> 24) == 0x1F
                                    ? SDL_BLENDMODE_ADD
                                    : ((mode & 255) == 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND));
        SDL_RenderGeometry(renderer, textures[pic], vertices.data(), int(vertices.size()), indices.data(),
                           int(indices.size()));
        vertices.clear();
        indices.clear();
    }

    void draw(const std::vector<Quad>& scene, const std::vector<Picture>& pics) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        int pic = -1;
        ModeWord mode = 0;
        for (const Quad& q : scene) {
            if (q.picture != pic || q.mode != mode) {
                flush(pic, mode);
                pic = q.picture;
                mode = q.mode;
            }
            const int base = int(vertices.size());
            SDL_Color c{uint8_t(q.colour >> 16), uint8_t(q.colour >> 8), uint8_t(q.colour),
                        uint8_t(q.colour >> 24)};
            for (int k = 0; k < 4; ++k)
                vertices.push_back(
                    SDL_Vertex{{q.x[k], q.y[k]}, c, {q.u[k] / pics[pic].w, q.v[k] / pics[pic].h}});
            for (int i : {0, 1, 3, 1, 2, 3}) indices.push_back(base + i);
        }
        flush(pic, mode);
        SDL_RenderFlush(renderer);
    }

    ~SdlPeer() {
        for (SDL_Texture* t : textures)
            if (t) SDL_DestroyTexture(t);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
};

double threadMs() {
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

double processMs() {
    timespec ts;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

double wallMs() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// Median of `frames` runs of body, timed by `clock`.
template <typename F>
double medianMs(int frames, double (*clock)(), F&& body) {
    std::vector<double> times;
    for (int i = 0; i < frames; ++i) {
        double t0 = clock();
        body(i);
        times.push_back(clock() - t0);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// What two threads get on this machine at the moment: the same arithmetic on one thread, then on each of
// two at once on different processors, by the wall clock (best of a few). 1.0 is two free cores; 2.0 is one
// core's worth, when other work (or a host sharing its cores) takes the rest, and no split of the frame can
// pay then.
volatile uint32_t twoThreadSink;  // keeps the arithmetic from being optimised away

double twoThreadCost() {
    auto work = [] {
        uint32_t x = 1, y = 2, z = 3;
        for (int i = 0; i < 4000000; ++i) {
            x = x * 1664525u + 1013904223u;
            y ^= y << 13, y ^= y >> 17, y ^= y << 5;
            z += (x >> 3) ^ y;
        }
        twoThreadSink = x + y + z;
    };
    double one = 1e30, two = 1e30;
    for (int r = 0; r < 5; ++r) {
        double t0 = wallMs();
        work();
        one = std::min(one, wallMs() - t0);
        t0 = wallMs();
        // Kept off this thread's processor, as the device keeps its worker.
        const int here = sched_getcpu();
        std::thread other([&] {
            cpu_set_t set;
            if (here >= 0 && sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 1) {
                CPU_CLR(here, &set);
                sched_setaffinity(0, sizeof set, &set);
            }
            work();
        });
        work();
        other.join();
        two = std::min(two, wallMs() - t0);
    }
    return two / one;
}

// The one-thread frame on each of the first two processors this process may use, the drawing thread kept
// on it (median wall time). On a virtual machine they need not be equally fast: the host's other work
// shares them, unevenly and changing by the minute.
struct ProcessorFrame {
    int cpu;
    double ms;
};

template <typename F>
std::vector<ProcessorFrame> frameOnEachProcessor(int frames, F&& draw) {
    std::vector<ProcessorFrame> out;
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return out;
    for (int cpu = 0; cpu < CPU_SETSIZE && out.size() < 2; ++cpu) {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(cpu, &one);
        if (!CPU_ISSET(cpu, &allowed) || sched_setaffinity(0, sizeof one, &one) != 0) continue;
        plat::deviceSetRenderThreads(1);
        out.push_back({cpu, medianMs(frames, wallMs, draw)});
    }
    sched_setaffinity(0, sizeof allowed, &allowed);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 200, rounds = 5;
    const char* shot = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (!strcmp(argv[i], "--frames") && i + 1 < argc) frames = std::max(1, atoi(argv[++i]));
        if (!strcmp(argv[i], "--shot") && i + 1 < argc) shot = argv[++i];
        if (!strcmp(argv[i], "--rounds") && i + 1 < argc) rounds = std::max(1, atoi(argv[++i]));
    }
    plat::setMessageBoxHook([](const char* text, const char* caption) {
        fprintf(stderr, "bench_render: [%s] %s\n", caption, text);
    });
    std::vector<Picture> pics = {background(),
                                 caustic(),
                                 disc("bench_pearl.tga", 32, false),
                                 disc("bench_shadow.tga", 32, true),
                                 disc("bench_particle.tga", 16, false),
                                 hud()};
    for (int i = 0; i < kPictures; ++i) writeTga(pics[size_t(i)], i != kBack && i != kCaustic);

    grInit(640, 480, 16, 0, nullptr);
    Sprite* sprites[kPictures];
    for (int i = 0; i < kPictures; ++i) sprites[i] = grLoadSprite(pics[i].file, nullptr, 0);
    for (const Picture& p : pics) remove(p.file);

    // Scenes are built before timing so both sides time drawing only.
    std::vector<std::vector<Quad>> scenes;
    for (int i = 0; i < 16; ++i) scenes.push_back(busyScene(i));
    drawOurs(scenes[0], sprites);
    if (shot) grSaveScreenshot(shot);
    auto ours = [&](int i) { drawOurs(scenes[size_t(i) % scenes.size()], sprites); };
    SdlPeer peer;
    const bool peerReady = peer.init(pics);
    if (!peerReady) fprintf(stderr, "bench_render: SDL software renderer unavailable: %s\n", SDL_GetError());
    auto sdl = [&](int i) { peer.draw(scenes[size_t(i) % scenes.size()], pics); };
    if (peerReady) sdl(0);
    // The machine is shared, so the contenders take turns over several rounds and each keeps its best
    // median: a burst of someone else's work then lands on one round, not on one contender.
    double oursOneCore = 1e30, oursOneWall = 1e30, oursTwoWall = 1e30, oursTwoCpu = 1e30, sdlCpu = 0,
           sdlWall = 0;
    // Per round, the median one-thread and two-band frame of the runs taking turns.
    struct Round {
        double one, two;
    };
    std::vector<Round> paired;
    std::string speeds;  // per round: each processor's one-thread frame, and what they allow two bands
    int cpus[2] = {0, 1};
    const int sdlFrames = std::max(1, frames / 4);  // each of its frames takes ten times ours
    for (int r = 0; r < rounds; ++r) {
        // One core: processor time of this thread, which other work on the machine does not inflate.
        plat::deviceSetRenderThreads(1);
        oursOneCore = std::min(oursOneCore, medianMs(frames, threadMs, ours));
        // As the game runs: the frame in two bands on two threads, by the wall clock. One-thread and
        // two-band frames take turns in short runs, so the load of the moment weighs on both alike, and
        // each pair of runs gives a ratio. Runs rather than single frames: the game keeps to one way of
        // drawing, and each thread then finds its own rows in its cache; the first frames after a switch,
        // which move them over, are not counted.
        const std::vector<ProcessorFrame> each = frameOnEachProcessor(std::max(1, frames / 4), ours);
        auto median = [](std::vector<double>& v) {
            std::sort(v.begin(), v.end());
            return v[v.size() / 2];
        };
        constexpr int kRun = 10, kSettle = 2;
        std::vector<double> one, two, runOne, runTwo;
        int onFirst = 0;  // one-thread frames drawn on the first of `each`
        for (int i = 0; i < frames; i += kRun) {
            for (int threads = 1; threads <= 2; ++threads) {
                std::vector<double>& run = threads == 1 ? runOne : runTwo;
                run.clear();
                plat::deviceSetRenderThreads(threads);
                for (int k = 0; k < kRun; ++k) {
                    const double t0 = wallMs();
                    ours(i + k);
                    if (k < kSettle) continue;
                    run.push_back(wallMs() - t0);
                    if (threads == 1) onFirst += !each.empty() && sched_getcpu() == each[0].cpu;
                }
            }
            one.insert(one.end(), runOne.begin(), runOne.end());
            two.insert(two.end(), runTwo.begin(), runTwo.end());
        }
        paired.push_back({median(one), median(two)});
        oursOneWall = std::min(oursOneWall, paired.back().one);
        oursTwoWall = std::min(oursTwoWall, paired.back().two);
        const double measured = paired.back().two / paired.back().one;
        if (each.size() == 2) {
            // Both processors drawing at their own pace finish the frame in 1 / (rate 0 + rate 1); the
            // one-thread frames ran at the rate of the processor they were mostly on.
            const ProcessorFrame& home = onFirst * 2 >= int(one.size()) ? each[0] : each[1];
            const double best = (1 / home.ms) / (1 / each[0].ms + 1 / each[1].ms);
            char line[160];
            snprintf(line, sizeof line, "%s%.2f/%.2f ms, on %d: %.2f (%.3f)", r ? "; " : "", each[0].ms,
                     each[1].ms, home.cpu, best, measured);
            speeds += line;
            cpus[0] = each[0].cpu, cpus[1] = each[1].cpu;
        }
        // Both threads' processor time: what splitting the frame costs over drawing it once.
        oursTwoCpu = std::min(oursTwoCpu, medianMs(frames, processMs, ours));
        if (!peerReady) continue;
        const double cpu = medianMs(sdlFrames, threadMs, sdl), wall = medianMs(sdlFrames, wallMs, sdl);
        sdlCpu = r == 0 ? cpu : std::min(sdlCpu, cpu);
        sdlWall = r == 0 ? wall : std::min(sdlWall, wall);
    }
    printf("render, one thread: ours %.3f ms (processor time; %.3f ms wall), sdl %.3f ms (%.3f ms wall)\n",
           oursOneCore, oursOneWall, sdlCpu, sdlWall);
    const double best = std::min(oursOneWall, oursTwoWall);
    for (Sprite* s : sprites) grFreeSprite(s);
    grDone();
    printf("render: ours %.3f ms, sdl %.3f ms, ratio %.3f\n", best, sdlWall,
           sdlWall > 0 ? best / sdlWall : 0.0);
    printf(
        "render, two threads on this machine: the same work on each of two takes %.2f x one thread's time "
        "(1.00: two free cores, 2.00: one)\n",
        twoThreadCost());
    if (!speeds.empty())
        printf(
            "render, processors by round: the one-thread frame on processor %d/%d; on N (where the "
            "one-thread "
            "frames ran): the best two-band ratio those speeds allow (and the ratio measured): %s\n",
            cpus[0], cpus[1], speeds.c_str());
    // The round in the middle by its ratio: both figures from the same minutes, and neither the round the
    // host favoured most nor the one it hindered most. On a machine whose other core is busy the device
    // draws with one thread (it notices the worker being kept waiting), and the ratio comes out near 1:
    // the figure means something when a core is free.
    std::vector<Round> byRatio = paired;
    std::sort(byRatio.begin(), byRatio.end(),
              [](const Round& a, const Round& b) { return a.two / a.one < b.two / b.one; });
    const Round& mid = byRatio[byRatio.size() / 2];
    std::string all;
    for (const Round& p : paired) {
        char one[16];
        snprintf(one, sizeof one, "%s%.3f", all.empty() ? "" : " ", p.two / p.one);
        all += one;
    }
    printf(
        "render, two bands: ours %.3f ms wall (%.3f ms processor time, both threads), one thread %.3f ms "
        "wall, ratio to one thread %.3f (the middle round of %s)\n",
        mid.two, oursTwoCpu, mid.one, mid.two / mid.one, all.c_str());
    return 0;
}
