#pragma once
// Sprites: reference-counted images registered by name, kept on the device as tiles packed into shared
// 256 x 256 texture pages (one texture format per page). When the device is re-created every sprite loads
// its files again, so the handles others hold stay valid.
#include <cstdint>

#include "gfx/renderer.h"

class Image;

struct TexturePage {
    int16_t width = 256, height = 256;
    plat::Texture* texture = nullptr;
    const PixelFormat* format = nullptr;  // fmtColor, fmtAlpha or fmtMask, compared by identity
    uint8_t cells[16 * 16] = {};          // 16 x 16-pixel cells, row-major: 0 free, 1 used
};

struct SpriteTile {
    int16_t x, y;          // within the sprite's image
    int16_t pageX, pageY;  // on the page, multiples of 16
    int16_t width, height;
    TexturePage* page;  // null: unused (the list ends here)
};

constexpr int kSpriteTiles = 32;
constexpr int kSpriteNameSize = 64;

class Sprite {
  public:
    Sprite();
    virtual ~Sprite();
    // Reads the files again and uploads them (releasing the old tiles first).
    virtual void load();

    int16_t width = 0;   // of one frame
    int16_t height = 0;  // of one frame
    int32_t period = 1;
    int16_t frames = 1;
    int32_t references = 1;
    char name[kSpriteNameSize] = {};
    char fileName[kSpriteNameSize] = {};
    char alphaFileName[kSpriteNameSize] = {};
    int16_t spaceAdvance = 0;
    int16_t lineHeight = 0;
    SpriteTile tiles[kSpriteTiles] = {};

  protected:
    // Puts the colour of `colour` and the alpha of `alpha` (or the colour key) into new tiles.
    void upload(Image* colour, Image* alpha);
};

Sprite* grLoadSprite(const char* fileName, const char* alphaFileName, int reload);
void grFreeSprite(Sprite* sprite);
inline void grReleaseSprite(Sprite* sprite) {
    grFreeSprite(sprite);
}
int16_t grGetSpriteFrames(Sprite* sprite);
int32_t grGetSpritePeriod(Sprite* sprite);
void grSetSpriteAnim(Sprite* sprite, int period, int frames);

// Registers a new sprite or font. Names longer than 63 characters are refused with a message box (false).
bool spriteRegister(Sprite* sprite, const char* name, const char* fileName, const char* alphaFileName);
// Looks a sprite or font up by name, ASCII case ignored; null when none.
Sprite* spriteFind(const char* name);
// The same, and the caller keeps what it found until it gives it back with grFreeSprite: a sprite that
// another screen loaded (a library missing, its name taken by a widget's file) must not vanish with it.
Sprite* grKeepSprite(const char* name);
void spriteReleaseTiles(Sprite* sprite);
bool pageAlloc(Sprite* sprite, const PixelFormat* format, int x, int y, int w, int h);
// The alpha image name derived from a colour image name: data/back.jpg gives data/_back.tga.
void spriteAlphaName(const char* fileName, char* out, int size);

// For the renderer: after a new device, before shut-down, at shut-down.
void spriteReloadAll();
void spriteReleaseAllTiles();
void spriteDestroyAll();

// Registry and page list as they stand (null holes included), for the dump and tests.
int spriteRegistryCount();
Sprite* spriteRegistryAt(int index);
int pageCount();
TexturePage* pageAt(int index);
