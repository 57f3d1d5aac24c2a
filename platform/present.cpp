/*
 * Settles on an SDL renderer or the window's own surface at construction, then shows frames
 * through the one chosen. present leads: with the picture at 1:1 where it was, it tries
 * showChangedRows; otherwise it compares the frame with shown_ and draws through showOnSurface or
 * showWithRenderer. shownRect_ and surface_ remember where the last picture went, uploads_ at 0
 * means the screen's content is unknown, and repaint_, set by the event watch, makes even an equal
 * frame be drawn again. Both paths end in presentEnded, which notes the time and runs the pacer.
 */
#include "platform/present.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "base/clock.h"
#include "platform/windowgeometry.h"
#include "platform/x11window.h"

namespace plat {

namespace {

SDL_Renderer* createRenderer(SDL_Window* window) {
    // Presenting waits for the display's refresh where the renderer can; the pacer covers the rest.
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Each attempt asks for less; the last takes whatever renderer SDL offers, its software one
    // included.
    if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!r) r = SDL_CreateRenderer(window, -1, 0);
    return r;
}

bool videoDriverIs(const char* name) {
    const char* d = SDL_GetCurrentVideoDriver();
    return d && strcmp(d, name) == 0;
}

// A renderer that draws with the processor however it calls itself: SDL's own software renderer, or a
// GL whose driver is a software rasterizer.
bool drawsOnProcessor(SDL_Renderer* r) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(r, &info) != 0 || !(info.flags & SDL_RENDERER_ACCELERATED)) return true;
    // The prefix also covers opengles and opengles2. Other accelerated renderers count as a GPU
    // without a closer look.
    if (strncmp(info.name, "opengl", 6) != 0) return false;
    // The renderer's context is current after its creation.
    using GetString = const unsigned char* (*)(unsigned);
    // Looked up at run time, so nothing here links against GL. Without the function or a name the
    // renderer is kept.
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned kGlRenderer = 0x1F01;
    const char* name = getString ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
    if (!name) return false;
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer", "SWR"})
        if (strstr(name, soft)) return true;
    return false;
}

// The window surface holds pixels as the frame does (0x??RRGGBB in 32 bits).
bool frameLayout(const SDL_Surface* s) {
    // Null is refused as well, so the result of SDL_GetWindowSurface can be passed in unchecked.
    // The top byte's mask does not matter.
    return s && s->format->BytesPerPixel == 4 && s->format->Rmask == 0xFF0000 && s->format->Gmask == 0xFF00 &&
           s->format->Bmask == 0xFF;
}

PresentWay wayAsked(PresentWay way) {
    // A way named by the caller wins over the environment, and an unknown value leaves the choice
    // open.
    if (way != PresentWay::Cheapest) return way;
    const char* v = getenv("SPINDREL_PRESENT_WAY");
    if (v && strcmp(v, "surface") == 0) return PresentWay::WindowSurface;
    if (v && strcmp(v, "renderer") == 0) return PresentWay::Renderer;
    return PresentWay::Cheapest;
}

}  // namespace

bool presentForced() {
    const char* v = getenv("SPINDREL_PRESENT");
    return v && *v == '1';
}

Presenter::Presenter(SDL_Window* window, int width, int height, PresentWay way)
    : window_(window), width_(width), height_(height) {
    // Text that is not a number gives 0, which refreshRate passes over in favour of the display's
    // own rate.
    if (const char* hz = getenv("SPINDREL_REFRESH_HZ")) refreshOverride_ = atoi(hz);
    // These zeros are not mistaken for a shown frame, because present compares with them only once
    // uploads_ is above 0.
    shown_.assign(size_t(width) * height, 0);
    way = wayAsked(way);
    // Memory framebuffers and X servers without direct rendering have no GPU to ask.
    const bool noGpu =
        videoDriverIs("dummy") || videoDriverIs("offscreen") || x11WithoutDirectRendering(window);
    if (way == PresentWay::WindowSurface || (way == PresentWay::Cheapest && noGpu)) {
        if (!startSurface()) startRenderer();
    } else if (startRenderer() && way == PresentWay::Cheapest && drawsOnProcessor(renderer_)) {
        // SDL does not allow a window's surface and a renderer on it together, so the renderer
        // goes first. The pointers are cleared because ready() and the destructor go by them.
        SDL_DestroyTexture(texture_);
        SDL_DestroyRenderer(renderer_);
        texture_ = nullptr, renderer_ = nullptr;
        if (!startSurface()) startRenderer();
    }
    // A watch sees events as they are queued and leaves them for the main loop. It holds this
    // object's address, so the object must stay where it is until the destructor removes the
    // watch.
    SDL_AddEventWatch(&Presenter::onEvent, this);
}

Presenter::~Presenter() {
    // Removed first so that no event reaches an object being taken apart; the texture then goes
    // before the renderer that owns it.
    SDL_DelEventWatch(&Presenter::onEvent, this);
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
}

bool Presenter::startRenderer() {
    renderer_ = createRenderer(window_);
    if (!renderer_) return false;
    // SDL reads this hint when a texture is created, so it has to be set before the call below.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // The frame is opaque: a texture without alpha is copied, not blended, and matches the usual window
    // format, so SDL's own renderer copies it row by row.
    texture_ =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, width_, height_);
    if (texture_) SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    return texture_ != nullptr;
}

bool Presenter::startSurface() {
    // The system's own framebuffer (shared memory on X11), not one SDL would make from a renderer.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Another pixel layout is turned down, since frames are copied into the surface and compared
    // with it byte for byte.
    onSurface_ = frameLayout(SDL_GetWindowSurface(window_));
    return onSurface_;
}

// Only marks the window for repainting; the drawing waits for the next present. SDL ignores what a
// watch returns.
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
    return 0;
}

void Presenter::outputSize(int* w, int* h) const {
    *w = *h = 0;
    if (onSurface_) {
        // A surface is counted in pixels, whatever the desktop's scale.
        if (const SDL_Surface* s = SDL_GetWindowSurface(window_)) *w = s->w, *h = s->h;
    } else if (renderer_ && SDL_GetRendererOutputSize(renderer_, w, h) != 0)
        *w = *h = 0;
}

const char* Presenter::rendererName() const {
    if (onSurface_) return "window surface";
    SDL_RendererInfo info;
    if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0) return "none";
    return info.name;
}

int Presenter::refreshRate() const {
    if (refreshOverride_ > 0) return refreshOverride_;
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window_);
    // 0 stands for unknown, which refreshIntervalMs turns into 60 Hz.
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return mode.refresh_rate;
}

void Presenter::present(const uint32_t* frame, int x, int y, int w, int h, bool unchanged) {
    if (pacing_) pacer_.presentStarts();
    // The drawing methods can give up early, so presentEnded compares this count to learn whether
    // anything was really shown.
    const int presentsBefore = presents_;
    if (ready()) {
        const int rect[4] = {x, y, w, h};
        const bool sameRect = memcmp(rect, shownRect_, sizeof rect) == 0;
        // Unscaled and in the same place, the surface itself is the copy to compare with, and
        // shown_ is left to fall behind. A move, a scaled size, a pending repaint or an unknown
        // screen needs the full path below.
        if (onSurface_ && sameRect && !repaint_ && uploads_ && w == width_ && h == height_ &&
            showChangedRows(frame, x, y, unchanged)) {
            presentEnded(presentsBefore);
            return;
        }
        // Has to come before the comparison, which needs shown_ up to date, and before drawing,
        // which would overwrite the only copy of the last frame.
        if (shownOnSurface_) takeBackShown();
        // The caller's word that nothing changed counts only when a frame has been taken in
        // before.
        const bool sameFrame =
            uploads_ && (unchanged || memcmp(frame, shown_.data(), shown_.size() * 4) == 0);
        // Most frames of a still screen are the last one again: nothing to take in, nothing to show.
        if (!sameFrame || !sameRect || repaint_) {
            if (!sameFrame) {
                memcpy(shown_.data(), frame, shown_.size() * 4);
                ++uploads_;
            }
            if (onSurface_)
                showOnSurface(frame, x, y, w, h, !sameFrame);
            else
                showWithRenderer(frame, x, y, w, h, !sameFrame);
        }
    }
    presentEnded(presentsBefore);
}

void Presenter::presentEnded(int presentsBefore) {
    // A frame that was skipped leaves the earlier time standing.
    if (presents_ != presentsBefore) shownAt_ = double(perfCounter()) * 1000.0 / double(perfFrequency());
    // Runs for skipped frames too; otherwise a still screen would let the loop spin.
    if (pacing_) pacer_.presentEnded(refreshRate());
}

bool Presenter::showChangedRows(const uint32_t* frame, int x, int y, bool unchanged) {
    SDL_Surface* s = SDL_GetWindowSurface(window_);
    if (s != surface_ || !frameLayout(s)) return false;  // a new surface holds nothing yet
    // From here the surface may be newer than shown_; the flag makes present fetch it back before
    // relying on shown_ again.
    shownOnSurface_ = true;
    if (unchanged) return true;
    if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return false;
    const size_t rowBytes = size_t(width_) * 4;
    int first = -1, last = -1;
    for (int row = 0; row < height_; ++row) {
        // The pitch is in bytes and may exceed the picture's width, hence the division and the
        // row-by-row walk.
        uint32_t* on = static_cast<uint32_t*>(s->pixels) + size_t(y + row) * (s->pitch / 4) + x;
        const uint32_t* in = frame + size_t(row) * width_;
        if (memcmp(on, in, rowBytes) == 0) continue;
        memcpy(on, in, rowBytes);
        if (first < 0) first = row;
        last = row;
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    // Nothing differed, so nothing is sent and neither count moves.
    if (first < 0) return true;
    // One band from the first changed row to the last: with rows 10 and 200 changed, two rows are
    // copied but 191 are sent to the window.
    const SDL_Rect changed = {x, y + first, width_, last - first + 1};
    SDL_UpdateWindowSurfaceRects(window_, &changed, 1);
    ++uploads_;
    ++presents_;
    return true;
}

void Presenter::takeBackShown() {
    shownOnSurface_ = false;
    SDL_Surface* s = SDL_GetWindowSurface(window_);
    if (s != surface_ || !frameLayout(s) || SDL_MUSTLOCK(s)) {
        uploads_ = 0;  // nothing known of what is on screen: the next frame is taken in whatever it is
        return;
    }
    // The flag is set only at 1:1, so the shown rectangle is width_ by height_ and its rows copy
    // straight back.
    for (int row = 0; row < height_; ++row)
        memcpy(shown_.data() + size_t(row) * width_,
               static_cast<const uint32_t*>(s->pixels) + size_t(shownRect_[1] + row) * (s->pitch / 4) +
                   shownRect_[0],
               size_t(width_) * 4);
}

void Presenter::showWithRenderer(const uint32_t* frame, int x, int y, int w, int h, bool changed) {
    // The texture keeps its pixels between presents, so a move or a repaint needs no new upload.
    if (changed) SDL_UpdateTexture(texture_, nullptr, frame, width_ * 4);
    shownRect_[0] = x, shownRect_[1] = y, shownRect_[2] = w, shownRect_[3] = h;
    // Cleared before drawing, so an event that arrives during the present still brings another
    // repaint.
    repaint_ = false;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    // The back buffer's content is not kept after a present, so the bars are painted every time.
    SDL_RenderClear(renderer_);
    SDL_Rect dst = {x, y, w, h};
    // An empty rectangle stretches the frame over the whole output.
    SDL_RenderCopy(renderer_, texture_, nullptr, w > 0 && h > 0 ? &dst : nullptr);
    SDL_RenderPresent(renderer_);
    ++presents_;
}

void Presenter::showOnSurface(const uint32_t* frame, int x, int y, int w, int h, bool) {
    // Asked every time: a resized window gets a new surface.
    SDL_Surface* s = SDL_GetWindowSurface(window_);
    if (!frameLayout(s)) return;
    // A new surface has neither picture nor bars, so all of it must be painted.
    if (s != surface_) repaint_ = true, surface_ = s;
    // A rectangle reaching outside the surface (the window changed under it) is fitted inside.
    if (w <= 0 || h <= 0 || x < 0 || y < 0 || x + w > s->w || y + h > s->h) {
        // The fitted rectangle is what shownRect_ records, so the next present asking for the
        // outside one again does not match and draws anew.
        const RECT box = letterboxRect(s->w, s->h, width_, height_);
        x = box.left, y = box.top, w = box.right - box.left, h = box.bottom - box.top;
        if (w <= 0 || h <= 0) return;
    }
    // Bars painted earlier are right only while the picture stays put; after a move or resize,
    // parts of the old picture would remain beside the new one.
    const bool whole =
        repaint_ || x != shownRect_[0] || y != shownRect_[1] || w != shownRect_[2] || h != shownRect_[3];
    if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return;
    if (whole) SDL_FillRect(s, nullptr, 0);  // the bars
    const int pitch = s->pitch / 4;
    scaler_.scale(frame, width_, height_, static_cast<uint32_t*>(s->pixels) + size_t(y) * pitch + x, pitch, w,
                  h);
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    const SDL_Rect picture = {x, y, w, h};
    // The bars were repainted too, so the whole window is sent; otherwise the picture's rectangle
    // is enough.
    if (whole)
        SDL_UpdateWindowSurface(window_);
    else
        SDL_UpdateWindowSurfaceRects(window_, &picture, 1);
    shownRect_[0] = x, shownRect_[1] = y, shownRect_[2] = w, shownRect_[3] = h;
    repaint_ = false;
    ++presents_;
}

bool Presenter::readBack(uint32_t* out, int w, int h) {
    if (onSurface_) {
        const SDL_Surface* s = surface_;
        // Fails before the first draw, and when the asked size would run past the surface's right
        // or bottom edge.
        if (!s || shownRect_[0] + w > s->w || shownRect_[1] + h > s->h) return false;
        const int pitch = s->pitch / 4;
        // The surface's top byte carries no alpha, so it is forced to FF here, which makes the
        // pixels comparable with those read from a renderer.
        for (int row = 0; row < h; ++row)
            for (int col = 0; col < w; ++col)
                out[row * w + col] =
                    static_cast<const uint32_t*>(
                        s->pixels)[size_t(shownRect_[1] + row) * pitch + shownRect_[0] + col] |
                    0xFF000000u;
        return true;
    }
    if (!renderer_) return false;
    SDL_Rect r = {shownRect_[0], shownRect_[1], w, h};
    if (SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_ARGB8888, out, w * 4) != 0) return false;
    for (int i = 0; i < w * h; ++i) out[i] |= 0xFF000000u;  // the frame's alpha, which the window drops
    return true;
}

}  // namespace plat
