#pragma once
// The menus' screens. Each is built by a function and shown by the caller with pushScreen, showOnly or
// replaceScreen; a null result (a screen that could not be built) leaves the stack as the operation says.
class Wnd;

enum class ConfirmUse { Exit, Abort, DeletePlayer, ClearScores };

Wnd* createMainMenu(int greeting);
Wnd* createResumeScreen();
Wnd* createNameEntry();
Wnd* createPlayerList();
Wnd* createOptions();
// What a game pad's buttons do, and whether one is plugged in.
Wnd* createControls();
// highlight: the row (0..9) of a score just entered, or -1.
Wnd* createScores(int mode, int highlight);
// kind >= 128: general help with the page chooser; below 128: the help of that mode before a new game.
Wnd* createHelp(int page, int kind);
constexpr int kGeneralHelp = 255;
// arg: the player's index (delete) or the mode (clear); unused otherwise.
Wnd* createConfirmDialog(ConfirmUse use, int arg);
Wnd* createExitScreen();
// fromGame: opened over a running level (the hero comments first).
Wnd* createGameMenu(int fromGame);
