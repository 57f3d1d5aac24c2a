#pragma once
// Performance counter, sleep and local time. A virtual clock can replace real time so tests and the
// headless driver run deterministically and faster than real time.
#include <cstdint>

namespace plat {

int64_t perfCounter();
int64_t perfFrequency();
// Milliseconds since an arbitrary start, as a 32-bit tick count.
uint32_t tickCount();
// Sleeps on the real clock; on the virtual clock it only advances virtual time.
void sleepMs(uint32_t ms);
// The same in microseconds, for waits shorter than a frame.
void sleepUs(uint32_t us);

struct LocalTime {
    int year, month, day, hour, minute, second, millisecond;
};
LocalTime localTime();

// The virtual clock starts at 0 and moves only by clockAdvance (or sleepMs).
void clockUseVirtual(bool on);
bool clockIsVirtual();
void clockAdvance(double ms);

}  // namespace plat
