#pragma once
// Watches the live heap between levels. A level that leaves memory behind which is still referenced (a
// list or a cache that only grows) escapes the leak checker at exit; over a soak of every level it shows
// here as growth from one level to the next.

// Takes a sample once a level has ended and its objects are gone.
void memoryWatchAfterLevel();
// Prints the figures in one line; false when the heap grew beyond the tolerance after the first levels
// warmed the caches.
bool memoryWatchReport();
