#pragma once
// The house palette: water, light, sand, coral, UI gold, text, and the eight pearl colours in game order.
#include <array>

namespace pal {
constexpr unsigned waterTop = 0x0b4f6c, waterMid = 0x06324a, waterDeep = 0x021b2b;
constexpr unsigned light = 0xbff6ff, lightCyan = 0x7fe3f0;
constexpr unsigned sand = 0xe8d7a8, sandDark = 0xc9a96b, shellPink = 0xf6c1b5;
constexpr unsigned coral = 0xff6f59, coralOrange = 0xff9f45;
constexpr unsigned gold = 0xffd166, goldEdge = 0xb8860b;
constexpr unsigned white = 0xffffff, outline = 0x053047;

// Index order of the game: red, blue, green, yellow, pink, purple, white, black.
constexpr std::array<unsigned, 8> pearl = {0xe23b3b, 0x2e6fe6, 0x2fbf55, 0xf5d03b,
                                           0xf47cc3, 0x8c52d9, 0xeef2f5, 0x2b2d38};
// The colour words of the file and sprite names, in the same order.
constexpr std::array<const char*, 8> pearlWord = {"red",  "blue", "green", "yellow",
                                                  "pink", "purp", "white", "black"};
}  // namespace pal
