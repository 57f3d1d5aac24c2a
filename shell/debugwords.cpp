#include "shell/debugwords.h"

// Connected to the graphics and sound dumps as those subsystems land.
void runGraphicsDump() {}
void runSoundDump() {}
