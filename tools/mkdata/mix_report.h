#pragma once
// The mix as the game plays it: every effect and piece of music measured at the volume its library or
// music.ini gives it (through the game's volume curve) and heard from the centre (where the game plays the
// unplaced ones, and the placed ones from the middle of the screen), against the median effect.
#include <string>

#include "pack.h"

// Reads the libraries from textDataDir (the source data/ folder); prints the table and writes it to
// reportPath. False when a sound cannot be read back.
bool writeMixReport(const Pack& pack, const std::string& textDataDir, const std::string& reportPath);
