// The WAV reader (our RIFF chunk walker) on a file of random bytes.
#include "fuzz/fuzz_sound_common.h"

FUZZ_TARGET(wav) {
    WavReader reader;
    fuzzing::fuzzSoundReader(reader, "in.wav", data, size);
    return 0;
}
