#pragma once
// The game's start-up, per-event input, fixed-step frame and shut-down, called by the message loop.
#include <cstdint>

#include "platform/win32.h"

void gameInit();
void gameInput(UINT event, WPARAM code, LPARAM lParam);
int32_t gameFrame();
void gameDone();
