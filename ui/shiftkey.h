#pragma once
// Whether Shift is held, as the key messages the game received tell it: Shift+Tab moves the focus back.
// The input dispatcher notes every Shift key message here.
void shiftKeyNote(bool down);
bool shiftKeyHeld();
