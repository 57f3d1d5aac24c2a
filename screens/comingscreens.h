#pragma once
// Screens built elsewhere, each reached through one function here. Until a screen exists its function
// stands in with the screen the player would reach next, so the menus can be walked end to end.
class Wnd;

// The first screen of all, made before anything else loads; its bar shows *progress (0..1, owned by
// start-up) and it continues with screenAfterLoading() once that reaches 1.
Wnd* createLoadingScreen(const float* progress);
// A level (the game scene). restart 1 replays the level after a defeat.
Wnd* createGameScene(int restart);
// The endless mode's level choice, pushed over the main menu (the mode is already set).
void openLevelSelect();
// Stage picture `number` (0 opening, 10/20/30 after a boss, 40 the ending, 50 game over, 60 the finale).
Wnd* createStageScreen(int number, int playTime, int bestShot);
Wnd* createLevelResults(int playTime, int bestShot);
Wnd* createShopScreen();
Wnd* createAdventureMap();
