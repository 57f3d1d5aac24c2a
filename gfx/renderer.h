#pragma once
// The renderer core: the one device, the frame cycle, the state cache, the quad stream and the mode word.
#include <cstdint>

#include "platform/device.h"
#include "platform/win32.h"

// Render mode of one draw call: byte 0 stage-0 alpha op, byte 1 stage-0 colour op, byte 2 stage-1 colour
// op, byte 3 blend (0x1E normal, 0x1F additive).
using ModeWord = uint32_t;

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
