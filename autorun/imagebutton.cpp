#include "autorun/imagebutton.h"

namespace autorun {

bool ImageButton::contains(int x, int y) const {
    return x >= place_.x && y >= place_.y && x < place_.x + place_.w && y < place_.y + place_.h;
}

void ImageButton::mouseDown(int x, int y) {
    hover_ = contains(x, y);
    mouseHeld_ = hover_;
}

bool ImageButton::mouseUp(int x, int y) {
    hover_ = contains(x, y);
    bool clicked = mouseHeld_ && hover_;
    mouseHeld_ = false;
    return clicked;
}

bool ImageButton::keyUp() {
    // Only a key pressed while the launcher listened counts: the Enter that started it from a terminal
    // must not press Install.
    bool clicked = keyHeld_;
    keyHeld_ = false;
    return clicked;
}

Look ImageButton::look() const {
    if (keyHeld_ || (mouseHeld_ && hover_)) return Look::Pressed;
    if (hover_) return Look::Hover;
    return Look::Standard;
}

void ImageButton::draw(SDL_Surface* frame) const {
    SDL_Rect to = place_;
    if (SDL_Surface* picture = pictures_[int(look())].get()) {
        SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(picture, nullptr, frame, &to);
        return;
    }
    // Without its pictures the button still shows where to click.
    static const Uint8 grey[] = {0xC8, 0xE0, 0x90};
    Uint8 g = grey[int(look())];
    SDL_FillRect(frame, &to, SDL_MapRGB(frame->format, g, g, g));
}

}  // namespace autorun
