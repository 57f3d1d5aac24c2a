#include "gfx/imageprefetch.h"

#include <condition_variable>
#include <mutex>
#include <thread>

#include "gfx/image.h"

namespace {

struct Entry {
    std::string name;
    enum State { Queued, Decoding, Ready, Taken } state = Queued;
    Image* image = nullptr;
    bool unknownFormat = false;
};

std::mutex mutex;
std::condition_variable changed;
std::vector<Entry> entries;  // start-up lists only: cleared by imagePrefetchDrop
std::thread helper;
size_t helperNext = 0;
bool enabled = true;

// The helper takes queued entries in order; one the caller reached first is left to the caller.
void helperMain() {
    std::unique_lock<std::mutex> lock(mutex);
    while (helperNext < entries.size()) {
        const size_t i = helperNext++;
        if (entries[i].state != Entry::Queued) continue;
        entries[i].state = Entry::Decoding;
        const std::string name = entries[i].name;
        lock.unlock();
        bool unknown = false;
        Image* image = imageDecodeFile(name.c_str(), &unknown);
        lock.lock();
        entries[i].image = image;
        entries[i].unknownFormat = unknown;
        entries[i].state = Entry::Ready;
        changed.notify_all();
    }
}

}  // namespace

void imagePrefetchEnable(bool on) {
    enabled = on;
}

void imagePrefetch(const std::vector<std::string>& fileNames) {
    if (!enabled) return;
    std::unique_lock<std::mutex> lock(mutex);
    for (const std::string& n : fileNames)
        if (!n.empty()) entries.push_back(Entry{n});
    if (helperNext >= entries.size()) return;
    if (helper.joinable()) {
        // A helper that already ran out of work has ended or is ending: start another.
        lock.unlock();
        helper.join();
        lock.lock();
    }
    helper = std::thread(helperMain);
}

bool imagePrefetchTake(const char* fileName, Image** image, bool* unknownFormat) {
    std::unique_lock<std::mutex> lock(mutex);
    for (Entry& e : entries) {
        if (e.state == Entry::Taken || e.name != fileName) continue;
        if (e.state == Entry::Queued) {
            // Not started yet: decoding it here beats waiting for the helper to come to it.
            e.state = Entry::Taken;
            lock.unlock();
            *image = imageDecodeFile(fileName, unknownFormat);
            return true;
        }
        changed.wait(lock, [&] { return e.state == Entry::Ready; });
        e.state = Entry::Taken;
        *image = e.image;
        *unknownFormat = e.unknownFormat;
        e.image = nullptr;
        return true;
    }
    return false;
}

void imagePrefetchDrop() {
    if (helper.joinable()) helper.join();
    std::lock_guard<std::mutex> lock(mutex);
    for (Entry& e : entries) delete e.image;
    entries.clear();
    helperNext = 0;
}
