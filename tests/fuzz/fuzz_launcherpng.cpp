// The launcher's button looks: PNG files read into surfaces with straight alpha.
#include <cstdlib>

#include "autorun/pictures.h"
#include "fuzz/fuzzinput.h"

FUZZ_TARGET(launcherpng) {
    fuzzing::beginInput();
    fuzzing::writeInput("button.png", data, size);
    autorun::Picture p = autorun::loadPng("button.png");
    if (p && (p->w <= 0 || p->h <= 0 || p->format->BytesPerPixel != 4)) abort();
    return 0;
}
