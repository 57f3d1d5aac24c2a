/*
 * Gives the fuzzers a process-wide setup that is made once and reused, plus small generated files
 * to read. The first input moves the run into a scratch folder, and the renderer and offline sound
 * are each made on first request behind a static flag. Sprites recorded as kept outlive every
 * input; the sweep between inputs frees the rest by scanning the sprite registry.
 */
#include "fuzz/fuzzinput.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "base/log.h"
#include "gfx/imageprefetch.h"
#include "gfx/renderer.h"
#include "gfx/sprite.h"
#include "platform/audio.h"
#include "platform/device.h"
#include "platform/msgbox.h"
#include "sound/sound.h"
#include "support/test_support.h"

namespace fuzzing {

namespace {
std::unique_ptr<testsupport::ScratchDir> scratch;
std::vector<Sprite*> kept;
}  // namespace

void beginInput() {
    if (!scratch) {
        // The final 0 leaves a driver already chosen in the environment alone.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        scratch = std::make_unique<testsupport::ScratchDir>();
        plat::setMessageBoxHook([](const char*, const char*) {});
        std::atexit([] { scratch.reset(); });
    }
    logClose();
}

void writeInput(const std::string& path, const uint8_t* data, size_t size) {
    testsupport::writeFile(path, asText(data, size));
}

void useOfflineSound() {
    static bool made = false;
    if (made) return;
    made = true;
    plat::audioUseOffline(true);
    sndRunWorkerThread(false);
}

void writeFixtures(std::initializer_list<std::pair<const char*, std::string>> files) {
    for (const auto& f : files) testsupport::writeFile(f.first, f.second);
}

// The last part takes the rest of the text, later markers included, and absent parts come back
// empty: with count 2, an input without a marker gives the whole text and "".
std::vector<std::string> splitParts(const uint8_t* data, size_t size, size_t count) {
    static const std::string kMarker = "\n--8<--\n";
    const std::string text = asText(data, size);
    std::vector<std::string> parts;
    size_t start = 0;
    while (parts.size() + 1 < count) {
        size_t at = text.find(kMarker, start);
        if (at == std::string::npos) break;
        parts.push_back(text.substr(start, at - start));
        start = at + kMarker.size();
    }
    parts.push_back(text.substr(start));
    parts.resize(count);
    return parts;
}

void useRenderer() {
    static bool made = false;
    if (made) return;
    made = true;
    // Enters the scratch folder before its exit handler and grDone are registered in turn;
    // handlers run in reverse, so the renderer closes before the folder goes.
    beginInput();
    plat::adapterConfig() = plat::AdapterConfig{};
    plat::adapterConfig().desktopFromSystem = false;
    // A second raster thread, or a decoding helper for each sprite library, only adds hand-overs to work
    // this small and this frequent.
    plat::deviceSetRenderThreads(1);
    imagePrefetchEnable(false);
    grInit(640, 480, 16, 0, nullptr);
    std::atexit(grDone);
    // One plain and one with an alpha image: the formats the fixtures' pictures load into.
    const std::string tga = tgaFile(4, 4);
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(tga.data());
    for (const char* name : {"keep/plain.tga", "keep/alpha.tga", "keep/_alpha.tga"})
        writeInput(name, bytes, tga.size());
    keepSprite(grLoadSprite("keep/plain.tga", nullptr, 0));
    keepSprite(grLoadSprite("keep/alpha.tga", "keep/_alpha.tga", 0));
}

void keepSprite(Sprite* sprite) {
    if (sprite) kept.push_back(sprite);
}

// Setting the count to 1 lets a single grFreeSprite release a sprite however many references
// remain. The scan restarts after each free because the registry may have changed, and ends once a
// full pass finds nothing but kept sprites.
void freeSprites() {
    for (bool left = true; left;) {
        left = false;
        for (int i = 0; i < spriteRegistryCount(); ++i) {
            Sprite* s = spriteRegistryAt(i);
            if (!s || std::find(kept.begin(), kept.end(), s) != kept.end()) continue;
            s->references = 1;
            grFreeSprite(s);
            left = true;
            break;
        }
    }
}

std::string tgaFile(int w, int h) {
    // An 18-byte header for uncompressed true colour, sizes low byte first, rows from the top;
    // pixels follow as blue, green, red.
    std::string out(18, '\0');
    out[2] = 2;
    out[12] = char(w & 255), out[13] = char(w >> 8);
    out[14] = char(h & 255), out[15] = char(h >> 8);
    out[16] = 24;
    out[17] = 0x20;
    for (int i = 0; i < w * h; ++i) out += std::string{char(i * 7), char(i * 3), char(200)};
    return out;
}

std::string wavFile(int frames) {
    auto le = [](uint32_t v, int bytes) {
        std::string s;
        for (int i = 0; i < bytes; ++i) s += char(v >> (8 * i));
        return s;
    };
    // Two bytes per mono frame: 300 frames give 600 data bytes and a RIFF size of 636, the 36
    // being the header bytes after that field.
    const uint32_t dataBytes = uint32_t(frames) * 2;
    std::string out = "RIFF" + le(36 + dataBytes, 4) + "WAVEfmt " + le(16, 4) + le(1, 2) + le(1, 2) +
                      le(22050, 4) + le(44100, 4) + le(2, 2) + le(16, 2) + "data" + le(dataBytes, 4);
    for (int i = 0; i < frames; ++i) out += le(uint32_t((i % 64) * 300), 2);
    return out;
}

}  // namespace fuzzing
