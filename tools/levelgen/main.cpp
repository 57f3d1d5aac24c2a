// levelgen: writes the level pack's text files (tracks, geometry, mode files, point and sequence files,
// bosses) from the shape recipes, so tracks, shells and art never disagree. Deterministic: the committed
// files under data/ are its output, and `levelgen --check DIR` tells whether they still are.
// `levelgen --tune-pace PACE_CPP REPORT.csv...` rewrites the pace table from human-like playtests.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tunepace.h"
#include "writer.h"

int main(int argc, char** argv) {
    if (argc >= 4 && std::strcmp(argv[1], "--tune-pace") == 0)
        return tunePace(argv[2], std::vector<std::string>(argv + 3, argv + argc));
    bool check = argc == 3 && std::strcmp(argv[1], "--check") == 0;
    bool report = argc == 2 && std::strcmp(argv[1], "--report") == 0;
    if (!(argc == 2 && !report) && !check && !report) {
        std::fprintf(stderr,
                     "usage: levelgen DATA_DIR | levelgen --check DATA_DIR | levelgen --report\n"
                     "       levelgen --tune-pace PACE_CPP REPORT.csv...\n");
        return 2;
    }
    LevelPack pack = buildLevelPack();
    if (report) {
        printReport(pack, stdout);
        return 0;
    }
    return check ? checkLevelPack(pack, argv[2]) : writeLevelPack(pack, argv[1]);
}
