// The launcher's background: a JPEG file read into a surface it blends onto its window.
#include <cstdlib>

#include "autorun/pictures.h"
#include "fuzz/fuzzinput.h"

FUZZ_TARGET(launcherjpeg) {
    fuzzing::beginInput();
    fuzzing::writeInput("background.jpg", data, size);
    autorun::Picture p = autorun::loadJpeg("background.jpg");
    if (p && (p->w <= 0 || p->h <= 0 || p->format->BytesPerPixel != 4)) abort();
    return 0;
}
