#pragma once
// The four guardians, one at the end of each stage: the creature each one is (its pictures and their box),
// how often it attacks, and the patrol it swims over its level in open water, clear of the gun and the
// shells.
#include <string>

#include "geometry.h"

// 1..4 for the stage's guardian.
std::string bossIni(int boss);
// The guardian's patrol over geometry g as a track file (y up, one unit a pixel).
std::string bossPathFile(int boss, const Geometry& g);
