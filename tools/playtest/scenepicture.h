#pragma once
// The level's picture on its own, whatever screen is over it: taken once, then compared with a later one.
// The level does not move while a menu is over it, so any difference is a fault of what came and went
// (the texture pages, the device made again) and not of the game.
#include <string>

// Draws the running game scene alone and keeps the picture; false when no level is running.
bool sceneRemember();
// Draws it again: empty when it looks as it did, else what differs.
std::string sceneDifference();
