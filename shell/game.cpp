#include "shell/game.h"

#include "platform/clock.h"
#include "shell/timer.h"

// Until the screens exist the game is an open window that runs its loop and closes on request.
void gameInit() {}
void gameInput(UINT, WPARAM, LPARAM) {}
int32_t gameFrame() {
    timerDelta();
    plat::sleepMs(10);
    return 0;
}
void gameDone() {}
