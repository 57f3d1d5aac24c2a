#pragma once
// The game's start-up, per-event input, fixed-step frame and shut-down, called by the message loop.
#include <cstdint>

#include "platform/win32.h"

void gameInit();
void gameInput(UINT event, WPARAM code, LPARAM lParam);
int32_t gameFrame();
void gameDone();

// Adds to the start-up progress and draws one frame at once (no cursor, nothing else advances).
void loadingStep(float amount);
float gameLoadingProgress();
// Where the game's cursor is drawn: the last mouse position, in picture pixels.
void gameCursorPosition(int32_t* x, int32_t* y);
