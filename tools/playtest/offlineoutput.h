#pragma once
// The offline sound output played on the virtual clock: without it no sound ever ends, so the throw-away
// copies every shot plays are never collected and a long headless run only grows.
#include <cstdint>
#include <vector>

class OfflineOutput {
  public:
    // Renders the output frames due after `ms` more of game time; true when any of them was not silent.
    bool advance(int ms);

  private:
    std::vector<int16_t> out_;
    int64_t elapsedMs_ = 0;
    int64_t renderedFrames_ = 0;
};
