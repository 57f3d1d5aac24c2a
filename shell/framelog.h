#pragma once
// What each frame showed, for measuring motion and input: with SPINDREL_FRAME_LOG naming a file, every frame
// of the game loop writes a line there: when it began on the real clock, the game time its picture shows
// (between the last two steps), how many steps it ran, whether the playfield's chains moved in the latest
// step, when it reached the window (-1: left standing) and the pointer it shows (bench_play reads it).
// Without the variable nothing is opened and each frame costs one test.

void frameLogOpen();
// Times in ms on the performance counter.
void frameLog(double beganMs, double drawnMs, int steps, bool chainMoving, double shownMs, int pointerX,
              int pointerY);
void frameLogClose();
