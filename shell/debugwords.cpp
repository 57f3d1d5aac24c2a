/*
 * Passes the two debug dumps on to graphics and sound.
 */
#include "shell/debugwords.h"

#include "gfx/spritelib.h"
#include "sound/sound.h"

void runGraphicsDump() {
    grDBGOut();
}
void runSoundDump() {
    sndDBGOut();
}
