#pragma once
// Game pads for the scripts, plugged in through SDL's virtual joysticks, so a script plays by pad exactly as
// a player does: the game finds them, reads their mapping and polls them like any other pad.
//
//   pad attach [raw]           plug in a pad (raw: one that no mapping knows, with a hat for its D-pad)
//   pad detach                 pull out the pad in use
//   pad use N                  the commands that follow work pad N (from 0, in the order attached)
//   pad button NAME            press and release: a b x y back start leftstick rightstick lb rb, or a D-pad
//                              direction up down left right
//   pad press NAME / pad release NAME
//   pad hat DIR                the D-pad (or the hat) held at up down left right up-left ... or centre
//   pad stick left|right X Y   a stick held at X, Y (-1..1, y down)
//   pad trigger left|right V   a trigger held at V (0..1)
#include <SDL.h>

#include <string>
#include <vector>

class VirtualPads {
  public:
    ~VirtualPads();

    // Runs the words after "pad"; `frame` lets one frame of the game pass. "" when done, else the error.
    std::string run(const std::vector<std::string>& words, void (*frame)(void*), void* context);
    // The game's shutdown unplugs every virtual pad.
    void forget();

  private:
    struct Pad {
        SDL_Joystick* joystick;
        bool raw;
    };

    std::string attach(bool raw);
    std::string detach();
    Pad* current();
    std::string setButton(const std::string& name, bool down);
    std::string setHat(const std::string& dir);

    std::vector<Pad> pads;
    int use = 0;
};
