#include "memorywatch.h"

#include <malloc.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define SPINDREL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SPINDREL_ASAN 1
#endif
#endif

#ifdef SPINDREL_ASAN
// The sanitizer runtime's own count of live bytes (freed blocks waiting in quarantine are not counted).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

// The first levels fill what is loaded once (fonts, sprite and sound libraries, the level lists).
constexpr size_t kWarmLevels = 2;
// A level's own allocations differ a little from the next one's (the INI cache keeps the last files read).
constexpr double kToleranceBytes = 64.0 * 1024.0;
constexpr double kToleranceShare = 0.02;

std::vector<size_t> samples;

size_t liveHeapBytes() {
#ifdef SPINDREL_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

double mib(double bytes) {
    return bytes / (1024.0 * 1024.0);
}

}  // namespace

void memoryWatchAfterLevel() {
    samples.push_back(liveHeapBytes());
}

bool memoryWatchReport() {
    if (samples.size() <= kWarmLevels) {
        printf("memory: %zu level(s), too few to compare after %zu warm-up levels\n", samples.size(),
               kWarmLevels);
        return true;
    }
    const double base = double(samples[kWarmLevels - 1]);
    const double most = double(*std::max_element(samples.begin() + kWarmLevels, samples.end()));
    const double last = double(samples.back());
    const double tolerance = kToleranceBytes + kToleranceShare * base;
    const bool steady = most - base <= tolerance;
    printf(
        "memory: %zu levels, live heap %.2f MiB once warm, at most %.2f MiB, last %.2f MiB: growth %+.3f MiB "
        "(tolerance %.3f MiB) %s\n",
        samples.size(), mib(base), mib(most), mib(last), mib(most - base), mib(tolerance),
        steady ? "ok" : "GROWS BETWEEN LEVELS");
    if (!steady) {
        // The curve shows whether it climbs with every level or jumps at one.
        printf("memory: live heap after each level (KiB):");
        for (size_t bytes : samples) printf(" %zu", bytes / 1024);
        printf("\n");
    }
    return steady;
}
