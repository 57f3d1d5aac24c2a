#pragma once
// The launcher's pictures: a JPEG background and PNG button looks, loaded into 32-bit ARGB surfaces
// (straight alpha) that SDL blends onto the frame.
#include <SDL.h>

#include <memory>
#include <string>

namespace autorun {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Picture = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Null when the file is missing or not a picture of its kind.
Picture loadJpeg(const std::string& path);
Picture loadPng(const std::string& path);

}  // namespace autorun
