#include "base/trig.h"

#include <cmath>
#include <cstring>

int32_t SinTable[1024];
int32_t CosTable[1024];

void trigInit() {
    // The step is the single-precision constant 0x3B490FD0, a hair under pi/1024, so quarter turns land
    // on +-4095 rather than 4096; the game's tuning relies on those exact values.
    const uint32_t bits = 0x3B490FD0u;
    float stepF;
    std::memcpy(&stepF, &bits, sizeof stepF);
    const double step = stepF;
    for (int k = 0; k < 1024; ++k) {
        double a = 2.0 * k * step;
        SinTable[k] = int32_t(std::sin(a) * 4096.0);
        CosTable[k] = int32_t(std::cos(a) * 4096.0);
    }
}
