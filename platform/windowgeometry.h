#pragma once
// The arithmetic of window placement and of showing the picture in a window of any size, kept apart from
// SDL so that it can be checked over tables of frames, desktops and output sizes.
#include "platform/win32.h"

namespace plat {

// How far the window manager's frame reaches out of the client area on each side.
struct FrameExtents {
    int left, top, right, bottom;
};

// A window's position means the top-left corner of its frame (the client area's when there is no frame):
// that is where a new window is put, so saving and restoring the same number puts it back in place.
RECT outerFromClient(const RECT& client, const FrameExtents& frame);
// The client origin that puts the frame's top-left corner at (outerX, outerY).
void clientOriginFor(int outerX, int outerY, const FrameExtents& frame, int* clientX, int* clientY);

// Moves `outer` (not resizing it) so that it lies wholly inside `area`; a rectangle larger than the area
// keeps its top-left corner in the area's.
RECT keepInside(const RECT& outer, const RECT& area);

// The largest rectangle of the picture's aspect that fits an output of outW x outH pixels, centred;
// the rest of the output is bars.
RECT letterboxRect(int outW, int outH, int pictureW, int pictureH);

// A pointer position in window units (the ones mouse events use) as a picture position. The window is
// winW x winH units and its output outW x outH pixels (more than the units on a HiDPI screen); `box` is
// where the picture lies in the output. Positions in the bars fall outside 0..picture size.
void pictureFromWindow(int windowX, int windowY, int winW, int winH, int outW, int outH, const RECT& box,
                       int pictureW, int pictureH, int* pictureX, int* pictureY);

// The reverse: the window position that shows a picture position (the centre of its pixel).
void windowFromPicture(int pictureX, int pictureY, int winW, int winH, int outW, int outH, const RECT& box,
                       int pictureW, int pictureH, int* windowX, int* windowY);

}  // namespace plat
