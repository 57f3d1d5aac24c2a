#pragma once
// Track, point and fixed sequence files read for the data check. Numbers are found by the readers' own
// rule (a run of digits, '.' and '-'), so the check sees exactly what the game would read, and says where
// that differs from what the file's author wrote.
#include <string>
#include <vector>

#include "rules/lintreport.h"

struct LintPoint {
    int values[4] = {};
    int line = 0;
};

// `levelTrack`: a level's track (its segments must match its step); a boss path need not.
void lintTrackFile(const char* path, bool levelTrack, LintReport& report);
// Point files: the count, then `perEntry` whole numbers per entry, at most `maxEntries`. The entries read
// (as the game reads them) go to `entries` when given.
void lintPointFile(const char* path, int perEntry, int maxEntries, LintReport& report,
                   std::vector<LintPoint>* entries = nullptr);
void lintSequenceFile(const char* path, LintReport& report);
