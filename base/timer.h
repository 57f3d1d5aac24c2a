#pragma once
// Millisecond clock over the performance counter.
#include <cstdint>

void timerInit();
float timerElapsed();
float timerDelta();
void sysSleep(uint32_t milliseconds);
