#pragma once
// Every part of the pack, one maker per idea. Each writes its files through the Pack and records them.
#include <string>

#include "pack.h"
#include "synth.h"

constexpr int kPearlSize = 32;
constexpr int kPearlFrames = 16;
// One turn of the strip per circumference rolled: the game's rolling time grows by 16*pi/10 per track
// unit, and a 32-pixel pearl rolls 32*pi units per turn.
constexpr int kPearlPeriod = 505;

void makePearls(Pack& pack);            // pearls, bonus pearls, glows, shadow, overlays
void makeCursors(Pack& pack);           // the nine pointers
void makeShell(Pack& pack);             // the finish shell and its red glow
void makeGun(Pack& pack);               // the snail turret's four animations
void makeEffects(Pack& pack);           // sparks, bubbles, flare, ring, caustics, soap bubble
void makeCreatures(Pack& pack);         // marker fish, life creature, manta, small fish, menu fish kinds
void makeGameHud(Pack& pack);           // message box pieces
void makeUiKit(Pack& pack);             // menu widgets: buttons, switches, sliders, check boxes, frames
void makeMenuArt(Pack& pack);           // main menu title, mode bubbles, ornaments, dimmed backdrops
void makeFonts(Pack& pack);             // the four bitmap fonts
void makeBackgrounds(Pack& pack);       // full-screen pictures behind the menus
void makeLevelHud(Pack& pack);          // the heads-up display of a level
void makeBoss(Pack& pack);              // the four guardians, moving and attacking
void makeLevelBackgrounds(Pack& pack);  // one sea floor per level geometry, from the level files
void makeModBackgrounds(Pack& pack);    // the same for the geometries of the sample mods under mods/
void makeSounds(Pack& pack);            // sound effects
void makeMusic(Pack& pack);             // the three pieces of music
void makeHero(Pack& pack);              // the menu hero's strips, its speech cloud and its sounds
void makeLauncher(Pack& pack);          // the launcher's background and buttons, the desktop icon
void makeStageArt(Pack& pack);          // loading screen, stage pictures, results, shop, adventure map

// Image pieces the makers share.
// The reef behind the menus, 640x480.
Image menuReef();
// One frame of a rolling pearl: colour index 0..7, style 0..2, roll angle in radians.
Image pearlFrame(int colour, int style, float roll);
// A still pearl of any size, for pictures outside the game (the desktop icon, the launcher).
Image pearlPicture(int colour, int style, int size, bool marks);
// The desktop icon's pearl as an SVG drawing, for the icon theme's scalable size.
std::string pearlIconSvg();
// The "Spindrel!" title in gold letters, px high.
Image titleLogo(float px);
// The 640x480 reef behind the menus.
Image reefPicture();
// A synthesised effect put in a small room, levelled like every other (peakDb < 0: its peak there; 0: to
// the middle loudness of the effects) and written as data/snd/NAME.wav.
void writeEffect(Pack& pack, const std::string& name, Buffer b, double peakDb, double room = 0.18,
                 bool loop = false);
