#pragma once
// Showing the device's frame in the window: the frame is uploaded to a streaming texture and the renderer
// scales it into the letterbox. A frame equal to the one on screen is not shown again unless the window
// needs repainting, and every present is followed by pacing to the display's refresh.
#include <cstdint>
#include <vector>

#include "platform/pacing.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace plat {

class Presenter {
  public:
    Presenter(SDL_Window* window, int width, int height);
    ~Presenter();
    Presenter(const Presenter&) = delete;
    Presenter& operator=(const Presenter&) = delete;

    bool ready() const { return texture_ != nullptr; }
    // Shows `frame` (width x height pixels 0xAARRGGBB) in the rectangle x, y, w, h of the window's drawable
    // area, black around it, then sleeps out the rest of the refresh interval when presenting did not wait.
    // `unchanged`: the caller knows the frame is the last one presented, so it is not compared again.
    void present(const uint32_t* frame, int x, int y, int w, int h, bool unchanged = false);
    void setPacing(bool on) { pacing_ = on; }
    // The size the renderer really draws at (window, maximised, full screen, HiDPI); 0 x 0 without one.
    void outputSize(int* w, int* h) const;
    // Which of SDL's renderers shows the frame ("software", "opengl", ...).
    const char* rendererName() const;
    // How many frames were uploaded and how many presented (tests).
    int uploads() const { return uploads_; }
    int presents() const { return presents_; }
    // The pixels in the last presented rectangle, read back from the renderer before its next present
    // (tests).
    bool readBack(uint32_t* out, int w, int h);

  private:
    void show(const uint32_t* frame, int x, int y, int w, int h, bool unchanged);
    static int onEvent(void* self, SDL_Event* event);
    int refreshRate() const;

    SDL_Window* window_;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int width_, height_;
    std::vector<uint32_t> shown_;  // the frame on screen
    int shownRect_[4] = {};
    bool repaint_ = true;  // the window lost what it showed (exposed, resized, restored)
    bool pacing_ = true;
    int uploads_ = 0, presents_ = 0;
    FramePacer pacer_;
};

// Presenting to SDL's dummy video driver as if it were a screen (SPINDREL_PRESENT=1): bench_idle measures
// a present's cost without a display.
bool presentForced();

}  // namespace plat
