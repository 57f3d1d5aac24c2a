#pragma once
// The screen start-up shows until the loading screen exists.
class Wnd;

Wnd* createFirstScreen();
