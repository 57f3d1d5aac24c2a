#pragma once
// The Desktop and the three ways screens replace one another on it. Only the newest screen is updated,
// drawn and given input; the ones beneath wait unchanged.
#include "ui/wnd.h"

extern Wnd* Desktop;

int pushScreen(Wnd* s);
// Leaves `s` as the only screen; with none, empties the stack (the next frame ends the program).
int showOnly(Wnd* s);
int replaceScreen(Wnd* oldScreen, Wnd* newScreen);
