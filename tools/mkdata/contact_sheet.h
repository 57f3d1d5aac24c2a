#pragma once
// Review aids: every image of the pack on one PNG sheet, every sound in one playlist.
#include <string>

#include "pack.h"

bool drawContactSheet(const Pack& pack, const std::string& pngPath);
bool writeListening(const Pack& pack, const std::string& dir);
