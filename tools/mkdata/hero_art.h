#pragma once
// Sizes and places of the menu hero's pictures, shared by its strips and its sounds' maker.
#include "pack.h"

// One frame of every hero strip; the hero sits in the lower right, under its cloud.
constexpr int kHeroFrameW = 80, kHeroFrameH = 88;
// The speech cloud: its top 80 % hold the text, the rest the tail pointing down to the hero.
constexpr int kCloudW = 168, kCloudH = 190;

// The hero's voice and the sounds of its props, written with the other effects' levelling.
void makeHeroSounds(Pack& pack);
