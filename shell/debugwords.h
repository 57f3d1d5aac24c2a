#pragma once
// The debug dumps behind the typed words "grdbgout" and "snddbgout".

void runGraphicsDump();
void runSoundDump();
