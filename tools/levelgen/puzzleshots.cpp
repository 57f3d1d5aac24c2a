#include "puzzleshots.h"

namespace {

// Written by `levelgen --tune-pace`; edit by hand only to try a level.
// clang-format off
const double kShots[40] = {
    1.00, 1.00, 1.00, 1.00, 1.00, 1.00, 1.00, 1.00, 1.00, 1.00,
    1.00, 1.00, 1.00, 1.00, 1.00, 1.00, 1.00, 1.00, 1.00, 1.00,
    1.00, 1.00, 1.00, 1.00, 1.00, 1.00, 1.00, 1.00, 1.00, 1.00,
    1.00, 1.30, 1.00, 1.00, 1.00, 1.30, 1.00, 1.00, 1.00, 1.00
};
// clang-format on

}  // namespace

double playtestShots(int level) {
    if (level < 0 || level > 39) return 1.0;
    return kShots[level];
}
