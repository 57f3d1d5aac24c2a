#include "shell/windowplace.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "platform/windowgeometry.h"

bool parseWindowCoord(const char* text, int32_t* out) {
    if (!text) return false;
    while (*text == ' ' || *text == '\t') ++text;
    const char* digits = (*text == '-' || *text == '+') ? text + 1 : text;
    if (*digits < '0' || *digits > '9') return false;
    char* end = nullptr;
    errno = 0;
    long v = strtol(text, &end, 10);
    while (*end == ' ' || *end == '\t' || *end == '\r') ++end;
    if (*end || errno == ERANGE || v < INT32_MIN || v > INT32_MAX) return false;
    *out = int32_t(v);
    return true;
}

WindowRect windowStartRect(const char* xText, const char* yText, int pictureW, int pictureH, int screenW,
                           int screenH, const RECT& usable) {
    // An unreadable coordinate counts as off screen, which the correction centres.
    WindowRect r{-1, -1, pictureW, pictureH};
    if (!parseWindowCoord(xText, &r.x)) r.x = -1;
    if (!parseWindowCoord(yText, &r.y)) r.y = -1;
    r = correctWindowRect(r, screenW, screenH);
    // The frame is not known before the window exists; the window module pulls it in once it is.
    RECT kept = plat::keepInside(RECT{r.x, r.y, r.x + pictureW, r.y + pictureH}, usable);
    return WindowRect{kept.left, kept.top, pictureW, pictureH};
}
