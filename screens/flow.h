#pragma once
// How the screens follow one another around the levels: starting a mode, and where a won or lost level
// leads. Every result here is the next screen, which the caller shows with showOnly.
class SceneFlow;
class Wnd;

// What the loading screen continues with: the main menu with a greeting when a player exists, else the
// name entry.
Wnd* screenAfterLoading();
// Called after the current profile's mode was set: the resume choice, the opening picture, the mode's
// help page or the level.
void startMode();
// A new game of the current mode from level 0; the first screen of it.
Wnd* newGameScreen(int withHelp);
// After a won level (the profile's level and score already advanced and saved).
Wnd* levelWon(int playTime, int bestShot, int boss);
// After a lost level: one life less (saved), then defeatNextScreen().
Wnd* levelLost();
// Where a defeat leads once the life is taken and saved: the same level again (adventure with lives left)
// or the game-over picture.
Wnd* defeatNextScreen();
// What the game scene hands on to: levelWon, the defeat's next screen shown at once, and the in-game
// menu pushed over the running level (Escape and its menu button).
SceneFlow& menuFlow();
