#include "offlineoutput.h"

#include <cstddef>

#include "platform/audio.h"

bool OfflineOutput::advance(int ms) {
    // Whole output frames of the time so far, so no rounding drifts over a long run.
    elapsedMs_ += ms;
    int64_t due = elapsedMs_ * plat::kOutputRate / 1000 - renderedFrames_;
    if (due <= 0) return false;
    // Grows to the longest frame once, then stays.
    if (out_.size() < std::size_t(due) * 2) out_.resize(std::size_t(due) * 2);
    plat::audioRenderOffline(out_.data(), int(due));
    renderedFrames_ += due;
    for (int64_t i = 0; i < due * 2; ++i)
        if (out_[std::size_t(i)] != 0) return true;
    return false;
}
