#include "platform/raster_bands.h"

#include <time.h>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif
#ifdef __linux__
#include <pthread.h>
#include <sched.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstring>

#if defined(__SSE2__) && !defined(SPINDREL_NO_SIMD)
#include <emmintrin.h>
#endif

namespace plat {

#if defined(__x86_64__) || defined(__i386__)
// Processors without the write hint get the plain prefetch instead.
const bool kCpuHasPrefetchW = [] {
    unsigned a = 0, b = 0, c = 0, d = 0;
    return __get_cpuid(0x80000001u, &a, &b, &c, &d) && (c & bit_PRFCHW) != 0;
}();
#endif

namespace {

// How long one thread waits awake for the other before it sleeps: the worker, woken as a busy frame
// begins, for the frame to be posted (recording the rest of it takes about as long as waking a halted
// virtual processor, 50-100 us); the caller for the worker's last band. A frame recorded more slowly, or
// a worker put off by other programs, finds the thread asleep as before.
constexpr std::chrono::microseconds kAwakeWait{100};

// Waits awake until `done`, for at most kAwakeWait: far cheaper than sleeping when the other thread is
// about to post or finish, as a sleeping virtual processor takes tens of microseconds to wake.
template <typename Done>
bool spinUntil(Done done) {
    const auto deadline = std::chrono::steady_clock::now() + kAwakeWait;
    for (;;) {
        for (int i = 0; i < 64; ++i) {
            if (done()) return true;
#if defined(__x86_64__) || defined(__i386__)
            __builtin_ia32_pause();
#endif
        }
        if (std::chrono::steady_clock::now() >= deadline) return false;
    }
}

int64_t threadNanos() {
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return int64_t(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// The compiler leaves a plain fill one pixel per store; a clear covers the whole frame every frame.
void fillRow(uint32_t* p, int count, uint32_t colour) {
    int i = 0;
#if defined(__SSE2__) && !defined(SPINDREL_NO_SIMD)
    const __m128i c = _mm_set1_epi32(int(colour));
    for (; i + 4 <= count; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), c);
#endif
    for (; i < count; ++i) p[i] = colour;
}

// Rows [top, bottom) a command can touch (a little more for polygons, never less).
void commandRows(const RasterCommand& c, int height, int16_t* top, int16_t* bottom) {
    float y0 = 0, y1 = float(height);
    int clip0 = c.state.clipY0, clip1 = c.state.clipY1;
    if (c.kind == RasterCommand::Clear) {
        y0 = float(c.y0), y1 = float(c.y1);
    } else {
        const int n = c.kind == RasterCommand::Quad ? 4 : 3;
        y0 = y1 = c.v[0].y;
        for (int k = 1; k < n; ++k) y0 = std::min(y0, c.v[k].y), y1 = std::max(y1, c.v[k].y);
        y0 -= 1, y1 += 2;
    }
    // Not-a-number corners and far-off ones keep the whole frame: the rasterizer decides about them.
    const int a = y0 >= 0 ? (y0 < float(height) ? int(y0) : height) : 0;
    const int b = y1 >= 0 ? (y1 < float(height) ? int(y1) : height) : 0;
    *top = int16_t(std::max(std::max(a, clip0), 0));
    *bottom = int16_t(std::min(std::min(b, clip1), height));
    if (!(y0 == y0 && y1 == y1)) *top = 0, *bottom = int16_t(height);
}

static_assert(sizeof(DrawState) == 72, "a new field of the draw state is compared in sameState too");
static_assert(sizeof(Vertex) == 8 * 4, "vertices are compared byte for byte: no padding");

bool sameState(const DrawState& a, const DrawState& b) {
    return a.texture == b.texture && a.texWidth == b.texWidth && a.texHeight == b.texHeight &&
           a.linear == b.linear && a.clampU == b.clampU && a.clampV == b.clampV && a.colorOp == b.colorOp &&
           a.alphaOp == b.alphaOp && a.alphaTest == b.alphaTest && a.alphaRef == b.alphaRef &&
           a.blend == b.blend && a.srcBlend == b.srcBlend && a.destBlend == b.destBlend &&
           a.specular == b.specular && a.gouraud == b.gouraud && a.lastPixel == b.lastPixel &&
           a.clipX0 == b.clipX0 && a.clipY0 == b.clipY0 && a.clipX1 == b.clipX1 && a.clipY1 == b.clipY1;
}

// Field by field where it matters: slots keep whatever an earlier command of another kind left in the
// fields this kind does not use. Vertices the same bit for bit draw the same pixels.
bool sameCommand(const RasterCommand& a, const RasterCommand& b) {
    if (a.kind != b.kind || !sameState(a.state, b.state)) return false;
    if (a.kind == RasterCommand::Clear)
        return a.colour == b.colour && a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1;
    return memcmp(a.v, b.v, (a.kind == RasterCommand::Quad ? 4 : 3) * sizeof(Vertex)) == 0;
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

int bandsAround(int height, int meet, int* tops) {
    const int small = std::max(1, height / 48);
    if (meet < 0) meet = height / 2;
    meet = std::clamp(meet, 3 * small, std::max(3 * small, height - 3 * small));  // a large band each
    const int edges[RasterQueue::kMostBands] = {meet - 2 * small, meet - small,     meet,
                                                meet + small,     meet + 2 * small, height};
    int bands = 0;
    tops[0] = 0;
    for (int e : edges) {
        e = std::clamp(e, 0, height);
        if (e > tops[bands]) tops[++bands] = e;
    }
    return bands;
}

RasterQueue::RasterQueue(int capacity)
    : store_(size_t(capacity) * 2),
      capacity_(capacity),
      commands_(store_.data()),
      last_(store_.data() + capacity),
      top_(size_t(capacity)),
      bottom_(size_t(capacity)) {}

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

void RasterQueue::drawRows(int thread, int y0, int y1) {
    for (int i = 0; i < count_; ++i)
        if (top_[size_t(i)] < y1 && bottom_[size_t(i)] > y0)
            drawCommand(target_, commands_[i], y0, y1, scratch_[thread]);
}

int RasterQueue::drawBands(int thread) {
    // Reading a thread's processor time is a system call (1.4 us on this VM): once per band, not twice.
    int64_t t0 = threadNanos();
    for (int drawn = 0;; ++drawn) {
        const int bands = bandCount_.load(std::memory_order_relaxed);
        const int taken = bandsTaken_.fetch_add(thread == 0 ? 1 : kFromBottom, std::memory_order_acq_rel);
        const int fromTop = taken % kFromBottom, fromBottom = taken / kFromBottom;
        if (fromTop + fromBottom >= bands) return drawn;
        const int band = thread == 0 ? fromTop : bands - 1 - fromBottom;
        drawRows(thread, bandTop_[band], bandTop_[band + 1]);
        const int64_t t1 = threadNanos();
        bandNanos_.fetch_add(t1 - t0, std::memory_order_relaxed);
        t0 = t1;
        if (bandsDone_.fetch_add(1, std::memory_order_acq_rel) + 1 ==
                bandCount_.load(std::memory_order_relaxed) &&
            thread != 0) {
            std::lock_guard<std::mutex> lock(mutex_);
            finished_.notify_one();
        }
    }
}

void RasterQueue::wakeEarly() {
    if (threads_ < 2 || judge_.alonePending() || !worker_.joinable()) return;
    // While the screen stands still, a frame that begins as the last one did is most likely the same
    // again, left standing: the worker would only wait for it in vain. Should it change further on, the
    // worker is woken as it is posted. (A moving scene's frames often begin alike too: those always wake
    // it early.)
    if (skipRepeats_ && lastSkipped_ && beginsAsLastDraw(count_)) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ++ready_;
    }
    wake_.notify_one();
}

void RasterQueue::workerMain(unsigned seen) {
    std::unique_lock<std::mutex> lock(mutex_);
    unsigned ready = ready_;
    for (;;) {
        wake_.wait(lock,
                   [&] { return quit_ || job_.load(std::memory_order_relaxed) != seen || ready_ != ready; });
        if (quit_) return;
        ready = ready_;
        if (job_.load(std::memory_order_relaxed) == seen) {
            lock.unlock();
            const bool posted = spinUntil([&] { return job_.load(std::memory_order_acquire) != seen; });
            lock.lock();
            if (!posted) continue;
        }
        seen = job_.load(std::memory_order_acquire);
        lock.unlock();
        drawBands(1);
        lock.lock();
    }
}

void RasterQueue::keepWorkerApart() {
#ifdef __linux__
    // Woken while the other processors run something else (even at a lower priority), the worker is put
    // on the caller's own processor, and the two then take turns instead of drawing side by side; on
    // any other one it at least competes with someone else.
    const int cpu = sched_getcpu();
    if (cpu < 0 || cpu == workerAvoids_) return;
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0 || !CPU_ISSET(cpu, &allowed) ||
        CPU_COUNT(&allowed) < 2)
        return;
    CPU_CLR(cpu, &allowed);
    if (pthread_setaffinity_np(worker_.native_handle(), sizeof allowed, &allowed) == 0) workerAvoids_ = cpu;
#endif
}

bool RasterQueue::repeatsLastDraw(const RasterTarget& target) const {
    if (count_ != lastCount_ || target.pixels != lastTarget_.pixels || target.width != lastTarget_.width ||
        target.height != lastTarget_.height)
        return false;
    const RasterCommand& first = commands_[0];
    if (first.kind != RasterCommand::Clear || first.x0 > 0 || first.y0 > 0 || first.x1 < target.width ||
        first.y1 < target.height)
        return false;
    return beginsAsLastDraw(count_);
}

bool RasterQueue::beginsAsLastDraw(int n) const {
    if (n > lastCount_) return false;
    for (int i = 0; i < n; ++i)
        if (!sameCommand(commands_[i], last_[i])) return false;
    return true;
}

void RasterQueue::dropHiddenClears() {
    // Few rectangles make a picture; past these the clear is simply kept.
    constexpr int kMostPieces = 16;
    struct Box {
        int x0, y0, x1, y1;
    };
    for (int i = 0; i < count_; ++i) {
        const RasterCommand& c = commands_[i];
        if (c.kind != RasterCommand::Clear || top_[size_t(i)] >= bottom_[size_t(i)]) continue;
        const Box area{std::max(c.x0, 0), std::max(c.y0, 0), std::min(c.x1, target_.width),
                       std::min(c.y1, target_.height)};
        if (area.x0 >= area.x1 || area.y0 >= area.y1) continue;
        Box pieces[kMostPieces];
        int count = 0;
        int64_t covered = 0;
        bool overlap = false;
        for (int j = i + 1; j < count_ && count < kMostPieces && !overlap; ++j) {
            const RasterCommand& d = commands_[j];
            Box b;
            if (d.kind != RasterCommand::Quad ||
                !quadFillsRect(d.state, d.v[0], d.v[1], d.v[2], d.v[3], &b.x0, &b.y0, &b.x1, &b.y1))
                break;
            b = Box{std::max(b.x0, area.x0), std::max(b.y0, area.y0), std::min(b.x1, area.x1),
                    std::min(b.y1, area.y1)};
            if (b.x0 >= b.x1 || b.y0 >= b.y1) continue;
            // Pieces that do not overlap cover the area when their sizes add up to it.
            for (int k = 0; k < count; ++k)
                overlap = overlap || (b.x0 < pieces[k].x1 && pieces[k].x0 < b.x1 && b.y0 < pieces[k].y1 &&
                                      pieces[k].y0 < b.y1);
            pieces[count++] = b;
            covered += int64_t(b.x1 - b.x0) * (b.y1 - b.y0);
        }
        if (!overlap && covered == int64_t(area.x1 - area.x0) * (area.y1 - area.y0))
            top_[size_t(i)] = bottom_[size_t(i)] = 0;
    }
}

bool RasterQueue::run(const RasterTarget& target) {
    if (count_ == 0) return false;
    lastSkipped_ = skipRepeats_ && repeatsLastDraw(target);
    if (lastSkipped_) {
        ++repeatsSkipped_;
        count_ = 0;
        return false;
    }
    drawCommands(target);
    lastCount_ = count_;
    lastTarget_ = target;
    std::swap(commands_, last_);
    count_ = 0;
    return true;
}

void RasterQueue::drawCommands(const RasterTarget& target) {
    target_ = target;
    for (int i = 0; i < count_; ++i)
        commandRows(commands_[i], target.height, &top_[size_t(i)], &bottom_[size_t(i)]);
    dropHiddenClears();
    // Textures may have changed since the last draw: no tile or footprint kept from it is reused.
    for (SpanScratch& s : scratch_) s.tileKey.texture = s.footprintTexture = nullptr;
    const bool alone = judge_.drawAlone();
    if (threads_ < 2 || alone || count_ < kThreadedMinimum || target.height < 2) {
        drawRows(0, 0, target.height);
        return;
    }
    // The worker starts from the job count as it is now, before the first job is posted.
    if (!worker_.joinable()) worker_ = std::thread([this, start = job_.load()] { workerMain(start); });
    keepWorkerApart();
    const int bands = bandsAround(target.height, meet_, bandTop_);
    bandCount_.store(bands, std::memory_order_relaxed);
    bandsDone_.store(0, std::memory_order_relaxed);
    bandNanos_.store(0, std::memory_order_relaxed);
    bandsTaken_.store(0, std::memory_order_release);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        job_.fetch_add(1, std::memory_order_release);
    }
    wake_.notify_one();
    const auto start = std::chrono::steady_clock::now();
    const int fromTop = drawBands(0);
    // Only a band the worker has taken is waited for: a worker that has not woken yet finds none left.
    // Its last band is a small one, so the wait is short: awake for a while, then asleep (a worker put
    // off by other programs may take a time slice to finish, and this core may be wanted meanwhile).
    auto finished = [&] { return bandsDone_.load(std::memory_order_acquire) == bands; };
    if (!finished() && !spinUntil(finished)) {
        std::unique_lock<std::mutex> lock(mutex_);
        finished_.wait(lock, finished);
    }
    const auto wall =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start);
    judge_.twoThreadDraw(wall.count(), bandNanos_.load(std::memory_order_relaxed));
    // Where the two met is where the work split evenly this time; without the worker, nothing is learnt.
    if (fromTop < bands) meet_ = bandTop_[fromTop];
    bandsTaken_.store(kNoBands, std::memory_order_relaxed);
}

}  // namespace plat
