// What the window keys of game.ini mean: the caption, the saved place and the full-screen flag, read as
// the start does; the window placed on a few desktops must lie inside the usable part of each, and the
// keys written back at the close read back the same.
#include <cstdlib>
#include <cstring>

#include "base/strings.h"
#include "config/ini.h"
#include "fuzz/fuzzinput.h"
#include "shell/windowplace.h"

FUZZ_TARGET(windowkeys) {
    fuzzing::beginInput();
    iniFreeAll();
    fuzzing::writeInput("game.ini", data, size);
    char name[256], xText[32], yText[32];
    strCopy(name, iniGetString("game.ini", "main", "name"), sizeof name);
    strCopy(xText, iniGetString("game.ini", "main", "x"), sizeof xText);
    strCopy(yText, iniGetString("game.ini", "main", "y"), sizeof yText);
    const int32_t full = iniGetIntIn("game.ini", "main", "FullScreen", 0, 1, 0);
    if (full != 0 && full != 1) abort();
    struct Desktop {
        int w, h;
        RECT usable;
    } desktops[] = {
        {1024, 768, {0, 0, 1024, 768}},
        {1920, 1080, {0, 32, 1920, 1040}},
        {640, 480, {0, 0, 640, 480}},
        {3840, 2160, {1920, 0, 3840, 2100}},
    };
    WindowRect r{};
    for (const Desktop& d : desktops) {
        r = windowStartRect(xText, yText, 640, 480, d.w, d.h, d.usable);
        if (r.w != 640 || r.h != 480 || r.x < d.usable.left || r.y < d.usable.top ||
            r.x + r.w > d.usable.right || r.y + r.h > d.usable.bottom)
            abort();
    }
    if (iniSetValues("game.ini", "main",
                     {{"FullScreen", full}, {"x", r.x}, {"y", r.y}, {"xs", r.w}, {"ys", r.h}})) {
        iniFreeAll();
        if (iniGetInt("game.ini", "main", "x") != r.x || iniGetInt("game.ini", "main", "ys") != r.h ||
            strcmp(iniGetString("game.ini", "main", "name"), name) != 0)
            abort();
    }
    iniFreeAll();
    return 0;
}
