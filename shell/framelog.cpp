/*
 * Keeps one log stream whose pointer is also the on switch: while it is null, writing a frame
 * returns at once, and closing makes it null again.
 */
#include "shell/framelog.h"

#include <cstdio>
#include <cstdlib>

namespace {

FILE* logFile = nullptr;

}  // namespace

void frameLogOpen() {
    const char* path = getenv("SPINDREL_FRAME_LOG");
    // A log already open is kept, as reopening with "w" would empty it.
    if (!path || !*path || logFile) return;
    logFile = fopen(path, "w");
    if (!logFile) return;
    setvbuf(logFile, nullptr, _IOLBF, 0);  // whole lines even when the game is killed
    fputs("# began_ms drawn_ms steps chain_moving shown_ms pointer_x pointer_y\n", logFile);
}

void frameLog(double beganMs, double drawnMs, int steps, bool chainMoving, double shownMs, int pointerX,
              int pointerY) {
    if (!logFile) return;
    fprintf(logFile, "%.3f %.3f %d %d %.3f %d %d\n", beganMs, drawnMs, steps, chainMoving ? 1 : 0, shownMs,
            pointerX, pointerY);
}

void frameLogClose() {
    if (logFile) fclose(logFile);
    logFile = nullptr;
}
