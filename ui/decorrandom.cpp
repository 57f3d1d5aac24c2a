/*
 * Steps one shared generator and takes each draw from the upper half of its state.
 */
#include "ui/decorrandom.h"

#include <cstdint>

#include "base/fixed.h"

namespace {
GameRandom decor(0);
}  // namespace

int decorRandomSigned() {
    decor.next();
    return int(int32_t(decor.state) >> 16);
}

int decorRandom() {
    return decorRandomSigned() & 0x7FFF;
}

void decorRandomReset() {
    decor = GameRandom(0);
}
