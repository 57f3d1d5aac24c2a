#pragma once
// Showing the device's frame in the window, the cheapest sharp way this machine has. With a GPU the frame
// is uploaded to a streaming texture and the renderer scales it into the letterbox. Without one (a
// software GL, as on a virtual X server or a machine without drivers, or no accelerated renderer at all)
// a renderer would only spend a processor's time imitating a GPU, so the frame goes straight into the
// window's own surface: copied at 1:1, scaled by our own bilinear scaler when the window is larger, black
// bars around it. A frame equal to the one on screen is not shown again unless the window needs
// repainting, and every present is followed by pacing to the display's refresh.
#include <cstdint>
#include <vector>

#include "platform/pacing.h"
#include "platform/picturescale.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
union SDL_Event;

namespace plat {

// How the frame reaches the window. `Cheapest` decides by what is here (SPINDREL_PRESENT_WAY=surface or
// renderer decides instead, for measuring one against the other).
enum class PresentWay { Cheapest, WindowSurface, Renderer };

class Presenter {
  public:
    Presenter(SDL_Window* window, int width, int height, PresentWay way = PresentWay::Cheapest);
    ~Presenter();
    Presenter(const Presenter&) = delete;
    Presenter& operator=(const Presenter&) = delete;

    bool ready() const { return texture_ != nullptr || onSurface_; }
    PresentWay way() const { return onSurface_ ? PresentWay::WindowSurface : PresentWay::Renderer; }
    // Shows `frame` (width x height pixels 0xAARRGGBB) in the rectangle x, y, w, h of the window's drawable
    // area, black around it, then sleeps out the rest of the refresh interval when presenting did not wait.
    // `unchanged`: the caller knows the frame is the last one presented, so it is not compared again.
    void present(const uint32_t* frame, int x, int y, int w, int h, bool unchanged = false);
    void setPacing(bool on) { pacing_ = on; }
    // The size the picture is really drawn at (window, maximised, full screen, HiDPI); 0 x 0 without one.
    void outputSize(int* w, int* h) const;
    // When the coming frame is due to begin, in ms on the performance counter; -1 when unknown.
    double frameDueMs() const { return pacing_ ? pacer_.frameDue() : -1; }
    // When the last frame shown went to the window (before pacing slept), same clock; -1 before one.
    double shownAtMs() const { return shownAt_; }
    // Which of SDL's renderers shows the frame ("software", "opengl", ...), or "window surface".
    const char* rendererName() const;
    // How many frames were taken in (uploaded or copied) and how many presented (tests).
    int uploads() const { return uploads_; }
    int presents() const { return presents_; }
    // The pixels in the last presented rectangle, read back before the next present (tests).
    bool readBack(uint32_t* out, int w, int h);

  private:
    void showWithRenderer(const uint32_t* frame, int x, int y, int w, int h, bool changed);
    void showOnSurface(const uint32_t* frame, int x, int y, int w, int h, bool changed);
    // At 1:1 on the window surface the surface itself holds the frame on screen: rows are compared with it
    // and only those that changed are copied and shown. False when it cannot be used.
    bool showChangedRows(const uint32_t* frame, int x, int y, bool unchanged);
    // Leaving 1:1: what the surface shows becomes the frame on screen again.
    void takeBackShown();
    void presentEnded(int presentsBefore);
    bool startRenderer();
    bool startSurface();
    static int onEvent(void* self, SDL_Event* event);
    int refreshRate() const;

    SDL_Window* window_;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    bool onSurface_ = false;
    SDL_Surface* surface_ = nullptr;  // the window surface last drawn into, to notice a new one
    PictureScaler scaler_;
    int width_, height_;
    std::vector<uint32_t> shown_;  // the frame on screen, unless the surface holds it at 1:1
    bool shownOnSurface_ = false;
    int shownRect_[4] = {};
    bool repaint_ = true;  // the window lost what it showed (exposed, resized, restored)
    bool pacing_ = true;
    int refreshOverride_ = 0;
    int uploads_ = 0, presents_ = 0;
    double shownAt_ = -1;
    FramePacer pacer_;
};

// Presenting to SDL's dummy video driver as if it were a screen (SPINDREL_PRESENT=1): bench_idle measures
// a present's cost without a display.
bool presentForced();

}  // namespace plat
