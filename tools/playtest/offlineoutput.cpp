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
    bool loud = false;
    constexpr int64_t kMomentFrames = plat::kOutputRate / 100;
    for (int64_t i = 0; i < due * 2; ++i) {
        const int16_t s = out_[std::size_t(i)];
        if (s != 0) loud = true;
        const int magnitude = s < 0 ? -int(s) : int(s);
        if (magnitude > loudest_) loudest_ = magnitude;
        if (s == 32767 || s == -32768) {
            const int64_t frame = renderedFrames_ + i / 2;
            if (lastClipFrame_ < 0 || frame - lastClipFrame_ > kMomentFrames) ++clipMoments_;
            lastClipFrame_ = frame;
            ++clippedSamples_;
        }
    }
    renderedFrames_ += due;
    return loud;
}
