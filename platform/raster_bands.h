#pragma once
// Draw commands recorded while a scene is drawn, then rasterized in two horizontal bands at once (the
// calling thread takes the top band, one worker the bottom). Every pixel belongs to exactly one band and
// is computed the same way, so the picture does not depend on how many threads drew it.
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
    void drawBand(int band, int y0, int y1);
    void workerMain(unsigned seen);

    std::vector<RasterCommand> commands_;
    int count_ = 0;
    int threads_ = 1;
    RasterTarget target_{};
    SpanScratch scratch_[2];
    int bandSplit_ = 0;

    std::thread worker_;
    std::mutex mutex_;
    std::condition_variable wake_, finished_;
    unsigned job_ = 0, done_ = 0;
    bool quit_ = false;
};

}  // namespace plat
