#pragma once
// A timed phase of the game clock: active while start <= t <= start + duration.
#include <cstdint>

constexpr int32_t kWindowInactive = 0x40000000;

struct TimerWindow {
    int32_t start = kWindowInactive;
    int32_t duration = 0;

    void set(int32_t t, int32_t length) {
        start = t;
        duration = length;
    }
    void clear() {
        start = kWindowInactive;
        duration = 0;
    }
    bool active(int32_t t) const { return start <= t && t <= start + duration; }
    bool begun(int32_t t) const { return t >= start; }
    bool ended(int32_t t) const { return start != kWindowInactive && t > start + duration; }
};
