#include "shell/framelog.h"

#include <cstdio>
#include <cstdlib>

#include "base/clock.h"

namespace {

FILE* logFile = nullptr;

}  // namespace

void frameLogOpen() {
    const char* path = getenv("SPINDREL_FRAME_LOG");
    if (!path || !*path || logFile) return;
    logFile = fopen(path, "w");
    if (!logFile) return;
    setvbuf(logFile, nullptr, _IOLBF, 0);  // whole lines even when the game is killed
    fputs("# wall_ms drawn_ms steps chain_moving\n", logFile);
}

void frameLog(double drawnMs, int steps, bool chainMoving) {
    if (!logFile) return;
    const double wallMs = double(plat::perfCounter()) * 1000.0 / double(plat::perfFrequency());
    fprintf(logFile, "%.3f %.3f %d %d\n", wallMs, drawnMs, steps, chainMoving ? 1 : 0);
}

void frameLogClose() {
    if (logFile) fclose(logFile);
    logFile = nullptr;
}
