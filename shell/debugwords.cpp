#include "shell/debugwords.h"

#include "gfx/spritelib.h"

// Connected to the graphics and sound dumps as those subsystems land.
void runGraphicsDump() {
    grDBGOut();
}
void runSoundDump() {}
