#include "shell/debugwords.h"

#include "sound/sound.h"

// The graphics dump is connected when the sprite libraries land.
void runGraphicsDump() {}
void runSoundDump() { sndDBGOut(); }
