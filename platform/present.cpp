/*
 * Draws a frame into the window through an SDL streaming texture, skipping the work when the
 * window already shows it. present wraps show between the two pacer calls, and show compares frame
 * and rectangle with the copies kept from the last time. An event watch sets repaint_ when the
 * window needs drawing again, which forces the next show to present even an identical frame.
 */
#include "platform/present.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

namespace plat {

namespace {

SDL_Renderer* createRenderer(SDL_Window* window) {
    // Presenting waits for the display's refresh where the renderer can; the pacer covers the rest.
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Gives up vsync first, then acceleration; if the last attempt fails too, the result is null
    // and the presenter never becomes ready.
    if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!r) r = SDL_CreateRenderer(window, -1, 0);
    return r;
}

}  // namespace

bool presentForced() {
    const char* v = getenv("SPINDREL_PRESENT");
    return v && *v == '1';
}

Presenter::Presenter(SDL_Window* window, int width, int height)
    : window_(window), width_(width), height_(height) {
    renderer_ = createRenderer(window);
    if (!renderer_) return;
    // SDL reads this hint when a texture is created, so it has to be set before the call below.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // The frame is opaque: a texture without alpha is copied, not blended, and matches the usual window
    // format, so SDL's own renderer copies it row by row.
    texture_ =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (texture_) SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    shown_.assign(size_t(width) * height, 0);
    // SDL now holds a pointer to this object, which must stay at its address until the destructor
    // removes the watch.
    SDL_AddEventWatch(&Presenter::onEvent, this);
}

Presenter::~Presenter() {
    // The watch goes first, so no event can reach the object while it is being torn down.
    SDL_DelEventWatch(&Presenter::onEvent, this);
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
}

int Presenter::onEvent(void* self, SDL_Event* event) {
    auto* p = static_cast<Presenter*>(self);
    if (event->type == SDL_RENDER_TARGETS_RESET || event->type == SDL_RENDER_DEVICE_RESET) p->repaint_ = true;
    if (event->type == SDL_WINDOWEVENT && event->window.windowID == SDL_GetWindowID(p->window_)) {
        switch (event->window.event) {
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_RESIZED:
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
                p->repaint_ = true;
                break;
            default:
                break;
        }
    }
    // SDL ignores the return value of an event watch; the event still goes to the queue.
    return 0;
}

void Presenter::outputSize(int* w, int* h) const {
    *w = *h = 0;
    if (renderer_ && SDL_GetRendererOutputSize(renderer_, w, h) != 0) *w = *h = 0;
}

const char* Presenter::rendererName() const {
    SDL_RendererInfo info;
    if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0) return "none";
    return info.name;
}

int Presenter::refreshRate() const {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window_);
    // 0 stands for an unknown rate, which the pacer treats as 60 Hz.
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return mode.refresh_rate;
}

void Presenter::present(const uint32_t* frame, int x, int y, int w, int h, bool unchanged) {
    // The pacer also runs when show skips the frame or there is no texture: the measured time is
    // then close to zero, and the sleep keeps the loop from spinning.
    if (pacing_) pacer_.presentStarts();
    if (texture_) show(frame, x, y, w, h, unchanged);
    if (pacing_) pacer_.presentEnded(refreshRate());
}

void Presenter::show(const uint32_t* frame, int x, int y, int w, int h, bool unchanged) {
    const int rect[4] = {x, y, w, h};
    const size_t bytes = shown_.size() * 4;
    const bool sameRect = memcmp(rect, shownRect_, sizeof rect) == 0;
    // The caller's word counts only after a first upload, and then saves comparing the whole
    // frame.
    const bool sameFrame = (unchanged && uploads_) || memcmp(frame, shown_.data(), bytes) == 0;
    // Most frames of a still screen are the last one again: nothing to upload, nothing to show.
    if (!sameFrame || !sameRect || repaint_ || !uploads_) {
        // A moved rectangle or a repaint alone reuses the texture's contents. The uploads_ test
        // matters for a first frame of all zeros, which equals the initial shown_ yet has never
        // reached the texture.
        if (!sameFrame || !uploads_) {
            SDL_UpdateTexture(texture_, nullptr, frame, width_ * 4);
            memcpy(shown_.data(), frame, bytes);
            ++uploads_;
        }
        memcpy(shownRect_, rect, sizeof rect);
        // Cleared before drawing, so an event that arrives during the present still causes another
        // one.
        repaint_ = false;
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        // Blackens the area around the rectangle; the back buffer's contents are not defined after
        // a present.
        SDL_RenderClear(renderer_);
        SDL_Rect dst = {x, y, w, h};
        // An empty rectangle becomes null, which stretches the frame over the whole output.
        SDL_RenderCopy(renderer_, texture_, nullptr, w > 0 && h > 0 ? &dst : nullptr);
        SDL_RenderPresent(renderer_);
        ++presents_;
    }
}

bool Presenter::readBack(uint32_t* out, int w, int h) {
    if (!renderer_) return false;
    // Only the corner comes from the last present; the size is the caller's, and out must hold w *
    // h pixels.
    SDL_Rect r = {shownRect_[0], shownRect_[1], w, h};
    if (SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_ARGB8888, out, w * 4) != 0) return false;
    for (int i = 0; i < w * h; ++i) out[i] |= 0xFF000000u;  // the frame's alpha, which the window drops
    return true;
}

}  // namespace plat
