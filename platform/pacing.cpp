/*
 * Turns the time a present took into a sleep and a new reference. paceFrame only does arithmetic
 * on the times it is given; FramePacer supplies the clock and carries the reference from frame to
 * frame.
 */
#include "platform/pacing.h"

#include "base/clock.h"

namespace plat {

namespace {
double nowMs() {
    return double(perfCounter()) * 1000.0 / double(perfFrequency());
}
}  // namespace

double refreshIntervalMs(int refreshHz) {
    return 1000.0 / (refreshHz > 0 ? refreshHz : 60);
}

PaceStep paceFrame(int refreshHz, double presentMs, double previousFrameAt, double now) {
    const double interval = refreshIntervalMs(refreshHz);
    if (previousFrameAt < 0 || presentMs >= interval / 2) return PaceStep{0, now};
    // With 60 Hz and a reference of 100, due is 116.67: now 110 sleeps 6.67, now 120 keeps 116.67,
    // now 140 starts again from 140.
    const double due = previousFrameAt + interval;
    if (now >= due) return PaceStep{0, now - due < interval ? due : now};
    return PaceStep{due - now, due};
}

void FramePacer::presentStarts() {
    presentStartedAt_ = nowMs();
}

void FramePacer::presentEnded(int refreshHz) {
    const double now = nowMs();
    const PaceStep step = paceFrame(refreshHz, now - presentStartedAt_, previousFrameAt_, now);
    previousFrameAt_ = step.nextFrameAt;
    if (step.sleepMs > 0) sleepUs(uint32_t(step.sleepMs * 1000.0));
}

}  // namespace plat
