// The TGA reader on a file held in memory, then its pixel copies into every texture format.
#include "fuzz/fuzz_image_common.h"

FUZZ_TARGET(tga) {
    fuzzing::fuzzImage(new TgaImage, data, size);
    return 0;
}
