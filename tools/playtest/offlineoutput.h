#pragma once
// The offline sound output played on the virtual clock: without it no sound ever ends, so the throw-away
// copies every shot plays are never collected and a long headless run only grows. It also keeps count of
// the samples that reached full scale, the ones the mix clipped.
#include <cstdint>
#include <vector>

class OfflineOutput {
  public:
    // Renders the output frames due after `ms` more of game time; true when any of them was not silent.
    bool advance(int ms);

    int64_t renderedSamples() const { return 2 * renderedFrames_; }
    int64_t clippedSamples() const { return clippedSamples_; }
    // Runs of clipped samples closer than 10 ms count as one moment.
    int64_t clipMoments() const { return clipMoments_; }
    int loudestSample() const { return loudest_; }

  private:
    std::vector<int16_t> out_;
    int64_t elapsedMs_ = 0;
    int64_t renderedFrames_ = 0;
    int64_t clippedSamples_ = 0;
    int64_t clipMoments_ = 0;
    int64_t lastClipFrame_ = -1;
    int loudest_ = 0;
};
