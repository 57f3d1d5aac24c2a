#pragma once
// The mix as the game plays it: every effect and piece of music measured at the volume its library or
// music.ini gives it (through the game's volume curve) and centred as it starts, against the median effect.
#include <string>

#include "pack.h"

// Reads the libraries from textDataDir (the source data/ folder); prints the table and writes it to
// reportPath. False when a sound cannot be read back.
bool writeMixReport(const Pack& pack, const std::string& textDataDir, const std::string& reportPath);
