#pragma once
// Whether the hero covers what the player can use: the top screen is drawn without the hero and with it,
// and every pixel the hero changed inside a focusable widget of that screen is a fault. It is looked at as
// it stands and once more with the longest comment the hero has in its cloud, since a comment from the
// screen before can still be showing.
#include <string>
#include <vector>

// One line per widget the hero covers ("sound: 40 pixels at 512,260, by the cloud"); empty when none.
// `withLongestComment` false: only what the screen itself makes the hero show (a screen that clears the
// cloud on entry and never comments, like the shop).
std::vector<std::string> heroCoverage(bool withLongestComment = true);
