// The sound worker: every 50 ms it tops up the streams' ring buffers and steps the fades.
#include <chrono>
#include <condition_variable>
#include <thread>

#include "sound/reader.h"
#include "sound/soundstate.h"

using namespace sndstate;

namespace {

std::thread worker;
std::mutex wakeLock;
std::condition_variable wake;
bool stopRequested = false;
bool threadWanted = true;

void feedStream(Sound* s) {
    // The cursor's whole travel: held up for longer than the ring lasts, the worker would see only what
    // is left over a whole lap and count the replayed ring as nothing.
    s->played = int64_t(s->buffer->playedBytes());
    // Fell behind the cursor: what was not written in time is read past, so the stream keeps its time
    // and a stream without loop still ends when its length has played.
    while (s->fed < s->played) {
        int64_t missed = s->played - s->fed;
        fillBuffer(s, s->reader, uint32_t(s->fed % kRingBytes),
                   uint32_t(missed < kRingBytes ? missed : kRingBytes));
    }
    uint32_t space = uint32_t(kRingBytes - (s->fed - s->played));
    if (space >= 1) fillBuffer(s, s->reader, uint32_t(s->fed % kRingBytes), space);
    if (!s->flags.loop && s->played >= s->reader->dataSize) sndStop(s);
}

// One fade step. The sound may be gone after this (the callback can free it).
void stepFade(Sound* s) {
    s->fadeTime -= kFadeStepMs;
    if (s->fadeTime <= 0) {
        if (!s->reader) s->flags.bQuant = 0;
        if (s->flags.fadeMode == 2) sndStop(s);
        sndSetVolume(s, s->volume);
        s->fadeTime = 0;
        s->flags.fadeMode = 0;
        void (*callback)() = s->onFadeEnd;
        s->onFadeEnd = nullptr;
        if (callback) callback();
        return;
    }
    if (s->fadeTime < kFadeMs && s->buffer) {
        int32_t p = s->flags.fadeMode == 1 ? kFadeMs - s->fadeTime : s->fadeTime;
        s->buffer->setVolume(sndVolumeCurve(levels[s->category()] * s->volume * float(p) / float(kFadeMs)));
    }
}

void workerLoop() {
    std::unique_lock<std::mutex> guard(wakeLock);
    while (!stopRequested) {
        guard.unlock();
        sndWorkerPass();
        guard.lock();
        wake.wait_for(guard, std::chrono::milliseconds(kFadeStepMs), [] { return stopRequested; });
    }
}

}  // namespace

void sndWorkerPass() {
    std::lock_guard<std::recursive_mutex> g(lock);
    // By index: a fade callback may add or free entries during the pass.
    for (size_t i = 0; i < table.size(); ++i) {
        Sound* s = table[i] ? table[i]->asSound() : nullptr;
        if (!s || !s->flags.bQuant) continue;
        if (s->reader && s->buffer) feedStream(s);
        if (s->flags.fadeMode) stepFade(s);
    }
}

void sndRunWorkerThread(bool on) {
    threadWanted = on;
}

void sndstate::startWorker() {
    if (!threadWanted || worker.joinable()) return;
    {
        std::lock_guard<std::mutex> g(wakeLock);
        stopRequested = false;
    }
    worker = std::thread(workerLoop);
}

void sndstate::stopWorker() {
    if (!worker.joinable()) return;
    {
        std::lock_guard<std::mutex> g(wakeLock);
        stopRequested = true;
    }
    wake.notify_all();
    worker.join();
}
