/*
 * Serves time and sleep from the system's monotonic clock or, while a shared flag is on, from a
 * microsecond counter that only sleeps and explicit advances move; local time stays real either
 * way.
 */
#include "base/clock.h"

#include <time.h>

#include <atomic>

namespace plat {

namespace {
constexpr int64_t kVirtualFrequency = 1000000;  // virtual counts are microseconds
std::atomic<bool> virtualOn{false};
std::atomic<int64_t> virtualMicros{0};

int64_t monotonicNanos() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return int64_t(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}
}  // namespace

int64_t perfCounter() {
    return virtualOn ? virtualMicros.load() : monotonicNanos();
}

// Changes with the clock in use, so a value kept across a switch would scale counts wrongly.
int64_t perfFrequency() {
    return virtualOn ? kVirtualFrequency : 1000000000;
}

// Wraps to 0 after about 49.7 days of milliseconds.
uint32_t tickCount() {
    return virtualOn ? uint32_t(virtualMicros.load() / 1000) : uint32_t(monotonicNanos() / 1000000);
}

void sleepMs(uint32_t ms) {
    if (virtualOn) {
        clockAdvance(ms);
        return;
    }
    timespec ts{time_t(ms / 1000), long(ms % 1000) * 1000000L};
    // A signal cuts the sleep short and leaves the remainder in ts, which the next pass sleeps.
    while (nanosleep(&ts, &ts) != 0) {}
}

void sleepUs(uint32_t us) {
    if (virtualOn) {
        virtualMicros += us;
        return;
    }
    timespec ts{time_t(us / 1000000), long(us % 1000000) * 1000L};
    while (nanosleep(&ts, &ts) != 0) {}
}

LocalTime localTime() {
    timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    tm t;
    localtime_r(&ts.tv_sec, &t);
    return LocalTime{t.tm_year + 1900,         t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec,
                     int(ts.tv_nsec / 1000000)};
}

void clockUseVirtual(bool on) {
    virtualOn = on;
    virtualMicros = 0;
}

bool clockIsVirtual() {
    return virtualOn;
}

void clockAdvance(double ms) {
    // Adding half rounds to the nearest microsecond: 16.6667 ms adds 16667.
    virtualMicros += int64_t(ms * 1000.0 + 0.5);
}

}  // namespace plat
