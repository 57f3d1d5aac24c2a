/*
 * Keeps named, reference-counted sprites and packs their images onto shared 256 x 256 texture
 * pages, handed out in cells of 16 x 16 pixels. grLoadSprite registers a sprite and loads it;
 * loading decodes the files, pageAlloc finds room for one or more tiles, and upload writes the
 * pixels into them. When the device goes away, spriteReleaseAllTiles notes where the tiles lay and
 * drops the pages, and spriteReloadAll later puts them back in the same places. The two registries
 * are shared by all of this, and their slots can be null.
 */
#include "gfx/sprite.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/log.h"
#include "base/strings.h"
#include "gfx/image.h"
#include "platform/msgbox.h"

namespace {

// A growable array of pointers; a freed entry leaves a hole that the next insertion takes.
template <typename T>
struct Registry {
    // The array belongs to the registry, the objects it points to do not: remove and clear delete
    // none of them.
    T** items = nullptr;
    // count is the number of slots in use including holes, not of live entries, so loops over it
    // must test for null.
    int count = 0, capacity = 0;

    int insert(T* item) {
        for (int i = 0; i < count; ++i)
            if (!items[i]) {
                items[i] = item;
                return i;
            }
        if (count == capacity) {
            // Grows 200, 300, 450 and so on. The new array starts out all null.
            int grown = capacity ? capacity + capacity / 2 : 200;
            T** bigger = new T*[grown]();
            for (int i = 0; i < count; ++i) bigger[i] = items[i];
            delete[] items;
            items = bigger;
            capacity = grown;
        }
        items[count] = item;
        return count++;
    }
    // Leaves count alone, so the other entries keep their indices.
    void remove(T* item) {
        for (int i = 0; i < count; ++i)
            if (items[i] == item) items[i] = nullptr;
    }
    void clear() {
        delete[] items;
        items = nullptr;
        count = capacity = 0;
    }
};

Registry<Sprite> sprites;
Registry<TexturePage> pages;

// Searches row by row from the top left for the first free block of cells. Sizes round up, so 17
// pixels take 2 cells and 256 take all 16. cellX and cellY are written only when it returns true.
bool roomOnPage(const TexturePage& page, int w, int h, int* cellX, int* cellY) {
    const int cw = (w + 15) / 16, ch = (h + 15) / 16;
    for (int r = 0; r <= 16 - ch; ++r)
        for (int c = 0; c <= 16 - cw; ++c) {
            bool free = true;
            for (int y = r; y < r + ch && free; ++y)
                for (int x = c; x < c + cw; ++x)
                    if (page.cells[y * 16 + x]) {
                        free = false;
                        break;
                    }
            if (free) {
                *cellX = c;
                *cellY = r;
                return true;
            }
        }
    return false;
}

// 1 takes the cells and 0 frees them. Tiles start on multiples of 16, so the same position and
// size address the same cells both times.
void markCells(TexturePage& page, int px, int py, int w, int h, uint8_t value) {
    const int c0 = px / 16, r0 = py / 16, cw = (w + 15) / 16, ch = (h + 15) / 16;
    for (int y = r0; y < r0 + ch && y < 16; ++y)
        for (int x = c0; x < c0 + cw && x < 16; ++x) page.cells[y * 16 + x] = value;
}

// Turned and scaled sprites are filtered half a texel past their own edge: freed cells go back to
// transparent black, so a sprite looks the same whatever lay beside it on its page before.
void clearCells(TexturePage& page, int px, int py, int w, int h) {
    if (!page.texture || !page.format) return;
    plat::LockedRect locked{};
    if (page.texture->lockRect(&locked) != plat::DEV_OK) return;
    // Whole cells are cleared, not just the tile: at x 32 with width 20 the range is 32 up to 64,
    // which includes the unused rest of the last cell.
    const int x0 = px / 16 * 16, y0 = py / 16 * 16;
    const int x1 = std::min(page.width, int16_t((px + w + 15) / 16 * 16));
    const int y1 = std::min(page.height, int16_t((py + h + 15) / 16 * 16));
    const int bpp = page.format->bytesPerPixel;
    for (int y = y0; y < y1; ++y)
        std::memset(
            static_cast<uint8_t*>(locked.bits) + size_t(y) * size_t(locked.pitch) + size_t(x0) * size_t(bpp),
            0, size_t(x1 - x0) * size_t(bpp));
    page.texture->unlockRect();
}

// Tiles that point at the page are not touched, so callers must null them themselves.
void destroyPage(TexturePage* page) {
    pages.remove(page);
    if (page->texture) page->texture->release();
    delete page;
}

// Adds an empty page to the registry; null when there is no device or no texture could be made.
TexturePage* newPage(const PixelFormat* format) {
    plat::Device* device = grDevice();
    if (!device) return nullptr;
    plat::Texture* texture = nullptr;
    if (device->createTexture(256, 256, 1, 0, format->format, plat::POOL_MANAGED, &texture) != plat::DEV_OK)
        return nullptr;
    TexturePage* page = new TexturePage;
    page->texture = texture;
    // A pointer to one of the shared format variables, not a copy. Pages are matched by that
    // address, and a page recreated after a device change takes whatever format was chosen for the
    // new device.
    page->format = format;
    pages.insert(page);
    return page;
}

// Where every tile lay when the device went away. The new device gets the same pages with every tile in
// its old place, so each sprite keeps the neighbours it was seen with: filtering across its edges picks
// up what it did before, and a picture drawn after full screen and back is the picture drawn before.
struct Placement {
    // Identifies the tile by sprite and slot number; page is an index into the page registry,
    // because the page object itself is gone by the time this is used.
    const Sprite* sprite;
    int tile;
    int page;
    int16_t x, y;
};
std::vector<Placement> placements;
std::vector<const PixelFormat*> placedFormats;  // per page index; null for a hole in the list

// The list is filled while there is no device and emptied at the end of spriteReloadAll, so
// ordinary loading finds nothing here.
const Placement* placementOf(const Sprite* sprite, int tile) {
    for (const Placement& p : placements)
        if (p.sprite == sprite && p.tile == tile) return &p;
    return nullptr;
}

// Tests one given place, where roomOnPage searches for any.
bool cellsFree(const TexturePage& page, int px, int py, int w, int h) {
    const int c0 = px / 16, r0 = py / 16, cw = (w + 15) / 16, ch = (h + 15) / 16;
    if (c0 + cw > 16 || r0 + ch > 16) return false;
    for (int y = r0; y < r0 + ch; ++y)
        for (int x = c0; x < c0 + cw; ++x)
            if (page.cells[y * 16 + x]) return false;
    return true;
}

int tilesNeeded(int w, int h) {
    // 300 x 100 needs 2 x 1 = 2 tiles and 257 x 257 needs 2 x 2 = 4.
    if (w <= 256 && h <= 256) return 1;
    return ((w + 255) / 256) * ((h + 255) / 256);
}

}  // namespace

Sprite::Sprite() = default;
Sprite::~Sprite() = default;

// Runs for a first load, a forced reload and after a device change. Old tiles are released first
// so that their slots and cells can be used again.
void Sprite::load() {
    spriteReleaseTiles(this);
    Image* colour = imageLoadFile(fileName);
    Image* alpha = imageLoadFile(alphaFileName);
    if (alpha) {
        if (colour) {
            // Signs are ignored in comparing sizes. A mismatch is reported but does not stop the
            // upload.
            if (abs(colour->width) != abs(alpha->width))
                plat::messageBox(nullptr, name, "x-size of texture != x-size of alpha", MB_OK);
            if (abs(colour->height) != abs(alpha->height))
                plat::messageBox(nullptr, name, "y-size of texture != y-size of alpha", MB_OK);
        }
        // With just the alpha image present, it supplies the colour as well.
        upload(colour ? colour : alpha, alpha);
    } else if (colour) {
        // A 32-bit image serves as its own alpha image.
        upload(colour, colour->bitsPerPixel == 32 ? colour : nullptr);
    }
    delete colour;
    delete alpha;
    // Width stays set once an image has been read, so a file that vanishes before a reload is not
    // reported.
    if (width == 0) plat::messageBox(nullptr, name, "file not found", MB_OK);
    spaceAdvance = width;
    lineHeight = height;
}

void Sprite::upload(Image* colour, Image* alpha) {
    const bool keyed = !alpha && colour->hasColourKey();
    const PixelFormat* format = alpha ? &fmtAlpha : (keyed ? &fmtMask : &fmtColor);
    // Taken from the image the first time only, so a division into frames made by grSetSpriteAnim
    // survives reloading.
    if (width == 0) {
        const int w = abs(colour->width), h = abs(colour->height);
        // More tiles than a sprite holds (beyond about 2048 x 1024) cannot be drawn: refused.
        if (tilesNeeded(w, h) > kSpriteTiles) {
            plat::messageBox(nullptr, name, "image too large", MB_OK);
            return;
        }
        width = int16_t(w);
        height = int16_t(h);
        frames = int16_t(colour->frames);
        period = colour->period ? colour->period : 1;
    }
    if (!grDevice()) return;  // uploaded when the device exists (grInit reloads every sprite)
    pageAlloc(this, format, 0, 0, width, frames * height);
    for (SpriteTile& tile : tiles) {
        // pageAlloc fills slots from the front, so the first one without a page ends the list.
        // Tiles that found no room are simply not there.
        if (!tile.page) break;
        plat::LockedRect locked{};
        if (tile.page->texture->lockRect(&locked) != plat::DEV_OK) continue;
        const PixelFormat& pf = *tile.page->format;
        // Maps the tile's part of the image to its place on the page; pitch is the byte distance
        // between texture rows and may exceed the width in bytes.
        ImageRect r{tile.x,     tile.y,     tile.width,       tile.height, static_cast<uint8_t*>(locked.bits),
                    tile.pageX, tile.pageY, pf.bytesPerPixel, locked.pitch};
        colour->writeColour(r, pf);
        if (alpha)
            alpha->writeAlpha(r, pf.alphaBits, pf.alphaShift);
        else if (keyed)
            colour->writeKeyAlpha(r);
        tile.page->texture->unlockRect();
    }
}

// "art/hero.bmp" gives "art/_hero.tga". Both kinds of slash are recognised in the input, and a
// result that does not fit is cut to size.
void spriteAlphaName(const char* fileName, char* out, int size) {
    if (!out || size <= 0) return;
    out[0] = 0;
    if (!fileName) return;
    const char* sep = nullptr;
    for (const char* p = fileName; *p; ++p)
        if (*p == '/' || *p == '\\') sep = p;
    const char* base = sep ? sep + 1 : fileName;
    // Looked for in the last part only, so a dot in a directory name is not taken for an
    // extension.
    const char* dot = strrchr(base, '.');
    const int dirLen = sep ? int(sep - fileName) : 0;
    const int baseLen = dot ? int(dot - base) : int(strlen(base));
    snprintf(out, size_t(size), "%.*s/_%.*s.tga", dirLen, fileName, baseLen, base);
}

// On false the sprite is not in the registry and still belongs to the caller.
bool spriteRegister(Sprite* sprite, const char* name, const char* fileName, const char* alphaFileName) {
    if (!sprite) return false;
    // Twice the limit, so an overlong derived name is still seen as too long after snprintf has
    // cut it. It must live as long as alpha, which may point into it.
    char derived[kSpriteNameSize * 2];
    const char* alpha = alphaFileName;
    const char* tooLong = nullptr;
    // Checked before anything is copied, so a refused sprite keeps its old names.
    for (const char* s : {name, fileName, alpha})
        if (s && strlen(s) >= size_t(kSpriteNameSize)) tooLong = s;
    if (!alpha || !*alpha) {
        // A derived name that does not fit names no file this sprite could keep: no alpha image.
        spriteAlphaName(fileName, derived, sizeof derived);
        alpha = strlen(derived) < size_t(kSpriteNameSize) ? derived : "";
    }
    if (tooLong) {
        plat::messageBox(nullptr, tooLong, "name too long", MB_OK);
        return false;
    }
    strCopy(sprite->name, name, kSpriteNameSize);
    strCopy(sprite->fileName, fileName, kSpriteNameSize);
    strCopy(sprite->alphaFileName, alpha, kSpriteNameSize);
    sprites.insert(sprite);
    return true;
}

// Compares without regard to case; with equal names the lowest slot wins.
Sprite* spriteFind(const char* name) {
    if (!name) return nullptr;
    for (int i = 0; i < sprites.count; ++i)
        if (sprites.items[i] && strCmpNoCase(sprites.items[i]->name, name) == 0) return sprites.items[i];
    return nullptr;
}

// Adds a reference without loading anything, so a successful call must be matched by one
// grFreeSprite.
Sprite* grKeepSprite(const char* name) {
    Sprite* found = spriteFind(name);
    if (found) ++found->references;
    return found;
}

// The file name doubles as the sprite's name. A second request shares the existing object, and its
// alphaFileName is then ignored. A missing file still yields a sprite, with width 0.
Sprite* grLoadSprite(const char* fileName, const char* alphaFileName, int reload) {
    if (!fileName || !*fileName) return nullptr;
    if (Sprite* found = spriteFind(fileName)) {
        ++found->references;
        if (reload) found->load();  // load releases the old tiles first
        return found;
    }
    Sprite* sprite = new Sprite;
    if (!spriteRegister(sprite, fileName, fileName, alphaFileName)) {
        delete sprite;
        return nullptr;
    }
    sprite->load();
    return sprite;
}

// The sprite is destroyed when the count reaches exactly 0; until then other holders keep using
// it.
void grFreeSprite(Sprite* sprite) {
    if (!sprite) return;
    if (--sprite->references != 0) return;
    sprites.remove(sprite);
    spriteReleaseTiles(sprite);
    delete sprite;
}

int16_t grGetSpriteFrames(Sprite* sprite) {
    return sprite ? sprite->frames : 0;
}

int32_t grGetSpritePeriod(Sprite* sprite) {
    return sprite ? sprite->period : 0;
}

// Divides the same rows differently without touching the uploaded tiles: one frame of 128 rows set
// to 4 frames becomes 4 of 32. With 100 rows and 3 frames each gets 33, and the last row belongs
// to none.
void grSetSpriteAnim(Sprite* sprite, int period, int frames) {
    // Every frame needs at least one row, and the count must fit its 16-bit field.
    const int rows = sprite ? sprite->frames * sprite->height : 0;
    if (!sprite || frames == sprite->frames || frames <= 0 || frames > rows || frames > INT16_MAX) return;
    sprite->period = period;
    // Uses the old frame count, so it must come before frames is replaced.
    sprite->height = int16_t(sprite->frames * sprite->height / frames);
    sprite->frames = int16_t(frames);
}

// Harmless on a sprite without tiles. A page left empty is destroyed, otherwise the freed cells
// are wiped.
void spriteReleaseTiles(Sprite* sprite) {
    if (!sprite) return;
    for (SpriteTile& tile : sprite->tiles) {
        if (!tile.page) continue;
        TexturePage* page = tile.page;
        markCells(*page, tile.pageX, tile.pageY, tile.width, tile.height, 0);
        bool empty = true;
        for (uint8_t c : page->cells)
            if (c) empty = false;
        if (empty)
            destroyPage(page);
        else
            clearCells(*page, tile.pageX, tile.pageY, tile.width, tile.height);
        tile.page = nullptr;
    }
}

// Takes room for a w x h part of the image whose corner is x, y, and records it in the sprite's
// next free slot. On false for a large image, the pieces that did fit stay allocated.
bool pageAlloc(Sprite* sprite, const PixelFormat* format, int x, int y, int w, int h) {
    if (!sprite || !format || w <= 0 || h <= 0) return false;
    if (w > 256 || h > 256) {
        bool ok = true;
        // Cut into pieces of at most 256: a width of 300 becomes 256 and 44. The recursive call
        // stands before && ok so that the remaining pieces are still tried after one fails.
        for (int by = 0; by < h; by += 256)
            for (int bx = 0; bx < w; bx += 256)
                ok = pageAlloc(sprite, format, x + bx, y + by, w - bx < 256 ? w - bx : 256,
                               h - by < 256 ? h - by : 256) &&
                     ok;
        return ok;
    }
    SpriteTile* slot = nullptr;
    for (SpriteTile& tile : sprite->tiles)
        if (!tile.page) {
            slot = &tile;
            break;
        }
    if (!slot) return false;
    // Pieces are requested in the same order on each load, so a slot number identifies the same
    // piece as before the device change. If format or room no longer match, the normal search
    // takes over.
    if (const Placement* was = placementOf(sprite, int(slot - sprite->tiles))) {
        TexturePage* page = was->page < pages.count ? pages.items[was->page] : nullptr;
        if (page && page->format == format && cellsFree(*page, was->x, was->y, w, h)) {
            markCells(*page, was->x, was->y, w, h, 1);
            *slot = SpriteTile{int16_t(x), int16_t(y), was->x, was->y, int16_t(w), int16_t(h), page};
            return true;
        }
    }
    // The first round searches the existing pages, the second runs after an empty page was added,
    // where a piece of up to 256 x 256 fits.
    for (int attempt = 0; attempt < 2; ++attempt) {
        for (int i = 0; i < pages.count; ++i) {
            TexturePage* page = pages.items[i];
            int cx, cy;
            if (!page || page->format != format || !roomOnPage(*page, w, h, &cx, &cy)) continue;
            markCells(*page, cx * 16, cy * 16, w, h, 1);
            *slot = SpriteTile{int16_t(x), int16_t(y), int16_t(cx * 16), int16_t(cy * 16), int16_t(w),
                               int16_t(h), page};
            return true;
        }
        if (!newPage(format)) return false;
    }
    return false;
}

void spriteReloadAll() {
    // The pages first, empty, each at its old index in the list, then every sprite into its old places.
    for (int i = 0; i < int(placedFormats.size()) && i < pages.count; ++i) {
        // A hole in the old list stays a hole, so the indices in placements keep their meaning.
        if (!placedFormats[size_t(i)] || pages.items[i]) continue;
        if (TexturePage* page = newPage(placedFormats[size_t(i)])) {
            // newPage puts the page into the first hole, which may be another index, so it is
            // moved to its own.
            pages.remove(page);
            pages.items[i] = page;
        }
    }
    for (int i = 0; i < sprites.count; ++i)
        if (sprites.items[i]) sprites.items[i]->load();
    // A page nobody came back to (its sprite's files are gone) is not kept.
    for (int i = 0; i < pages.count; ++i) {
        TexturePage* page = pages.items[i];
        if (!page) continue;
        bool used = false;
        for (uint8_t c : page->cells) used |= c != 0;
        if (!used) destroyPage(page);
    }
    // From here on allocation is free to use any place again.
    placements.clear();
    placedFormats.clear();
}

void spriteReleaseAllTiles() {
    // Every page goes with the device: nothing is worth clearing on the way, but where each tile lay is
    // kept for the next device.
    placements.clear();
    // One entry per slot, holes included, so positions equal page indices.
    placedFormats.assign(size_t(pages.count), nullptr);
    for (int i = 0; i < pages.count; ++i)
        if (pages.items[i]) placedFormats[size_t(i)] = pages.items[i]->format;
    for (int i = 0; i < sprites.count; ++i) {
        Sprite* s = sprites.items[i];
        if (!s) continue;
        for (int t = 0; t < kSpriteTiles; ++t) {
            SpriteTile& tile = s->tiles[t];
            if (!tile.page) continue;
            // The index has to be looked up before the pages are destroyed below.
            for (int p = 0; p < pages.count; ++p)
                if (pages.items[p] == tile.page) placements.push_back({s, t, p, tile.pageX, tile.pageY});
            tile.page = nullptr;
        }
    }
    // Destroying leaves holes and keeps pages.count, which spriteReloadAll needs to restore the
    // old indices.
    for (int i = 0; i < pages.count; ++i)
        if (pages.items[i]) destroyPage(pages.items[i]);
}

// Deletes all sprites whatever their reference counts, so pointers still held elsewhere become
// invalid. Those with references left are logged by name.
void spriteDestroyAll() {
    placements.clear();
    placedFormats.clear();
    for (int i = 0; i < sprites.count; ++i) {
        Sprite* s = sprites.items[i];
        if (!s) continue;
        if (s->references > 0) {
            char line[128];
            snprintf(line, sizeof line, "CBaseCounterManager: %s\n", s->name);
            traceLine(line);
        }
        spriteReleaseTiles(s);
        delete s;
    }
    sprites.clear();
    for (int i = 0; i < pages.count; ++i)
        if (pages.items[i]) destroyPage(pages.items[i]);
    pages.clear();
}

// Counts slots, holes included, so spriteRegistryAt can return null even for an index below it.
int spriteRegistryCount() {
    return sprites.count;
}

Sprite* spriteRegistryAt(int index) {
    return index >= 0 && index < sprites.count ? sprites.items[index] : nullptr;
}

int pageCount() {
    return pages.count;
}

TexturePage* pageAt(int index) {
    return index >= 0 && index < pages.count ? pages.items[index] : nullptr;
}
