// The adventure map's spots (data/maps/maps.p): a count and that many x, y pairs, read into the fixed
// table the map draws its path from.
#include <cstdlib>

#include "fuzz/fuzzinput.h"
#include "screens/stagerules.h"

FUZZ_TARGET(mapspots) {
    fuzzing::beginInput();
    fuzzing::writeInput("maps.p", data, size);
    // One more row than the table holds, so a write past its end is seen.
    static int16_t spots[kMapSpots + 1][2];
    spots[kMapSpots][0] = spots[kMapSpots][1] = 0x5A5A;
    const int n = readMapSpots("maps.p", spots);
    if (n < 0 || n > kMapSpots || spots[kMapSpots][0] != 0x5A5A || spots[kMapSpots][1] != 0x5A5A) abort();
    for (int i = 0; i < n; ++i)
        if (spots[i][0] < -4000 || spots[i][0] > 4000 || spots[i][1] < 480 - 4000 || spots[i][1] > 480 + 4000)
            abort();
    return 0;
}
