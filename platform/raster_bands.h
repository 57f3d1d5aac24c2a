#pragma once
// Draw commands recorded while a scene is drawn, then rasterized in horizontal bands on two threads at
// once. The frame is cut into more bands than threads and each thread takes the next band left until
// none is, so the work splits by what it costs, not by rows: a band full of pearls is one band, and a
// thread the system keeps waiting simply takes fewer. Every pixel belongs to exactly one band and is
// computed the same way, so the picture does not depend on how many threads drew it.
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/raster.h"

namespace plat {

struct RasterCommand {
    enum Kind : uint8_t { Triangle, Quad, Clear } kind;
    DrawState state;
    Vertex v[4];  // triangle: 3; quad: top-left, bottom-left, top-right, bottom-right
    uint32_t colour;
    int x0, y0, x1, y1;  // clear rectangle
};

class RasterQueue {
  public:
    explicit RasterQueue(int capacity);
    ~RasterQueue();
    RasterQueue(const RasterQueue&) = delete;
    RasterQueue& operator=(const RasterQueue&) = delete;

    bool empty() const { return count_ == 0; }
    bool full() const { return count_ == int(commands_.size()); }
    RasterCommand& push() { return commands_[size_t(count_++)]; }
    // Draws every recorded command into the target and empties the queue.
    void run(const RasterTarget& target);
    void setThreads(int threads) { threads_ = threads < 1 ? 1 : (threads > 2 ? 2 : threads); }

  private:
    // Clears that the opaque rectangles drawn right after them cover entirely (a full-screen picture)
    // change no pixel: they are made empty.
    void dropHiddenClears();
    void drawRows(int thread, int y0, int y1);
    // Takes and draws bands until none is left.
    void drawBands(int thread);
    void workerMain(unsigned seen);
    // Keeps the worker off the processor the calling thread is on.
    void keepWorkerApart();

    std::vector<RasterCommand> commands_;
    std::vector<int16_t> top_, bottom_;  // rows each command can touch, so a band skips the others cheaply
    int count_ = 0;
    int threads_ = 1;
    RasterTarget target_{};
    SpanScratch scratch_[2];
    int bandRows_ = 0;
    int soloRuns_ = 0;       // draws left to do alone after the worker stalled
    int workerAvoids_ = -1;  // the processor the worker may not use, or none
    // Between frames the next band is far past the last, so a worker that wakes late takes nothing.
    std::atomic<int> bandCount_{0}, nextBand_{1 << 30}, bandsDone_{0};
    std::atomic<int64_t> bandNanos_{0};  // processor time both threads spent on this draw's bands

    std::thread worker_;
    std::mutex mutex_;
    std::condition_variable wake_, finished_;
    unsigned job_ = 0;
    bool quit_ = false;
};

}  // namespace plat
