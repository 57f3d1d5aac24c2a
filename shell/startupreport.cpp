#include "shell/startupreport.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

struct Mark {
    const char* name;
    double ms;
};

constexpr int kMaxMarks = 32;
Mark marks[kMaxMarks];
int markCount = 0;
bool reported = false;

// The system-wide monotonic clock, so a parent process can set the marks against the moment it
// started this one.
double nowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

void startupMark(const char* name) {
    if (reported || markCount == kMaxMarks) return;
    marks[markCount++] = Mark{name, nowMs()};
}

void startupFramePresented() {
    if (reported) return;
    startupMark("first frame");
    reported = true;
    if (!getenv("SPINDREL_STARTUP_REPORT")) return;
    for (int i = 0; i < markCount; ++i) fprintf(stderr, "startup-mark %.3f %s\n", marks[i].ms, marks[i].name);
    fprintf(stderr, "startup-done\n");
    fflush(stderr);
}
