#pragma once
// Images the game's code loads by file name (not through a sprite library): the one list of them, with the
// frames the code cuts each into and the alpha image it names (null: the one derived from the name). Code
// loads them from here, and the data pack check walks `art::kAll`, so a name the code asks for cannot be
// missing from the pack or change its frame layout unnoticed.
#include "gfx/sprite.h"

struct ArtImage {
    const char* file;
    int frames;
    const char* alpha;
};

namespace art {

inline constexpr ArtImage kGunStop{"data/gun/stop.tga", 15, nullptr};
inline constexpr ArtImage kGunShot{"data/gun/shot.tga", 19, nullptr};
inline constexpr ArtImage kGunWin{"data/gun/win.tga", 30, nullptr};
inline constexpr ArtImage kGunLose{"data/gun/lose.tga", 17, nullptr};
inline constexpr ArtImage kShell{"data/shell.tga", 18, nullptr};
inline constexpr ArtImage kRedGlow{"data/fx/red_glow.tga", 1, nullptr};
inline constexpr ArtImage kSmallFish{"data/beerka/smallfish.tga", 11, nullptr};
inline constexpr ArtImage kAquatik{"data/gameinterf/aquatik.tga", 10, nullptr};
inline constexpr ArtImage kAquatikBubble{"data/gameinterf/aquatik_bubble.tga", 1, nullptr};
inline constexpr ArtImage kAquatikBubbles{"data/gameinterf/aquatik_bubble1.tga", 8, nullptr};
inline constexpr ArtImage kManta{"data/gameinterf/manta.tga", 20, nullptr};
inline constexpr ArtImage kMob{"data/gameinterf/mob.tga", 1, nullptr};
inline constexpr ArtImage kMobLastic{"data/gameinterf/mobLastic.tga", 1, nullptr};
inline constexpr ArtImage kCaustic{"data/gameinterf/caustic2.tga", 16, nullptr};
inline constexpr ArtImage kBonusGlow{"data/bubbles/bonus_glow.tga", 1, nullptr};
inline constexpr ArtImage kPearlShadow{"data/bubbles/shad.tga", 1, nullptr};
inline constexpr ArtImage kRainAdd{"data/bubbles/rainadd.tga", 1, nullptr};
inline constexpr ArtImage kAimLine{"data/bubbles/line.tga", 1, nullptr};
inline constexpr ArtImage kSoapBubble{"data/soapbubble.tga", 1, nullptr};
inline constexpr ArtImage kMenuFish{"data/inter/fish.tga", 1, "data/inter/_fish.tga"};
inline constexpr ArtImage kMenuRing{"data/inter/ring.tga", 1, "data/inter/_ring.tga"};
inline constexpr ArtImage kMenuFlare{"data/inter/flare.tga", 1, "data/inter/_flare.tga"};
inline constexpr ArtImage kSparkDot{"data/fx/spark_dot.tga", 1, "data/fx/_spark_dot.tga"};
inline constexpr ArtImage kSparkStar{"data/fx/spark_star.tga", 9, "data/fx/_spark_star.tga"};
inline constexpr ArtImage kSmallPearl{"data/fx/pearl_sm.tga", 1, "data/fx/_pearl_sm.tga"};
inline constexpr ArtImage kBubbleBig{"data/fx/bubble_big.jpg", 15, "data/fx/_bubble_big.tga"};
inline constexpr ArtImage kBubbleSmall{"data/fx/bubble_small.jpg", 15, "data/fx/_bubble_small.tga"};
inline constexpr ArtImage kCursor{"data/bubbles/cursor.tga", 1, "data/bubbles/_cursor.tga"};
// The cursor in each pearl colour, in colour order.
inline constexpr ArtImage kColourCursors[8] = {
    {"data/bubbles/red/cursor.tga", 1, "data/bubbles/_cursor.tga"},
    {"data/bubbles/blue/cursor.tga", 1, "data/bubbles/_cursor.tga"},
    {"data/bubbles/green/cursor.tga", 1, "data/bubbles/_cursor.tga"},
    {"data/bubbles/yellow/cursor.tga", 1, "data/bubbles/_cursor.tga"},
    {"data/bubbles/pink/cursor.tga", 1, "data/bubbles/_cursor.tga"},
    {"data/bubbles/purp/cursor.tga", 1, "data/bubbles/_cursor.tga"},
    {"data/bubbles/white/cursor.tga", 1, "data/bubbles/_cursor.tga"},
    {"data/bubbles/black/cursor.tga", 1, "data/bubbles/_cursor.tga"},
};

inline constexpr const ArtImage* kAll[] = {
    &kGunStop,
    &kGunShot,
    &kGunWin,
    &kGunLose,
    &kShell,
    &kRedGlow,
    &kSmallFish,
    &kAquatik,
    &kAquatikBubble,
    &kAquatikBubbles,
    &kManta,
    &kMob,
    &kMobLastic,
    &kCaustic,
    &kBonusGlow,
    &kPearlShadow,
    &kRainAdd,
    &kAimLine,
    &kSoapBubble,
    &kMenuFish,
    &kMenuRing,
    &kMenuFlare,
    &kSparkDot,
    &kSparkStar,
    &kSmallPearl,
    &kBubbleBig,
    &kBubbleSmall,
    &kCursor,
    &kColourCursors[0],
    &kColourCursors[1],
    &kColourCursors[2],
    &kColourCursors[3],
    &kColourCursors[4],
    &kColourCursors[5],
    &kColourCursors[6],
    &kColourCursors[7],
};

}  // namespace art

// grLoadSprite of the image with its named alpha image.
inline Sprite* grLoadArt(const ArtImage& image) {
    return grLoadSprite(image.file, image.alpha, 0);
}
