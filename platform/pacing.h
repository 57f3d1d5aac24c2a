#pragma once
// Frames paced to the display. Where presenting waits for the display's refresh, it paces the loop by
// itself; where it does not (no vsync, or vsync refused, as on a virtual X server), the loop would draw
// thousands of identical frames a second, so after each present it sleeps out the rest of the refresh
// interval. The simulation's fixed steps do not depend on this: they follow the clock, not the frames.

namespace plat {

// The display's refresh interval; 60 Hz when the display does not say.
double refreshIntervalMs(int refreshHz);

struct PaceStep {
    double sleepMs;      // how long to sleep now
    double nextFrameAt;  // when this frame counts as shown: the reference for the next one
};

// One frame's pacing, all times in ms on one clock: `presentMs` is how long the present itself took,
// `previousFrameAt` the reference the last step returned (negative for the first frame). A present that
// took half an interval or more waited for the display, and nothing is added. Sleeping to a reference
// rather than from the moment of waking keeps oversleeping from adding up; a loop that fell more than an
// interval behind starts again from now instead of racing to catch up.
PaceStep paceFrame(int refreshHz, double presentMs, double previousFrameAt, double now);

// The clocked side: measures, sleeps, and keeps the reference between frames.
class FramePacer {
  public:
    // Call just before presenting.
    void presentStarts();
    // Call just after presenting (or after deciding there was nothing new to show); sleeps as needed.
    void presentEnded(int refreshHz);
    void reset() { previousFrameAt_ = -1; }
    // When the coming frame is due to begin (the end of the last one's refresh interval), in ms on the
    // performance counter; -1 before the first.
    double frameDue() const { return previousFrameAt_; }

  private:
    double previousFrameAt_ = -1;
    double presentStartedAt_ = 0;
};

}  // namespace plat
