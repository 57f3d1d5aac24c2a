/*
 * Turns each section of an INI file into a registered sprite or font, gives them back by section
 * name, and dumps the registry and the texture pages for debugging. Loading goes through the
 * sections twice: the first pass gathers picture names for imagePrefetch, the second creates,
 * registers and loads the sprites, and the prefetched pictures are dropped after that. Nothing
 * here remembers what was loaded, so unloading lists the sections of the INI file again and looks
 * each name up in the registry.
 */
#include "gfx/spritelib.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/log.h"
#include "base/strings.h"
#include "config/ini.h"
#include "gfx/font.h"
#include "gfx/image.h"
#include "gfx/imageprefetch.h"
#include "gfx/sprite.h"

namespace {

constexpr int kSectionBuffer = 32768;

// Section names of a library in file order (cut at the buffer's size).
std::vector<std::string> sectionsOf(const char* iniPath) {
    // The names come back to back, each ended by a zero, and an empty name ends the list. The two
    // spare zero bytes past the size passed on keep strlen inside the buffer when the list is cut.
    std::vector<char> buffer(kSectionBuffer + 2, 0);
    iniListSections(iniPath, buffer.data(), kSectionBuffer);
    std::vector<std::string> names;
    for (const char* p = buffer.data(); *p && p < buffer.data() + kSectionBuffer; p += strlen(p) + 1)
        names.emplace_back(p);
    return names;
}

// Source layouts of the page formats for the dump: bits and shift of red, green, blue.
struct Layout {
    int bytes, rBits, rShift, gBits, gShift, bBits, bShift;
};

// Alpha bits have no place in the result, so formats that differ only there share a case. In
// R5G6B5 red is 5 bits from bit 11, green 6 bits from bit 5 and blue 5 bits from bit 0. An
// unlisted format returns false and leaves *out as it was.
bool layoutOf(int format, Layout* out) {
    switch (format) {
        case plat::FMT_R8G8B8:
            *out = {3, 8, 16, 8, 8, 8, 0};
            return true;
        case plat::FMT_A8R8G8B8:
        case plat::FMT_X8R8G8B8:
            *out = {4, 8, 16, 8, 8, 8, 0};
            return true;
        case plat::FMT_R5G6B5:
            *out = {2, 5, 11, 6, 5, 5, 0};
            return true;
        case plat::FMT_X1R5G5B5:
        case plat::FMT_A1R5G5B5:
            *out = {2, 5, 10, 5, 5, 5, 0};
            return true;
        case plat::FMT_A4R4G4B4:
            *out = {2, 4, 8, 4, 4, 4, 0};
            return true;
        default:
            return false;
    }
}

void dumpPage(TexturePage* page, int index) {
    Layout l{};
    // Both checks come before the lock, so leaving here needs no unlock.
    if (!page->texture || !layoutOf(page->texture->format(), &l)) return;
    plat::LockedRect locked{};
    if (page->texture->lockRect(&locked) != plat::DEV_OK) return;
    std::vector<uint8_t> bgr(256 * 256 * 3);
    for (int y = 0; y < 256; ++y) {
        // Rows are stepped by the pitch, which may be larger than 256 pixels' worth of bytes.
        const uint8_t* src = static_cast<const uint8_t*>(locked.bits) + size_t(y) * locked.pitch;
        uint8_t* dst = bgr.data() + size_t(255 - y) * 256 * 3;  // rows stored bottom-up
        for (int x = 0; x < 256; ++x, src += l.bytes, dst += 3) {
            const uint32_t p = pixelRead(src, l.bytes);
            dst[0] = uint8_t(channelGet(p, l.bBits, l.bShift));
            dst[1] = uint8_t(channelGet(p, l.gBits, l.gShift));
            dst[2] = uint8_t(channelGet(p, l.rBits, l.rShift));
        }
    }
    page->texture->unlockRect();
    char name[32];
    // The remainders keep each number to one digit: index 42 gives 042.tga.
    snprintf(name, sizeof name, "%d%d%d.tga", (index / 100) % 10, (index / 10) % 10, index % 10);
    TgaImage tga;
    tga.saveTga(name, bgr.data(), 24, 256, 256);
}

}  // namespace

void grLoadSpriteLib(const char* iniPath) {
    if (!iniPath) return;
    const std::vector<std::string> sections = sectionsOf(iniPath);
    // The pictures are decoded ahead under the names the sprites will ask for, alpha pictures included.
    std::vector<std::string> files;
    for (const std::string& section : sections) {
        const std::string file = iniGetString(iniPath, section.c_str(), "name");
        std::string alpha = iniGetString(iniPath, section.c_str(), "alpha");
        // This derived name only feeds the prefetch; spriteRegister below gets the alpha value as
        // the INI file has it, empty or not.
        if (alpha.empty()) {
            char derived[kSpriteNameSize * 2];
            spriteAlphaName(file.c_str(), derived, sizeof derived);
            alpha = derived;
        }
        files.push_back(file);
        files.push_back(alpha);
    }
    imagePrefetch(files);
    for (const std::string& section : sections) {
        // The INI store hands out one shared buffer: copy each value before the next look-up.
        const std::string file = iniGetString(iniPath, section.c_str(), "name");
        const std::string alpha = iniGetString(iniPath, section.c_str(), "alpha");
        const int isFont = iniGetInt(iniPath, section.c_str(), "font");
        Sprite* sprite = isFont ? new Font : new Sprite;
        // After a refusal the sprite still belongs to this function and is deleted; the remaining
        // sections go on loading.
        if (!spriteRegister(sprite, section.c_str(), file.c_str(), alpha.c_str())) {
            delete sprite;
            continue;
        }
        sprite->load();
        const int length = iniGetInt(iniPath, section.c_str(), "length");
        const int time = iniGetInt(iniPath, section.c_str(), "time");
        // This runs after load() so that the INI layout replaces the frame count load() left. A
        // zero length or time, or a length equal to that count, changes nothing.
        if (length && time && length != sprite->frames) grSetSpriteAnim(sprite, time, length);
    }
    imagePrefetchDrop();
}

void grUnloadSpriteLib(const char* iniPath) {
    if (!iniPath) return;
    // A section whose sprite was refused or is already gone is passed over.
    for (const std::string& section : sectionsOf(iniPath))
        if (Sprite* s = spriteFind(section.c_str())) grFreeSprite(s);
}

void grDBGOut() {
    traceLine("\n---------------------- grDBGOut : START ----------------------\n");
    // Empty slots are skipped but still counted, so the printed number is the sprite's registry
    // index. Slot 0 is not listed.
    for (int i = 1; i < spriteRegistryCount(); ++i) {
        Sprite* s = spriteRegistryAt(i);
        if (!s) continue;
        char line[160];
        snprintf(line, sizeof line, "Sprite[%d]: %dx%dx%d   %s", i, s->width, s->height, s->frames, s->name);
        traceLine(line);
    }
    for (int i = 0; i < pageCount(); ++i)
        if (TexturePage* page = pageAt(i)) dumpPage(page, i);
    traceLine("---------------------- grDBGOut : FINISH ----------------------\n");
}
