#pragma once
// A button drawn from three pictures: standard, mouse-over and pressed. It is clicked when the left mouse
// button goes down and up again over it, or when its key goes down and up again.
#include <SDL.h>

#include "autorun/pictures.h"

namespace autorun {

enum class Look { Standard, Hover, Pressed };

class ImageButton {
  public:
    explicit ImageButton(SDL_Rect place) : place_(place) {}

    void setLook(Look look, Picture picture) { pictures_[int(look)] = std::move(picture); }
    bool hasPicture(Look look) const { return pictures_[int(look)] != nullptr; }
    const SDL_Rect& place() const { return place_; }
    bool contains(int x, int y) const;

    // Each returns true when the button was clicked by it.
    void mouseMove(int x, int y) { hover_ = contains(x, y); }
    void mouseLeft() { hover_ = false; }
    void mouseDown(int x, int y);
    bool mouseUp(int x, int y);
    void keyDown() { keyHeld_ = true; }
    bool keyUp();

    Look look() const;
    void draw(SDL_Surface* frame) const;

  private:
    SDL_Rect place_;
    Picture pictures_[3];
    bool hover_ = false;
    bool mouseHeld_ = false;  // the press began on this button
    bool keyHeld_ = false;
};

}  // namespace autorun
