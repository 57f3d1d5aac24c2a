// The game scene drawn as the game draws it: a shipped level with three tracks, filled to 200 and more
// pearls with bonus pearls glowing, the HUD and a message on screen. Prints the median time per frame (the
// best of several rounds) and its ratio to a 60 Hz frame; the budget is 2 ms.
//
//   bench_scene [--frames N] [--rounds R] [--shot file.png] [--one-thread]
//
// --one-thread leaves out the two-band timing, so that an instruction counter (callgrind) sees every
// frame's whole work on the one thread it follows.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "base/trig.h"
#include "bench/benchfiles.h"
#include "gfx/font.h"
#include "gfx/renderer.h"
#include "gfx/spritelib.h"
#include "platform/device.h"
#include "platform/msgbox.h"
#include "rules/profile.h"
#include "scene/gamescene.h"
#include "sound/sound.h"
#include "sound/soundlib.h"
#include "ui/screenstack.h"
#include "ui/widgetfactory.h"

namespace {

double wallMs() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

double threadMs() {
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

template <typename F>
double medianMs(int frames, double (*clock)(), F&& body) {
    std::vector<double> times;
    for (int i = 0; i < frames; ++i) {
        const double t0 = clock();
        body();
        times.push_back(clock() - t0);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Three tracks snaking over the screen, four rows each, so 200 and more pearls fit on screen at once. The
// background and everything else come from the game folder.
std::string makeLevel() {
    const std::string root = makeScratchFolder("bench_scene");
    if (root.empty()) return "";
    writeText(root + "data/endless.ini",
              "[0]\nlevel=g\nxmul=1\nymul=1\nnElem=240\nBubbleStart=5\nBubbleFinish=5\n"
              "VelocityStartMin=31\nVelocityStartMax=31\nvMinStart=0.3\nvMaxStart=0.3\n");
    std::string levels = "[g]\nxgun=320\nygun=250\nback=data/back/g14.jpg\ntrack0=t0\ntrack1=t1\ntrack2=t2\n";
    for (int k = 0; k < 3; ++k) {
        levels += "[t" + std::to_string(k) + "]\ntrack=data/t" + std::to_string(k) +
                  ".trk\nxsFinish=1\nysFinish=1\nxFinish=560\nyFinish=" + std::to_string(40 + 140 * k) + "\n";
        std::string points;
        int count = 0;
        for (int row = 0; row < 4; ++row) {
            const int y = 60 + (4 * k + row) * 34;
            for (int i = 0; i <= 140; ++i, ++count) {
                const int x = row % 2 == 0 ? 40 + 4 * i : 600 - 4 * i;
                points += std::to_string(x) + " " + std::to_string(480 - y) + "\n";  // files count y upwards
            }
            for (int j = 1; j < 8 && row < 3; ++j, ++count)
                points +=
                    std::to_string(row % 2 == 0 ? 600 : 40) + " " + std::to_string(480 - y - j * 4) + "\n";
        }
        writeText(root + "data/t" + std::to_string(k) + ".trk", std::to_string(count) + " 4\n" + points);
    }
    writeText(root + "data/levels.ini", levels);
    return root;
}

int livePearls(const GameRules& r) {
    int n = 0;
    for (const Pearl& p : r.pearls) n += p.state() == PEARL_CHAIN;
    return n;
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 200, rounds = 5;
    const char* shot = nullptr;
    bool oneThreadOnly = false;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) frames = std::max(1, std::atoi(argv[++i]));
        if (!std::strcmp(argv[i], "--rounds") && i + 1 < argc) rounds = std::max(1, std::atoi(argv[++i]));
        if (!std::strcmp(argv[i], "--shot") && i + 1 < argc) shot = argv[++i];
        if (!std::strcmp(argv[i], "--one-thread")) oneThreadOnly = true;
    }
    if (chdir(SPINDREL_PACK_DIR) != 0) {
        std::printf("scene: cannot enter the game folder %s\n", SPINDREL_PACK_DIR);
        return 1;
    }
    plat::setMessageBoxHook([](const char* text, const char* caption) {
        std::fprintf(stderr, "bench_scene: [%s] %s\n", caption, text);
    });
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    trigInit();
    grInit(640, 480, 16, 0, nullptr);
    // The same scene is drawn over and over: each time in full, not left standing as a still screen is.
    plat::deviceSetRedrawRepeats(true);
    sndInit(nullptr);
    sndLoadLib("data/snd/snd2.ini");
    grLoadSpriteLib("data/bubbles/bubbles.ini");
    Font* menuFont = grLoadFont("data/fontmenu.tga", "data/_fontmenu.tga");
    widgetSetMenuFont(menuFont);
    Desktop = new Wnd;

    const std::string root = makeLevel();
    profileReset();
    profile.mode = MODE_ENDLESS;
    profile.levelReached[MODE_ENDLESS] = 0;
    auto* scene = new GameScene(0, root.c_str());
    showOnly(scene);
    GameRules& r = scene->rules;
    for (int i = 0; i < 2000 && livePearls(r) < 210 && !r.lost(); ++i) scene->update(25);
    // Every fifth pearl carries a bonus, shown with its glow.
    int k = 0;
    for (Pearl& p : r.pearls)
        if (p.state() == PEARL_CHAIN && ++k % 5 == 0) {
            p.setKind(1 + k / 5 % 11);
            p.time = r.time - 5000;
        }
    // A busy moment: pops and impacts all over the chains fill the particle table.
    int n = 0;
    for (const Pearl& p : r.pearls)
        if (p.state() == PEARL_CHAIN && ++n % 3 == 0)
            scene->effect(n % 2 ? GameEffect::Pop : GameEffect::Impact, p.point);
    const uint16_t text[] = {'B', 'e', 's', 't', ' ', 's', 'h', 'o', 't', '!', 0};
    scene->showText(text);
    scene->update(25);
    const int live = livePearls(r);
    if (r.lost() || live < 200) {
        std::printf("scene: only %d pearls (%d spawned) at %d ms, lost %d\n", live, r.pearlsOnTracks, r.time,
                    int(r.lost()));
        sndDone();
        return 1;
    }
    auto frame = [&] {
        grBeginFrame();
        Desktop->draw();
        grFlip();
        int w, h;
        grReadFrame(&w, &h);
    };
    frame();
    if (shot) grSaveScreenshot(shot);
    double oneCpu = 1e30, oneWall = 1e30, twoWall = 1e30;
    for (int round = 0; round < rounds; ++round) {
        plat::deviceSetRenderThreads(1);
        oneCpu = std::min(oneCpu, medianMs(frames, threadMs, frame));
        oneWall = std::min(oneWall, medianMs(frames, wallMs, frame));
        if (oneThreadOnly) continue;
        plat::deviceSetRenderThreads(2);
        twoWall = std::min(twoWall, medianMs(frames, wallMs, frame));
    }
    std::printf(
        "scene: %d pearls on %d tracks, %d particles; one thread %.3f ms (processor time; %.3f ms wall)",
        live, r.trackCount, scene->effects.general.liveCount(), oneCpu, oneWall);
    if (oneThreadOnly)
        std::printf("\n");
    else
        std::printf(", two bands %.3f ms wall\n", twoWall);
    const double best = std::min(oneWall, twoWall);
    std::printf("scene: %.3f ms per frame, ratio to 16.7 ms %.3f\n", best, best / 16.7);
    showOnly(nullptr);
    std::system(("rm -rf " + root).c_str());
    delete Desktop;
    Desktop = nullptr;
    grFreeFont(menuFont);
    sndUnloadLib("data/snd/snd2.ini");
    sndDone();
    grDone();
    return 0;
}
