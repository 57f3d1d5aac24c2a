#pragma once
// Fixed-point (12 fraction bits) sine and cosine, 1024 steps per full turn.
#include <cstdint>

extern int32_t SinTable[1024];
extern int32_t CosTable[1024];

void trigInit();
