// Track files: read with plain, mirrored and scaled placements, then walked from before the start to past
// the end, with tunnels looked up along the way.
#include <cstdlib>

#include "fuzz/fuzzinput.h"
#include "rules/track.h"

FUZZ_TARGET(track) {
    fuzzing::beginInput();
    fuzzing::writeInput("t.trk", data, size);
    struct Placement {
        int xOffset, yOffset, xmul, ymul, height;
    };
    static const Placement placements[] = {{0, 0, 1, 1, 480}, {-100, 50, -1, 1, 480}, {320, 0, 2, -2, 960}};
    static Track track;
    for (const Placement& p : placements) {
        track = Track{};
        if (!loadTrackFile(track, "t.trk", p.xOffset, p.yOffset, p.xmul, p.ymul, p.height)) {
            if (track.pointCount != 0) abort();
            continue;
        }
        if (track.pointCount < 2 || track.pointCount > kTrackMaxPoints || track.step < 1 ||
            track.step > kTrackMaxStep)
            abort();
        const int32_t length = trackLength(track);
        track.tunnels[0] = Tunnel{int16_t(length / 4), int16_t(length / 2)};
        for (int32_t i = -2; i <= 66; ++i) {
            const Fixed12 pos = Fixed12(int64_t(length) * 4096 / 64 * i);
            FxPoint point, dir;
            trackPointAt(track, pos, &point, &dir);
            bool visible;
            uint8_t drawSize;
            trackTunnelLook(track, pos, &visible, &drawSize);
        }
    }
    return 0;
}
