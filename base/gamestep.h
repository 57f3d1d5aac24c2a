#pragma once
// The game advances in fixed steps of 25 ms: the rules tick, the widgets and the hero count their clocks,
// and every duration in the data is a number of milliseconds of such steps.
constexpr int kStepMs = 25;
