/*
 * Keeps one stream on gerr.log and adds formatted text to it. Each logPrintf goes through logOpen,
 * which returns at once while the stream is open and otherwise opens the file and writes two
 * header lines, one with the build time and one with the run time.
 */
#include "base/log.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "base/clock.h"
#include "base/files.h"

namespace {
FILE* logFile = nullptr;

// __TIME__ is already hh:mm:ss; __DATE__ is "Mmm dd yyyy" with a space-padded day.
void buildDate(char* out, size_t size) {
    const char* d = __DATE__;
    char month[4] = {d[0], d[1], d[2], 0};
    // A day below ten has a space at d[4]: "Mmm  5" gives 0 * 10 + 5, "Mmm 17" gives 1 * 10 + 7.
    int day = (d[4] == ' ' ? 0 : d[4] - '0') * 10 + (d[5] - '0');
    snprintf(out, size, "%s %d %s", month, day, d + 7);
}
}  // namespace

void logOpen() {
    if (logFile) return;
    plat::LocalTime t = plat::localTime();
    logFile = fileOpen("gerr.log", 2);
    if (!logFile) return;
    char date[32];
    buildDate(date, sizeof date);
    char line[256];
    int n =
        snprintf(line, sizeof line, "------------------- Compilation data: %s time: %s -------------------\n",
                 date, __TIME__);
    fileWrite(logFile, line, n);
    n = snprintf(line, sizeof line,
                 "------------------- Run data: %d:%d:%d time: %d:%d:%d -------------------\n", t.day,
                 t.month, t.year, t.hour, t.minute, t.second);
    fileWrite(logFile, line, n);
}

void logClose() {
    if (logFile) fclose(logFile);
    logFile = nullptr;
}

void logPrintf(const char* format, ...) {
    logOpen();
    char text[1025];
    va_list args;
    va_start(args, format);
    int n = vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (n < 0) return;
    // vsnprintf returns the length the whole text needed, so 1500 is cut to the 1024 characters
    // the buffer really holds.
    if (n > 1024) n = 1024;
    fileWrite(logFile, text, n);
}

void traceLine(const char*) {}
