#pragma once
// The last 31 characters typed in the game window, oldest first: the debug words (grdbgout, pwin, …) are
// matched against their tail. The frame feeds it; the game scene and the window procedure ask it.

void typedChar(char c);
// Whether the typed characters end with `word`, ignoring the case of a–z.
bool typedWordIs(const char* word);
void typedReset();
