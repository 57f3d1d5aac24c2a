#pragma once
// The game pad as screens see it beyond its keys: whether one is plugged in, its name, and the sticks of
// the pad that plays. The shell's pad poll writes it; everything else only reads it. Besides, which kind
// of device the player pressed last, so a screen can offer a form that suits it.
#include <cstdint>

struct PadState {
    bool connected = false;
    char name[64] = {};
    // The pad that plays, -32768..32767 with y growing downwards; all 0 when none plays.
    int16_t leftX = 0, leftY = 0, rightX = 0, rightY = 0;
};
extern PadState padState;

// How far a stick's axis at `value` is pushed past the dead zone: -1..1, and 0 inside it.
double stickPush(int value);

enum class InputKind { None, Keyboard, Mouse, Pad };

// Every key-down the game receives passes here (mouse buttons arrive as keys 1, 2 and 4), and every move
// of the mouse.
void noteKeyDown(int code);
void noteMouseMove();
InputKind lastInputKind();
// True once any key of a keyboard went down.
bool keyboardUsed();
void resetInputKinds();
