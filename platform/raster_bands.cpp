#include "platform/raster_bands.h"

#include <algorithm>

#if defined(__SSE2__) && !defined(SPINDREL_NO_SIMD)
#include <emmintrin.h>
#endif

namespace plat {

namespace {

// Below this many commands a second thread costs more to wake than it saves.
constexpr int kThreadedMinimum = 16;

// The compiler leaves a plain fill one pixel per store; a clear covers the whole frame every frame.
void fillRow(uint32_t* p, int count, uint32_t colour) {
    int i = 0;
#if defined(__SSE2__) && !defined(SPINDREL_NO_SIMD)
    const __m128i c = _mm_set1_epi32(int(colour));
    for (; i + 4 <= count; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), c);
#endif
    for (; i < count; ++i) p[i] = colour;
}

void drawCommand(const RasterTarget& target, const RasterCommand& c, int y0, int y1, SpanScratch& scratch) {
    DrawState st = c.state;
    st.clipY0 = std::max(st.clipY0, y0);
    st.clipY1 = std::min(st.clipY1, y1);
    if (st.clipY0 >= st.clipY1) return;
    switch (c.kind) {
        case RasterCommand::Triangle:
            rasterTriangle(target, st, scratch, c.v[0], c.v[1], c.v[2]);
            break;
        case RasterCommand::Quad:
            if (!rasterQuad(target, st, scratch, c.v[0], c.v[1], c.v[2], c.v[3])) {
                rasterTriangle(target, st, scratch, c.v[0], c.v[1], c.v[2]);
                rasterTriangle(target, st, scratch, c.v[1], c.v[3], c.v[2]);
            }
            break;
        case RasterCommand::Clear: {
            const int x0 = std::max(c.x0, 0), x1 = std::min(c.x1, target.width);
            const int top = std::max(c.y0, std::max(y0, 0)),
                      bottom = std::min(c.y1, std::min(y1, target.height));
            if (x0 >= x1) break;
            for (int y = top; y < bottom; ++y)
                fillRow(target.pixels + size_t(y) * target.width + x0, x1 - x0, c.colour);
            break;
        }
    }
}

}  // namespace

RasterQueue::RasterQueue(int capacity) : commands_(size_t(capacity)) {}

RasterQueue::~RasterQueue() {
    if (worker_.joinable()) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            quit_ = true;
        }
        wake_.notify_one();
        worker_.join();
    }
}

void RasterQueue::drawBand(int band, int y0, int y1) {
    for (int i = 0; i < count_; ++i) drawCommand(target_, commands_[size_t(i)], y0, y1, scratch_[band]);
}

void RasterQueue::workerMain(unsigned seen) {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return quit_ || job_ != seen; });
        if (quit_) return;
        seen = job_;
        lock.unlock();
        drawBand(1, bandSplit_, target_.height);
        lock.lock();
        done_ = seen;
        finished_.notify_one();
    }
}

void RasterQueue::run(const RasterTarget& target) {
    if (count_ == 0) return;
    target_ = target;
    if (threads_ < 2 || count_ < kThreadedMinimum || target.height < 2) {
        drawBand(0, 0, target.height);
        count_ = 0;
        return;
    }
    // The worker starts from the job count as it is now, before the first job is posted.
    if (!worker_.joinable()) worker_ = std::thread([this, start = job_] { workerMain(start); });
    bandSplit_ = target.height / 2;
    unsigned job;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        job = ++job_;
    }
    wake_.notify_one();
    drawBand(0, 0, bandSplit_);
    {
        std::unique_lock<std::mutex> lock(mutex_);
        finished_.wait(lock, [&] { return done_ == job; });
    }
    count_ = 0;
}

}  // namespace plat
