#pragma once
// The game's global objects, owned by start-up and shut-down.
#include <cstdint>

class Font;
class Sprite;

extern Font* fontGame;
extern Font* fontMenu;
extern Font* fontLevel;
// Cursors 0-7 by pearl colour, 8 the plain one.
extern Sprite* cursorSprites[9];
extern int32_t cursorColour;
extern int32_t mouseX;
extern int32_t mouseY;
// Set by Alt+Enter and the options screen; the next frame switches between window and full screen.
extern int32_t toggleFullScreen;
extern float loadingProgress;
// From the registry; when either is set the main menu shows its link.
extern char linkText[256];
extern char linkUrl[256];

// Adds to the start-up progress and draws one frame at once (no cursor, nothing else advances).
void loadingStep(float amount);
// Time not yet simulated (tests watch it).
float gameStepBudget();
