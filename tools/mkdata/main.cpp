// mkdata DATA_DIR [--only GROUP,...]       writes the binary half of the pack into DATA_DIR
// mkdata --contact-sheet FILE.png [DATA_DIR]  draws every image of the pack on one sheet
// mkdata --listen DIR [DATA_DIR]            writes the sounds as a playlist with one joined review file,
//                                           and prints their loudness and balance as played (DIR/mix.txt)
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "assets.h"
#include "contact_sheet.h"
#include "text_render.h"

namespace {

struct Group {
    const char* name;
    void (*make)(Pack&);
};

const Group kGroups[] = {
    {"pearls", makePearls},
    {"cursors", makeCursors},
    {"shell", makeShell},
    {"gun", makeGun},
    {"fx", makeEffects},
    {"creatures", makeCreatures},
    {"hud", makeGameHud},
    {"fonts", makeFonts},
    {"backgrounds", makeBackgrounds},
    {"levels", makeLevelBackgrounds},
    {"mods", makeModBackgrounds},
    {"boss", makeBoss},
    {"interface", makeLevelHud},
    {"sfx", makeSounds},
    {"music", makeMusic},
    {"launcher", makeLauncher},
    {"uikit", makeUiKit},
    {"menuart", makeMenuArt},
    {"hero", makeHero},
    {"stages", makeStageArt},
};

std::vector<std::string> splitList(const std::string& s) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= s.size()) {
        size_t comma = s.find(',', start);
        if (comma == std::string::npos) comma = s.size();
        if (comma > start) out.push_back(s.substr(start, comma - start));
        start = comma + 1;
    }
    return out;
}

int usage() {
    std::fprintf(stderr,
                 "usage: mkdata DATA_DIR [--only GROUP,...]\n"
                 "       mkdata --contact-sheet FILE.png [DATA_DIR]\n"
                 "       mkdata --listen DIR [DATA_DIR]\n"
                 "groups:");
    for (const Group& g : kGroups) std::fprintf(stderr, " %s", g.name);
    std::fprintf(stderr, "\n");
    return 2;
}

bool build(Pack& pack, bool quiet) {
    if (!textInit()) return false;
    for (const Group& g : kGroups) {
        if (!pack.wants(g.name)) continue;
        auto start = std::chrono::steady_clock::now();
        pack.beginGroup(g.name);
        g.make(pack);
        double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (!quiet) std::printf("mkdata: %-10s %6.0f ms\n", g.name, ms);
    }
    textDone();
    return pack.ok();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    std::string first = argv[1];
    if (first == "--contact-sheet" || first == "--listen") {
        if (argc < 3) return usage();
        // The review tools rebuild the pack into the given (or a temporary) folder to know what is in it.
        std::string dataDir = argc >= 4 ? argv[3] : std::string("/tmp/mkdata-review/data");
        Pack pack(dataDir);
        if (!build(pack, true)) return 1;
        bool ok =
            first == "--contact-sheet" ? drawContactSheet(pack, argv[2]) : writeListening(pack, argv[2]);
        return ok ? 0 : 1;
    }
    Pack pack(first);
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc)
            pack.setOnly(splitList(argv[++i]));
        else
            return usage();
    }
    auto start = std::chrono::steady_clock::now();
    if (!build(pack, false)) return 1;
    double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("mkdata: %zu files in %.1f s\n", pack.manifest().size(), s);
    return 0;
}
