#pragma once
// Uncompressed TGA files as the game reads them: 32-bit colour with alpha, or 8-bit grey alpha images.
#include <string>

#include "image.h"

bool writeTgaColour(const std::string& path, const Image& img);
// The alpha channel alone as an 8-bit greyscale image (the game takes alpha from the grey level).
bool writeTgaAlpha(const std::string& path, const Image& img);
