/*
 * Turns performance counter readings into milliseconds; timerInit must run first, as the scale is
 * zero until then.
 */
#include "base/timer.h"

#include "base/clock.h"

namespace {
float msPerCount = 0;
int64_t startCount = 0;
int64_t lastCount = 0;
}  // namespace

void timerInit() {
    msPerCount = 1000.0f / float(plat::perfFrequency());
    startCount = lastCount = plat::perfCounter();
}

float timerElapsed() {
    return float(plat::perfCounter() - startCount) * msPerCount;
}

float timerDelta() {
    int64_t now = plat::perfCounter();
    float dt = float(now - lastCount) * msPerCount;
    // Reusing the same reading leaves no gap between successive deltas.
    lastCount = now;
    return dt;
}

void sysSleep(uint32_t milliseconds) {
    plat::sleepMs(milliseconds);
}
