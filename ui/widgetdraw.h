#pragma once
// The pieces of a widget's drawing that several kinds share: the state picture (mirrored for negative
// sizes), the additive glow while active or pressed, and the caption in the style of state plus select.
class Wnd;

void drawStatePicture(const Wnd& w);
void drawGlow(const Wnd& w);
void drawCaption(const Wnd& w);
// The caption's font style: (state + select) mod 4, the remainder keeping the sign as the engine does.
int captionStyle(const Wnd& w);
