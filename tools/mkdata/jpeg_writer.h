#pragma once
// Baseline JPEG of an image's colour (alpha goes into a separate TGA beside it).
#include <string>

#include "image.h"

bool writeJpeg(const std::string& path, const Image& img, int quality = 92);
