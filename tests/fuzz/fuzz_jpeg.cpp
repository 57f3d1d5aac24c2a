// The JPEG reader (libjpeg from memory) on a file held in memory, then its pixel copies into every
// texture format.
#include "fuzz/fuzz_image_common.h"

FUZZ_TARGET(jpeg) {
    fuzzing::fuzzImage(new JpegImage, data, size);
    return 0;
}
