#pragma once
// What the sound device's files share: the table, its lock, the device and the category levels.
// Everything here is guarded by `lock`.
#include <mutex>
#include <vector>

#include "sound/sound.h"

namespace sndstate {

constexpr uint32_t kRingBytes = 0x20000;    // a stream's ring buffer
constexpr int32_t kStaticLimit = 0x100000;  // longer data streams
constexpr int kFadeStepMs = 50;
constexpr int kFadeMs = 1000;

extern std::recursive_mutex lock;
extern plat::AudioDevice* device;
extern std::vector<SoundEntry*> table;
extern float levels[3];

// Writes `bytes` at `offset` of the sound's buffer from `reader` (silence where it gives nothing), and
// counts them into fed.
void fillBuffer(Sound* s, SoundReader* reader, uint32_t offset, uint32_t bytes);

void startWorker();
void stopWorker();

}  // namespace sndstate
