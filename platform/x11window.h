#pragma once
// What SDL cannot tell reliably on X11, asked of the X server itself.
struct SDL_Window;

namespace plat {

// True when the real X window does not have the size SDL believes it has: SDL asks the window manager
// for full screen and takes it as done, and without a window manager nothing happens. False on other
// video drivers.
bool x11SizeDisagrees(SDL_Window* window);

// The pointer relative to the window, as the server has it now (SDL's own global position can be stale
// until the pointer next moves). False on other video drivers.
bool x11PointerInWindow(SDL_Window* window, int* x, int* y);

// True when the window is on an X server that offers no direct rendering (neither DRI3 nor DRI2: a virtual
// X server, a remote display): any GL there draws on the processor. False on other video drivers.
bool x11WithoutDirectRendering(SDL_Window* window);

}  // namespace plat
