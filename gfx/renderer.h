#pragma once
// The renderer core: the one device, the frame cycle, the state cache, the quad stream and the mode word.
#include <cstdint>

#include "platform/device.h"
#include "platform/win32.h"

// Render mode of one draw call, four bytes from the lowest: stage-0 alpha op, stage-0 colour op, stage-1
// colour op, blend. The ops are the device's texture operations (plat::TOP_*): stage 0 takes the texture
// as its first argument and the vertex colour as its second; an alpha op other than DISABLE turns alpha
// testing and blending on.
using ModeWord = uint32_t;

// Blend byte: source over destination by source alpha, or source added to destination. Any other value
// keeps the blend factors as they are.
constexpr uint32_t kBlendNormal = 0x1E, kBlendAdditive = 0x1F;

constexpr ModeWord grModeWord(uint32_t blend, uint32_t colourOp, uint32_t alphaOp) {
    return blend << 24 | plat::TOP_DISABLE << 16 | colourOp << 8 | alphaOp;
}
constexpr uint32_t grModeAlphaOp(ModeWord m) {
    return m & 255;
}
constexpr uint32_t grModeColourOp(ModeWord m) {
    return (m >> 8) & 255;
}
constexpr uint32_t grModeStage1ColourOp(ModeWord m) {
    return (m >> 16) & 255;
}
constexpr uint32_t grModeBlend(ModeWord m) {
    return m >> 24;
}

// The modes the game draws with.
constexpr ModeWord kModeOpaque = grModeWord(kBlendNormal, plat::TOP_SELECTARG1, plat::TOP_DISABLE);
constexpr ModeWord kModeTextureAlpha = grModeWord(kBlendNormal, plat::TOP_SELECTARG1, plat::TOP_SELECTARG1);
// Texture colour; alpha = texture alpha x vertex alpha (fading).
constexpr ModeWord kModeFaded = grModeWord(kBlendNormal, plat::TOP_SELECTARG1, plat::TOP_MODULATE);
// Texture x vertex colour, both channels.
constexpr ModeWord kModeTinted = grModeWord(kBlendNormal, plat::TOP_MODULATE, plat::TOP_MODULATE);
// No texture: vertex colour with its alpha (filled rectangles, see-through lines), or opaque.
constexpr ModeWord kModeVertexColour = grModeWord(kBlendNormal, plat::TOP_SELECTARG2, plat::TOP_SELECTARG2);
constexpr ModeWord kModeVertexOpaque = grModeWord(kBlendNormal, plat::TOP_SELECTARG2, plat::TOP_DISABLE);
// Added to the screen: the texture (its alpha only tests), the texture x colour, or the colour in the
// shape of the texture's alpha.
constexpr ModeWord kModeAdd = grModeWord(kBlendAdditive, plat::TOP_SELECTARG1, plat::TOP_SELECTARG1);
constexpr ModeWord kModeAddTinted = grModeWord(kBlendAdditive, plat::TOP_MODULATE, plat::TOP_MODULATE);
constexpr ModeWord kModeAddColourInAlpha =
    grModeWord(kBlendAdditive, plat::TOP_SELECTARG2, plat::TOP_SELECTARG1);

// One texture format: channel widths and positions within a little-endian pixel.
struct PixelFormat {
    int32_t format;
    int8_t redBits, greenBits, blueBits, alphaBits;
    int8_t redShift, greenShift, blueShift, alphaShift;
    int32_t bytesPerPixel;
};

struct TexturePage;

struct ClipRect {
    int32_t x, y, width, height;
    float minZ, maxZ;
};

// Texture formats chosen by grInit: plain colour, colour with an alpha image, colour with a colour key.
extern PixelFormat fmtColor, fmtAlpha, fmtMask;

// `window` is where frames are shown (null: nowhere, for tools and tests); the renderer includes nothing
// of the shell, so the shell passes its main window and reads the mode back with grRequestedFullScreen.
void grInit(int width, int height, int bpp, int fullScreen, HWND window);
void grDone();
void grBeginFrame();
void grFlip();
void grSetClip(int x1, int y1, int x2, int y2);
// Applies the mode, binds the page (null: no texture) and returns four vertices to write: top-left,
// bottom-left, top-right, bottom-right. The quad is drawn when the next one begins or the frame ends.
plat::Vertex* grQuadBegin(ModeWord mode, TexturePage* page);
void grFlushQuads();

// Draws a line strip at once from the start of the vertex ring (lines and rectangle outlines).
void grLineStrip(const plat::Vertex* vertices, int count, ModeWord mode);

const ClipRect& grClip();
plat::Device* grDevice();
// The full-screen flag of the last grInit (what the shell reports as the current mode).
int32_t grRequestedFullScreen();
int32_t grBackBufferBits();

// The back buffer as 0xAARRGGBB pixels, top-down, after drawing what is pending; null without a device.
const uint32_t* grReadFrame(int* width, int* height);
// Writes the back buffer as a PNG file; false when there is no device or the file cannot be written.
bool grSaveScreenshot(const char* pngPath);
