#pragma once
// A save that failed is told to the player once, on whatever screen shows: a small plate slides up at the
// foot of the picture for a few seconds, in the heads-up display's colours, naming the file and why.
// gerr.log has the line already (shell/files.h).
class Font;

// One 25 ms step: the plate moves, and when none shows the next untold failure is taken up.
void saveNoticeUpdate(int dt);
// Drawn over the screens and the hero, under the cursor.
void saveNoticeDraw(Font* font);
// The text on the plate now, empty when none shows (tests and the playtest driver).
const char* saveNoticeText();
// Forgets the plate (a new game start).
void saveNoticeReset();
