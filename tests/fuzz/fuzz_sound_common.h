#pragma once
// Shared by the sound reader fuzzers: open a file of random bytes, read it the way the mixer does (in
// blocks, looping and not), rewind and read again. Reading stops at a fixed amount so a long stream
// costs no more than a short one.
#include <cstdlib>

#include "fuzz/fuzzinput.h"
#include "sound/reader.h"

namespace fuzzing {

inline void fuzzSoundReader(SoundReader& reader, const char* path, const uint8_t* data, size_t size) {
    beginInput();
    writeInput(path, data, size);
    static uint8_t block[4096];
    if (reader.open(path) == 0) {
        if (reader.format.blockAlign == 0 || reader.dataSize < 0) abort();
        for (int pass = 0; pass < 2; ++pass) {
            int32_t total = 0;
            for (int i = 0; i < 16; ++i) {
                int32_t got = reader.read(block, 1000 + 1000 * (i & 3), pass == 1);
                if (got < 0 || got > 4000 || reader.position > reader.dataSize) abort();
                total += got;
            }
            if (pass == 0 && total > reader.dataSize) abort();
            reader.rewind();
            if (reader.position != 0) abort();
        }
    }
    reader.close(0);
}

}  // namespace fuzzing
