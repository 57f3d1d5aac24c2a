// The real game standing still on its first screen, on the real clock: how much of one core it uses, in a
// window and in full screen. With a virtual X server (Xvfb) installed, or a display already there, the
// game presents to it as to any desktop; otherwise SDL's dummy video driver stands in, with presenting
// forced on so that uploading and scaling are still paid. The X server's own share is shown beside.
//
//   bench_idle [--seconds S] [--game DIR]
#include <unistd.h>

#include <algorithm>
#include <chrono>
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

double nowS() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

struct Share {
    double game = -1, server = 0;  // % of one core
};

// The game on its first screen for `seconds` after it has settled; the X server's share when there is one.
Share measure(const std::string& folder, const std::vector<std::string>& env, pid_t server, double seconds) {
    Share s;
    pid_t game = spawn({folder + "/game"}, env);
    if (game < 0) return s;
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));  // start-up and the first frames
    const double g0 = processSeconds(game), x0 = server > 0 ? processSeconds(server) : 0, t0 = nowS();
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    const double g1 = processSeconds(game), x1 = server > 0 ? processSeconds(server) : 0, t1 = nowS();
    stop(game);
    if (g0 < 0 || g1 < 0) return s;  // it did not survive: no figure
    s.game = 100 * (g1 - g0) / (t1 - t0);
    s.server = 100 * (x1 - x0) / (t1 - t0);
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 3;
    std::string folder = SPINDREL_PACK_DIR;
    for (int i = 1; i < argc; ++i) {
        if (!strcmp(argv[i], "--seconds") && i + 1 < argc) seconds = std::max(0.5, atof(argv[++i]));
        if (!strcmp(argv[i], "--game") && i + 1 < argc) folder = argv[++i];
    }
    // The game's full-screen switch lives in the per-user settings: a folder of our own keeps the
    // player's untouched.
    folder = std::filesystem::absolute(folder).string();
    char settings[] = "/tmp/spindrel-idle-XXXXXX";
    if (!mkdtemp(settings) || chdir(settings) != 0) return 1;  // the game's files in the working folder too
    setenv("XDG_CONFIG_HOME", settings, 1);
    auto setFullScreen = [](bool on) {
        plat::RegistryKey* key = plat::regCreateKey("Software\\Tivenor\\Coralune");
        if (key) plat::regSetDword(key, "FullScreen", on ? 1 : 0);
        plat::regCloseKey(key);
    };

    struct Display {
        std::string name;
        std::vector<std::string> env;
        pid_t server;
    };
    std::vector<Display> displays;
    displays.push_back(
        {"dummy video, presenting forced", {"SDL_VIDEODRIVER=dummy", "SPINDREL_PRESENT=1"}, -1});
    pid_t xvfb = -1;
    const char* display = getenv("DISPLAY");
    if (display && *display) {
        displays.push_back({std::string("X display ") + display, {"SDL_VIDEODRIVER=x11"}, -1});
    } else {
        std::string name;
        xvfb = bench::startXvfb(&name);
        if (xvfb > 0)
            displays.push_back({"Xvfb 1920x1080", {"SDL_VIDEODRIVER=x11", "DISPLAY=" + name}, xvfb});
    }
    double worst = 0;
    bool any = false;
    for (const Display& d : displays) {
        for (bool full : {false, true}) {
            setFullScreen(full);
            std::vector<std::string> env = d.env;
            env.push_back("SDL_AUDIODRIVER=dummy");
            const Share s = measure(folder, env, d.server, seconds);
            if (s.game < 0) {
                printf("idle, %s, %s: the game did not run\n", d.name.c_str(),
                       full ? "full screen" : "window");
                continue;
            }
            printf("idle, %s, %s: %.1f %% of one core", d.name.c_str(), full ? "full screen" : "window",
                   s.game);
            if (d.server > 0) printf(" (and the X server %.1f %%)", s.server);
            printf("\n");
            worst = std::max(worst, s.game);
            any = true;
        }
    }
    stop(xvfb, SIGTERM);
    std::filesystem::remove_all(settings);
    if (!any) return 1;
    printf("idle: %.1f %% of one core (the most of the above), ratio to the 5 %% budget %.3f\n", worst,
           worst / 5.0);
    return 0;
}
