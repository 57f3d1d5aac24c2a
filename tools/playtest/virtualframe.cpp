/*
 * Advances the clock once, then repeats loop passes until one quits, draws or waits, however many
 * messages come first.
 */
#include "virtualframe.h"

#include "base/clock.h"
#include "shell/winmain.h"

bool runVirtualFrame(int ms) {
    plat::clockAdvance(ms);
    MSG msg;
    for (;;) {
        LoopPass pass = runMessageLoopOnce(&msg);
        if (pass == LoopPass::Quit) return false;
        if (pass == LoopPass::Frame || pass == LoopPass::Waited) return true;
    }
}
