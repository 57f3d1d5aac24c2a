#pragma once
// Draw commands recorded while a scene is drawn, then rasterized in horizontal bands on two threads at
// once. The calling thread takes bands from the top down, the worker from the bottom up, until they meet:
// one large band each, then small ones around the row where they met last frame. So the work splits by
// what it costs, not by rows (a thread the system keeps waiting, or one with more pearls in its rows,
// simply takes fewer), each thread keeps drawing the same rows frame after frame, which stay in its own
// cache, and few polygons cross a band's edge (set up once per band they touch). Every pixel belongs to
// exactly one band and is computed the same way, so the picture does not depend on how many threads drew
// it.
//
// A draw that repeats the last one over the same target, cleared in full first, is not drawn again: a
// screen standing still costs recording its commands and comparing them, not a frame of pixels.
#include <atomic>
#include <bitset>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/raster.h"

namespace plat {

#if defined(__x86_64__) || defined(__i386__)
extern const bool kCpuHasPrefetchW;
#endif

// Brings the lines of [p, p + bytes) into this processor's cache ready to be written.
inline void prefetchForWrite(const void* p, size_t bytes) {
    const char* c = static_cast<const char*>(p);
    for (size_t k = 0; k < bytes; k += 64) {
#if defined(__x86_64__) || defined(__i386__)
        if (kCpuHasPrefetchW) {
            __asm__ volatile("prefetchw %0" ::"m"(c[k]));
            continue;
        }
#endif
        __builtin_prefetch(c + k, 1);
    }
}

struct RasterCommand {
    enum Kind : uint8_t { Triangle, Quad, Clear } kind;
    DrawState state;
    Vertex v[4];  // triangle: 3; quad: top-left, bottom-left, top-right, bottom-right
    uint32_t colour;
    int x0, y0, x1, y1;  // clear rectangle
};

// Whether a second thread still pays. A two-thread draw slower (wall) than both threads' work put end to end
// had a thread waiting for a processor; when that happens twice within a few draws, other programs keep
// the cores busy (a thread put off mid-band holds the frame for a whole time slice), and the next draws are
// done by one thread, after which two are tried again. One late draw alone (a single interruption) changes
// nothing: falling back on it would throw away the next two seconds of a machine that has two free cores.
class SoloJudge {
  public:
    static constexpr int64_t kSlackNs = 100000;
    static constexpr int kWindow = 8;  // recent two-thread draws looked at
    static constexpr int kLate = 2;    // late ones among them that send drawing to one thread
    static constexpr int kSoloDraws = 120;

    // Called before every draw: true when this one is to be drawn by one thread.
    bool drawAlone() {
        if (soloLeft_ == 0) return false;
        --soloLeft_;
        return true;
    }
    bool alonePending() const { return soloLeft_ > 0; }
    void twoThreadDraw(int64_t wallNs, int64_t workNs) {
        late_ <<= 1;
        late_[0] = wallNs > workNs + kSlackNs;
        if (int(late_.count()) >= kLate) soloLeft_ = kSoloDraws, late_.reset();
    }

  private:
    int soloLeft_ = 0;
    std::bitset<kWindow> late_;
};

// Cuts rows [0, height) into bands for two threads meeting near row `meet` (-1: not known yet, the
// middle): band k is rows [tops[k], tops[k + 1]); returns how many (at most RasterQueue::kMostBands).
int bandsAround(int height, int meet, int* tops);

class RasterQueue {
  public:
    explicit RasterQueue(int capacity);
    ~RasterQueue();
    RasterQueue(const RasterQueue&) = delete;
    RasterQueue& operator=(const RasterQueue&) = delete;

    bool empty() const { return count_ == 0; }
    bool full() const { return count_ == capacity_; }
    RasterCommand& push() {
        if (count_ == kThreadedMinimum) wakeEarly();
        // The worker read these slots two frames ago, so the other processor's cache may still hold them;
        // asking for them a few commands ahead overlaps the hand-backs instead of stalling on each in turn
        // (three times as long to record a busy frame).
        if (count_ + kPrefetchAhead < capacity_)
            prefetchForWrite(&commands_[count_ + kPrefetchAhead], sizeof(RasterCommand));
        return commands_[count_++];
    }
    // Draws every recorded command into the target and empties the queue; false when no pixel can have
    // changed (nothing recorded, or a repeat of the last draw).
    bool run(const RasterTarget& target);
    void setThreads(int threads) { threads_ = threads < 1 ? 1 : (threads > 2 ? 2 : threads); }
    // The target or a texture changed outside the queue: the next draw is made even if it repeats the last.
    void forgetLastDraw() { lastCount_ = -1; }
    // Off: every draw is made (benches timing one scene over and over).
    void setSkipRepeats(bool on) {
        skipRepeats_ = on;
        forgetLastDraw();
    }
    int repeatsSkipped() const { return repeatsSkipped_; }

    static constexpr int kMostBands = 6;

  private:
    // Below this many commands a second thread costs more to wake than it saves.
    static constexpr int kThreadedMinimum = 16;
    static constexpr int kPrefetchAhead = 3;
    // Bands taken so far: from the top in the low half, from the bottom in the high half. Between frames
    // the bottom count is far past any band, so a worker that wakes late takes nothing.
    static constexpr int kFromBottom = 1 << 16;
    static constexpr int kNoBands = (1 << 14) * kFromBottom;

    // A frame that will be drawn in bands has begun: the worker wakes while the rest is recorded.
    void wakeEarly();
    // Whether the recorded commands are the last draw's again, over the same target, starting with a
    // clear of all of it (so that what the target held before does not matter).
    bool repeatsLastDraw(const RasterTarget& target) const;
    // Whether the first n recorded commands are the last draw's first n.
    bool beginsAsLastDraw(int n) const;
    // Clears that the opaque rectangles drawn right after them cover entirely (a full-screen picture)
    // change no pixel: they are given no rows to draw (the command itself stays as recorded).
    void dropHiddenClears();
    // Draws the recorded commands, on two threads when that pays.
    void drawCommands(const RasterTarget& target);
    void drawRows(int thread, int y0, int y1);
    // Takes and draws bands until none is left; returns how many it drew.
    int drawBands(int thread);
    void workerMain(unsigned seen);
    // Keeps the worker off the processor the calling thread is on.
    void keepWorkerApart();

    // Two halves, taking turns: the commands being recorded, and the last draw's.
    std::vector<RasterCommand> store_;
    int capacity_;
    RasterCommand* commands_;
    RasterCommand* last_;
    int lastCount_ = -1;  // commands in last_, or -1 when they no longer show what the target holds
    RasterTarget lastTarget_{};
    bool skipRepeats_ = true;
    bool lastSkipped_ = false;  // the last draw repeated the one before and was not made
    int repeatsSkipped_ = 0;
    std::vector<int16_t> top_, bottom_;  // rows each command can touch, so a band skips the others cheaply
    int count_ = 0;
    int threads_ = 1;
    RasterTarget target_{};
    SpanScratch scratch_[2];
    int bandTop_[kMostBands + 1] = {};  // band k is rows [bandTop_[k], bandTop_[k + 1])
    int meet_ = -1;                     // the row where the two threads met last
    SoloJudge judge_;
    int workerAvoids_ = -1;  // the processor the worker may not use, or none
    std::atomic<int> bandCount_{0}, bandsTaken_{kNoBands}, bandsDone_{0};
    std::atomic<int64_t> bandNanos_{0};  // processor time both threads spent on this draw's bands

    std::thread worker_;
    std::mutex mutex_;
    std::condition_variable wake_, finished_;
    std::atomic<unsigned> job_{0};  // draws posted; changed under the mutex, watched without it
    unsigned ready_ = 0;            // frames announced by wakeEarly
    bool quit_ = false;
};

}  // namespace plat
