#pragma once
// Sprite and primitive drawing between grBeginFrame and grFlip. Coordinates are pixels of the 640 x 480
// back buffer; colours are 0xAARRGGBB; corner colours go top-left, top-right, bottom-right, bottom-left.
// Width or height <= 0 mirrors the image in that direction. `time` picks the animation frame.
#include <cstdint>

#include "gfx/renderer.h"

class Sprite;

void grDrawSprite(int x, int y, Sprite* sprite, int time);
void grDrawSpriteFx(ModeWord mode, int x, int y, Sprite* sprite, uint32_t colour, int time);
void grDrawSpritePart(int x, int y, int w, int h, Sprite* sprite, int srcX, int srcY, int time);
void grDrawSpritePartFx(ModeWord mode, int x, int y, int w, int h, Sprite* sprite, int srcX, int srcY,
                        uint32_t colour, int time);
void grDrawSpriteStretch(int x, int y, int w, int h, Sprite* sprite, int srcX, int srcY, int srcW, int srcH,
                         int time);
void grDrawSpriteStretchFx(ModeWord mode, int x, int y, int w, int h, Sprite* sprite, int srcX, int srcY,
                           int srcW, int srcH, uint32_t colour, int time);
// A source rectangle (corners top-left, top-right, bottom-right, bottom-left) mapped onto any four corners.
void grDrawSpriteQuad(ModeWord mode, float x0, float y0, float x1, float y1, float x2, float y2, float x3,
                      float y3, Sprite* sprite, float u0, float v0, float u1, float v1, float u2, float v2,
                      float u3, float v3, uint32_t c0, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t s0,
                      uint32_t s1, uint32_t s2, uint32_t s3, int time);

// The core routines: 1:1 and scaled, with clipping, mirroring, corner colours and tiles.
void grBlit(ModeWord mode, int x, int y, int w, int h, Sprite* sprite, int srcX, int srcY,
            const uint32_t colours[4], const uint32_t speculars[4], int time);
void grBlitStretch(ModeWord mode, int x, int y, int w, int h, Sprite* sprite, int srcX, int srcY, int srcW,
                   int srcH, const uint32_t colours[4], const uint32_t speculars[4], int time);

uint32_t grColor(int r, int g, int b, int a);
void grDrawLine(int x1, int y1, int x2, int y2, uint32_t colour);
void grDrawRect(int x1, int y1, int x2, int y2, uint32_t colour);
void grFillRect(int x1, int y1, int x2, int y2, uint32_t colour);

// A developer's text line in a small built-in font. It is laid over the picture when the frame is
// presented (not part of the frame's drawing), so it shows whether it is called before or after grFlip.
void grDebugText(int x, int y, const char* text, uint32_t colour);
// Lays the waiting debug texts over the back buffer and forgets them (called by grFlip).
void grDebugTextPresent(uint32_t* pixels, int width, int height);
// Whether any debug text waits to be laid over the next frame.
bool grDebugTextPending();

// The mode of the operations without a mode argument: alpha blended when the sprite's first page has
// alpha bits, else opaque. 0 for a sprite without tiles.
ModeWord grDefaultMode(const Sprite* sprite);
// Frame selection: the frame shown at `time`.
int grSpriteFrame(const Sprite* sprite, int time);
