#pragma once
// Shared by the fuzzers: the entry point each fuzz source defines, and the scratch folder the readers
// that take a path read their input from.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

class Sprite;

// The fuzz build gives each source its own program with libFuzzer's entry point; the test build links
// them all into one replay program that feeds a reader's seeds and kept crash inputs by name.
#ifdef SPINDREL_FUZZ_REPLAY
namespace fuzzing {
using Target = int (*)(const uint8_t* data, size_t size);
struct Registrar {
    Registrar(const char* name, Target target);
};
Target findTarget(const char* name);
}  // namespace fuzzing
#define FUZZ_TARGET(name)                                                           \
    static int fuzzTarget_##name(const uint8_t* data, size_t size);                 \
    static const fuzzing::Registrar fuzzRegistrar_##name(#name, fuzzTarget_##name); \
    static int fuzzTarget_##name(const uint8_t* data, size_t size)
#else
#define FUZZ_TARGET(name) extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
#endif

namespace fuzzing {

// On the first call: makes a scratch folder the working directory for the rest of the run (removed at
// exit), sends message boxes nowhere and gets the dummy SDL drivers. On every call: restarts gerr.log so
// a long run does not grow it.
void beginInput();
// beginInput, and on the reader's first input `setup` as well (its fixtures, made once per run).
template <typename Setup>
void beginInput(Setup setup) {
    beginInput();
    static bool done = false;  // one for each setup: each lambda is a type of its own
    if (!done) {
        done = true;
        setup();
    }
}
// Writes the bytes to `path` under the scratch folder, making its folders.
void writeInput(const std::string& path, const uint8_t* data, size_t size);
// The small files a fuzzed file may name, each path with its contents.
void writeFixtures(std::initializer_list<std::pair<const char*, std::string>> files);
// Splits an input into up to `count` parts at each "\n--8<--\n" (the dictionaries know the marker): one
// input can then carry several files that name each other.
std::vector<std::string> splitParts(const uint8_t* data, size_t size, size_t count);

// A renderer (640 x 480, windowed) on the headless device, made once per run, for the readers that make
// sprites and fonts. It keeps a small sprite on a texture page of each format for the whole run, so each
// input's sprites pack into pages that stay rather than making and clearing fresh textures.
void useRenderer();
// A fixture's sprite or font that stays for the whole run.
void keepSprite(Sprite* sprite);
// Frees every sprite and font an input left behind, and the tiles they held, but not the kept ones.
void freeSprites();
// The offline sound device, fed by the caller rather than a worker thread, for the readers that play
// sounds; made once per run.
void useOfflineSound();
// Small, valid fixture files the fuzzed files may name: a 24-bit TGA of w x h and a mono 16-bit WAV.
std::string tgaFile(int w, int h);
std::string wavFile(int frames);

inline std::string asText(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace fuzzing
