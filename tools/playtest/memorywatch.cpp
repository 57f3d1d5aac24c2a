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
// A level's own allocations differ a little from the next one's (the INI cache keeps the last files read);
// a copy of every sound played, kept, would pass a few hundred KiB a level.
constexpr double kToleranceBytes = 64.0 * 1024.0;
constexpr double kToleranceShare = 0.0025;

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
    // Growth is judged on the floor of the last quarter: a level may leave something behind that the
    // next one frees (a boss's art), but memory kept by every level raises the floor.
    const size_t later = samples.size() - kWarmLevels;
    const size_t tail = std::max<size_t>(1, later / 4);
    const double floor = double(*std::min_element(samples.end() - std::ptrdiff_t(tail), samples.end()));
    const double tolerance = kToleranceBytes + kToleranceShare * base;
    const bool steady = floor - base <= tolerance;
    printf(
        "memory: %zu levels, live heap %.2f MiB once warm, at most %.2f MiB, last levels' floor %.2f MiB: "
        "growth %+.3f MiB (tolerance %.3f MiB) %s\n",
        samples.size(), mib(base), mib(most), mib(floor), mib(floor - base), mib(tolerance),
        steady ? "ok" : "GROWS BETWEEN LEVELS");
    if (!steady) {
        // The curve shows whether it climbs with every level or jumps at one.
        printf("memory: live heap after each level (KiB):");
        for (size_t bytes : samples) printf(" %zu", bytes / 1024);
        printf("\n");
    }
    return steady;
}
