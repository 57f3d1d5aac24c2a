#pragma once
// What each frame showed, for measuring motion: with SPINDREL_FRAME_LOG naming a file, every frame of the
// game loop writes a line there: when it began on the real clock, the game time its picture shows (between
// the last two steps), how many steps it ran and whether the playfield's chains moved in the latest step
// (bench_play reads it). Without the variable nothing is opened and each frame costs one test.

void frameLogOpen();
void frameLog(double drawnMs, int steps, bool chainMoving);
void frameLogClose();
