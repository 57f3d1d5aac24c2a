#pragma once
// The random numbers of the screens' decorations: one generator for the whole program, starting at state 0,
// so the menus look the same on every run.

// -32768..32767: the new state shifted right (arithmetically) by 16.
int decorRandomSigned();
// 0..32767: the signed draw masked with 0x7FFF.
int decorRandom();
// Back to the state the program starts with (tests, the headless driver).
void decorRandomReset();
