#pragma once
// Fixed12: signed 32-bit numbers with 12 fraction bits.
#include <cstdint>

using Fixed12 = int32_t;

constexpr Fixed12 kFxOne = 4096;

constexpr Fixed12 fxFromInt(int v) {
    return Fixed12(v * 4096);
}
constexpr Fixed12 fxMul(Fixed12 a, Fixed12 b) {
    return (a >> 6) * (b >> 6);
}
constexpr int fxToPixel(Fixed12 v) {
    return (v + 2048) >> 12;
}
constexpr float fxToFloat(Fixed12 v) {
    return v / 4096.0f;
}
constexpr double fxToDouble(Fixed12 v) {
    return v / 4096.0;
}

// The shared linear congruential generator: state * 214013 + 2531011, draw (state >> 16) & 0x7FFF.
struct GameRandom {
    uint32_t state;
    explicit constexpr GameRandom(uint32_t seed = 125423) : state(seed) {}
    int next() {
        state = state * 214013u + 2531011u;
        return int((state >> 16) & 0x7FFF);
    }
};
