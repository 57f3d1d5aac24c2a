#pragma once
// Images the game's code loads by name (not through a library), with the frames it cuts them into and the
// alpha image it names ("" = the one derived from the name, if any).

namespace packcheck {

struct CodeImage {
    const char* file;
    int frames;
    const char* alpha;
};

inline constexpr CodeImage kCodeImages[] = {
    {"data/gun/stop.tga", 15, ""},
    {"data/gun/shot.tga", 19, ""},
    {"data/gun/win.tga", 30, ""},
    {"data/gun/lose.tga", 17, ""},
    {"data/shell.tga", 18, ""},
    {"data/fx/red_glow.tga", 1, ""},
    {"data/beerka/smallfish.tga", 11, ""},
    {"data/gameinterf/aquatik.tga", 10, ""},
    {"data/gameinterf/aquatik_bubble.tga", 1, ""},
    {"data/gameinterf/aquatik_bubble1.tga", 8, ""},
    {"data/gameinterf/manta.tga", 20, ""},
    {"data/gameinterf/mob.tga", 1, ""},
    {"data/gameinterf/mobLastic.tga", 1, ""},
    {"data/gameinterf/caustic2.tga", 16, ""},
    {"data/bubbles/bonus_glow.tga", 1, ""},
    {"data/bubbles/shad.tga", 1, ""},
    {"data/bubbles/rainadd.tga", 1, ""},
    {"data/bubbles/line.tga", 1, ""},
    {"data/soapbubble.tga", 1, ""},
    {"data/inter/fish.tga", 1, "data/inter/_fish.tga"},
    {"data/inter/ring.tga", 1, "data/inter/_ring.tga"},
    {"data/inter/flare.tga", 1, "data/inter/_flare.tga"},
    {"data/fx/spark_dot.tga", 1, "data/fx/_spark_dot.tga"},
    {"data/fx/spark_star.tga", 9, "data/fx/_spark_star.tga"},
    {"data/fx/pearl_sm.tga", 1, "data/fx/_pearl_sm.tga"},
    {"data/fx/bubble_big.jpg", 15, "data/fx/_bubble_big.tga"},
    {"data/fx/bubble_small.jpg", 15, "data/fx/_bubble_small.tga"},
    {"data/bubbles/cursor.tga", 1, "data/bubbles/_cursor.tga"},
};

inline constexpr const char* kCursorColours[] = {"red",  "blue", "green", "yellow",
                                                 "pink", "purp", "white", "black"};

}  // namespace packcheck
