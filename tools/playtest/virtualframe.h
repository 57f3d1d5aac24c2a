#pragma once
// One frame of the headless game on the virtual clock: the clock moves on by `ms`, then the loop runs the
// waiting messages and one frame with its steps. False once the game has quit.
bool runVirtualFrame(int ms);
