#pragma once
// What --help tells: how the game is started, its options, and which files this copy reads and writes where.
#include <cstdio>

#include "base/playerfolder.h"
#include "shell/gamefolder.h"

void printUsage(FILE* out, const GameFolder& game, const PlayerFolders& player);
