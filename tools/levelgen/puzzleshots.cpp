#include "puzzleshots.h"

double playtestShots(int level) {
    switch (level) {
        // Lost with 0 shots left in all three runs of two packs (179-222 shots used; most need ~110).
        case 31:
        case 35:
            return 1.3;
        default:
            return 1.0;
    }
}
