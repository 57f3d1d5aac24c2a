#include "puzzleshots.h"

namespace {

// Written by `levelgen --tune-pace`; edit by hand only to try a level.
// clang-format off
const double kShots[40] = {
    1.06, 1.06, 1.00, 1.00, 1.00, 1.00, 1.00, 1.00, 1.00, 1.00,
    1.00, 1.06, 1.00, 1.00, 1.00, 1.24, 1.06, 1.17, 1.19, 1.00,
    1.06, 1.00, 1.10, 1.00, 1.00, 1.00, 1.38, 1.30, 1.00, 1.24,
    1.17, 1.68, 1.17, 1.10, 1.39, 1.84, 1.40, 1.06, 1.12, 1.00
};
// clang-format on

}  // namespace

double playtestShots(int level) {
    if (level < 0 || level > 39) return 1.0;
    return kShots[level];
}
