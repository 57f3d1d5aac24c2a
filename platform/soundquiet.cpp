#include "platform/soundquiet.h"

#include <dlfcn.h>

#include <cstdio>

namespace plat {

namespace {

extern "C" void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void quietSoundLibraries() {
    static bool done = false;
    if (done) return;
    done = true;
    // The library stays loaded, so SDL, loading it by the same name, shares the handler set here.
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!alsa) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (set) set(ignoreAlsaError);
}

void reportNoSound(const char* reason) {
    fprintf(stderr, "No sound device (%s): the game runs without sound.\n",
            reason && *reason ? reason : "none found");
}

}  // namespace plat
