#pragma once
// gerr.log: the debug log the dumps write to. Opened (and truncated) by the first line of a run.

// Formats like the classic wsprintf (at most 1024 characters) and appends the text as it is.
void logPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logOpen();
// Closes the log; only tests need this, so the next line of a "new run" starts a fresh file.
void logClose();

// Start-up progress texts of graphics and sound pass through here and are dropped.
void traceLine(const char* text);
