/*
 * Works out where a window and the picture inside it lie, without keeping any state. Placement
 * adds or takes off the frame, then pushes the outer rectangle into the desktop area.
 * letterboxRect yields the box that both pointer mappings take, so box and output size must come
 * from the same present.
 */
#include "platform/windowgeometry.h"

#include <cmath>
#include <cstdint>

namespace plat {

RECT outerFromClient(const RECT& client, const FrameExtents& frame) {
    return RECT{client.left - frame.left, client.top - frame.top, client.right + frame.right,
                client.bottom + frame.bottom};
}

void clientOriginFor(int outerX, int outerY, const FrameExtents& frame, int* clientX, int* clientY) {
    *clientX = outerX + frame.left;
    *clientY = outerY + frame.top;
}

// The left and top limits are applied last, so they win when the window is too large for the area.
RECT keepInside(const RECT& outer, const RECT& area) {
    int w = outer.right - outer.left, h = outer.bottom - outer.top;
    int x = outer.left, y = outer.top;
    if (x + w > area.right) x = area.right - w;
    if (y + h > area.bottom) y = area.bottom - h;
    if (x < area.left) x = area.left;
    if (y < area.top) y = area.top;
    return RECT{x, y, x + w, y + h};
}

RECT letterboxRect(int outW, int outH, int pictureW, int pictureH) {
    if (outW <= 0 || outH <= 0) return RECT{0, 0, 0, 0};
    if (pictureW <= 0 || pictureH <= 0) return RECT{0, 0, outW, outH};
    int w = outW, h = int(int64_t(outW) * pictureH / pictureW);
    // Full width is tried first: 640 x 480 in 1920 x 1080 would need h = 1440, so h becomes 1080
    // and w 1440, with bars of 240 at each side.
    if (h > outH) {
        h = outH;
        w = int(int64_t(outH) * pictureW / pictureH);
    }
    int x = (outW - w) / 2, y = (outH - h) / 2;
    return RECT{x, y, x + w, y + h};
}

// Floor, unlike a plain int cast, turns -0.25 into -1 instead of 0, so a spot just left of the box
// reads as outside.
void pictureFromWindow(int windowX, int windowY, int winW, int winH, int outW, int outH, const RECT& box,
                       int pictureW, int pictureH, int* pictureX, int* pictureY) {
    int boxW = box.right - box.left, boxH = box.bottom - box.top;
    if (winW <= 0 || winH <= 0 || outW <= 0 || outH <= 0 || boxW <= 0 || boxH <= 0) {
        *pictureX = windowX;
        *pictureY = windowY;
        return;
    }
    // The centre of the pointer's unit, in output pixels, then in picture pixels.
    double px = (windowX + 0.5) * outW / winW, py = (windowY + 0.5) * outH / winH;
    *pictureX = int(std::floor((px - box.left) * pictureW / boxW));
    *pictureY = int(std::floor((py - box.top) * pictureH / boxH));
}

void windowFromPicture(int pictureX, int pictureY, int winW, int winH, int outW, int outH, const RECT& box,
                       int pictureW, int pictureH, int* windowX, int* windowY) {
    int boxW = box.right - box.left, boxH = box.bottom - box.top;
    if (winW <= 0 || winH <= 0 || outW <= 0 || outH <= 0 || boxW <= 0 || boxH <= 0 || pictureW <= 0 ||
        pictureH <= 0) {
        *windowX = pictureX;
        *windowY = pictureY;
        return;
    }
    // Aiming at the pixel's centre makes the trip reversible: with 640 shown over 1280, x 1 gives
    // 1.5 * 2 = 3, which pictureFromWindow turns back into 1.
    double px = box.left + (pictureX + 0.5) * boxW / pictureW,
           py = box.top + (pictureY + 0.5) * boxH / pictureH;
    *windowX = int(std::floor(px * winW / outW));
    *windowY = int(std::floor(py * winH / outH));
}

}  // namespace plat
