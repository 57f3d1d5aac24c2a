// The file that stands in for the publisher's registry key: read, every value asked for with buffers too
// small and large enough, one value set (the file is rewritten), and read again to the same values.
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz/fuzzinput.h"
#include "platform/registry.h"

namespace {

const char* const kKey = "Software\\Tivenor\\Coralune";
const char* const kNames[] = {"FullScreen", "ShowLink", "Ilink", "VisitURL", "fullscreen", ""};

std::string valuesOf(plat::RegistryKey* key) {
    std::string seen;
    for (const char* name : kNames) {
        DWORD type = 0, size = 0;
        if (!plat::regQueryValue(key, name, &type, nullptr, &size)) continue;
        if (size > 1 << 20) abort();
        std::string buffer(size_t(size) + 1, '\0');
        DWORD small = size > 0 ? size - 1 : 0;
        if (size > 0 && plat::regQueryValue(key, name, &type, &buffer[0], &small)) abort();
        DWORD exact = size;
        if (!plat::regQueryValue(key, name, &type, &buffer[0], &exact) || exact != size) abort();
        seen += std::string(name) + "=" + std::to_string(type) + ":" + buffer.substr(0, size) + "\n";
    }
    return seen;
}

}  // namespace

FUZZ_TARGET(registry) {
    fuzzing::beginInput();
    static std::string file;
    if (file.empty()) {
        char here[4096];
        if (!getcwd(here, sizeof here)) abort();
        setenv("XDG_CONFIG_HOME", (std::string(here) + "/config").c_str(), 1);
        file = plat::regFilePath(kKey);
    }
    fuzzing::writeInput(file, data, size);
    plat::RegistryKey* key = plat::regOpenKey(kKey);
    if (!key) return 0;
    valuesOf(key);
    plat::regSetDword(key, "FullScreen", 1);
    const std::string before = valuesOf(key);
    plat::regCloseKey(key);
    key = plat::regOpenKey(kKey);
    if (!key || valuesOf(key) != before) abort();
    plat::regCloseKey(key);
    return 0;
}
