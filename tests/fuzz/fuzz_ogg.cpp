// The Ogg Vorbis reader (vorbisfile through our stdio callbacks) on a file of random bytes.
#include "fuzz/fuzz_sound_common.h"

FUZZ_TARGET(ogg) {
    OggReader reader;
    fuzzing::fuzzSoundReader(reader, "in.ogg", data, size);
    return 0;
}
