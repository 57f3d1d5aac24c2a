#pragma once
// Where start-up spends its time: each phase of start-up is marked as it ends, and with
// SPINDREL_STARTUP_REPORT set in the environment the marks are printed to stderr when the first frame of
// the game loop has been presented (bench/startup reads them). Marking costs a clock read, nothing more.

// Ends the phase called `name` (a string literal: it is kept, not copied).
void startupMark(const char* name);
// Called after every frame; reports once, after the first.
void startupFramePresented();
