#pragma once
// A screen point or direction in Fixed12.
#include "base/fixed.h"

struct FxPoint {
    Fixed12 x = 0, y = 0;
};
