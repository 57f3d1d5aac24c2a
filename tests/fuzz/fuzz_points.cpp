// Point files: the puzzle targets (four numbers an entry) and the creature points (two an entry), read
// into buffers of exactly the size the level gives them.
#include <cstdlib>
#include <memory>

#include "fuzz/fuzzinput.h"
#include "rules/levelconfig.h"
#include "rules/track.h"

FUZZ_TARGET(points) {
    fuzzing::beginInput();
    fuzzing::writeInput("p.pts", data, size);
    struct Shape {
        int perEntry, maxEntries;
    };
    for (const Shape& s : {Shape{4, kMaxTargetPoints}, Shape{2, kMaxLivePoints}}) {
        // A heap buffer of the exact size, so a write past it is reported.
        std::unique_ptr<int32_t[]> out(new int32_t[size_t(s.perEntry) * s.maxEntries]);
        const int n = readPointFile("p.pts", s.perEntry, s.maxEntries, out.get());
        if (n < 0 || n > s.maxEntries) abort();
    }
    return 0;
}
