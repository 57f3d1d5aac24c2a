#include "shell/savenotice.h"

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "base/files.h"
#include "base/strings.h"
#include "config/text.h"
#include "gfx/draw.h"
#include "gfx/font.h"
#include "gfx/sprite.h"
#include "ui/screenstack.h"

namespace {

constexpr int kShowMs = 5000;
constexpr int kSlideMs = 250;
constexpr int kPlateH = 22;
constexpr int kEdgeGap = 6;
constexpr int kScreenW = 640, kScreenH = 480;

char text8[256];
uint16_t text16[256];
// What the plate tells, kept so that a language chosen while it shows retells it.
char failedPath[200];
int failedError = 0;
char toldIn[16];
int shownMs = -1;  // -1: no plate
int plateY = kScreenH - kPlateH - kEdgeGap;
bool fromBelow = true;
bool placed = false;

Wnd* topScreen() {
    Wnd* top = nullptr;
    if (Desktop)
        for (Wnd* c : Desktop->children)
            if (c) top = c;
    return top;
}

// What a widget covers on the screen: a picture drawn at its own size may reach past the box the layout
// gave (a logo is placed by its corner alone).
void drawnBox(const Wnd* c, int& w, int& h) {
    w = c->w;
    h = c->h;
    const Sprite* picture = c->sprites[c->state & 3];
    if (picture && c->w >= 0 && c->h >= 0) {
        if (picture->width > w) w = picture->width;
        if (picture->height > h) h = picture->height;
    }
}

bool coversAWidget(const Wnd* screen, int x, int y, int w, int h) {
    for (const Wnd* c : screen->children) {
        if (!c || c->hidden) continue;
        int cw, ch;
        drawnBox(c, cw, ch);
        if (cw <= 0 || ch <= 0) continue;
        // A picture filling most of the screen is its backdrop, not a widget the plate could hide.
        if (cw * ch > kScreenW * kScreenH / 2) continue;
        if (x < c->x + cw && c->x < x + w && y < c->y + ch && c->y < y + h) return true;
    }
    return false;
}

// The foot of the screen when nothing stands there, else the head, else the lowest free band between.
void choosePlace(int x, int w) {
    plateY = kScreenH - kPlateH - kEdgeGap;
    fromBelow = true;
    const Wnd* screen = topScreen();
    if (!screen || !coversAWidget(screen, x, plateY, w, kPlateH)) return;
    if (!coversAWidget(screen, x, kEdgeGap, w, kPlateH)) {
        plateY = kEdgeGap;
        fromBelow = false;
        return;
    }
    for (int y = plateY - 4; y > kEdgeGap; y -= 4)
        if (!coversAWidget(screen, x, y, w, kPlateH)) {
            plateY = y;
            return;
        }
}

const char* reasonKey(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
            return "#SAVE_DISK_FULL";
        case EFBIG:
            return "#SAVE_TOO_LARGE";
        case EROFS:
        case EACCES:
        case EPERM:
            return "#SAVE_READ_ONLY";
        case EISDIR:
            return "#SAVE_FOLDER_IN_THE_WAY";
        case ELOOP:
        case EINVAL:
            return "#SAVE_IN_THE_WAY";
        default:
            return "#SAVE_DISK_ERROR";
    }
}

// The translated text into `out`, each "%s" taken by the next of `args` (no printf: the pattern comes
// from a data file).
void fill(const char* key, const char* const* args, int argCount) {
    // A table whose text is blank must not make the failure silent: the file and the reason still show.
    static const uint16_t kPlain[] = {'%', 's', ':', ' ', '%', 's', 0};
    const uint16_t* pattern = translate(key);
    const uint16_t* p = pattern;
    while (*p == ' ' || *p == '\t') ++p;
    if (!*p) pattern = kPlain;
    int n = 0, used = 0;
    for (const uint16_t* p = pattern; *p && n < 255; ++p) {
        if (p[0] == '%' && p[1] == 's' && used < argCount) {
            for (const char* a = args[used]; *a && n < 255; ++a) text8[n++] = *a;
            ++used;
            ++p;
        } else {
            text8[n++] = char(*p);
        }
    }
    text8[n] = 0;
}

void tell() {
    // The reason is looked up first: the next lookup overwrites translate's buffer.
    char reason[128];
    const uint16_t* r = translate(reasonKey(failedError));
    int i = 0;
    for (; i < 127 && r[i]; ++i) reason[i] = char(r[i]);
    reason[i] = 0;
    const char* args[] = {failedPath, reason};
    fill("#SAVE_FAILED", args, 2);
    int k = 0;
    for (; text8[k]; ++k) text16[k] = uint8_t(text8[k]);
    text16[k] = 0;
    strCopy(toldIn, textLanguage(), int(sizeof toldIn));
    placed = false;  // the width may have changed
}

void start(const char* path, int error) {
    strCopy(failedPath, path, int(sizeof failedPath));
    failedError = error;
    tell();
    shownMs = 0;
}

}  // namespace

void saveNoticeUpdate(int dt) {
    if (shownMs >= 0) {
        shownMs += dt;
        if (shownMs < kShowMs) {
            if (std::strcmp(toldIn, textLanguage()) != 0) tell();
            return;
        }
        shownMs = -1;
        text8[0] = 0;
    }
    int error = 0;
    if (const char* path = fileTakeSaveFailure(&error)) start(path, error);
}

void saveNoticeDraw(Font* font) {
    if (shownMs < 0 || !font) return;
    const int textW = grTextWidthW(font, text16, -1);
    const int w = textW + 28 < kScreenW - 16 ? textW + 28 : kScreenW - 16;
    const int x = (kScreenW - w) / 2;
    if (!placed) choosePlace(x, w);
    placed = true;
    // Slides in from the nearer edge and back out; in between the screen it slides over shows through.
    const int left = kShowMs - shownMs;
    const int step = shownMs < kSlideMs ? shownMs : left < kSlideMs ? left : kSlideMs;
    const int travel = fromBelow ? kScreenH - plateY : plateY + kPlateH;
    const int y = plateY + (fromBelow ? 1 : -1) * travel * (kSlideMs - step) / kSlideMs;
    const uint32_t rim = 0xFFE2B24A, shade = 0xD8123A52, sheen = 0x50FFFFFF;
    const int h = kPlateH;
    // A see-through plate with a gold rim, cut corners and a light line under the top, as the HUD's are.
    grFillRect(x + 2, y + 2, x + w - 2, y + h - 2, shade);
    grFillRect(x + 4, y + 2, x + w - 4, y + 3, sheen);
    grFillRect(x + 3, y, x + w - 3, y + 2, rim);
    grFillRect(x + 3, y + h - 2, x + w - 3, y + h, rim);
    grFillRect(x, y + 3, x + 2, y + h - 3, rim);
    grFillRect(x + w - 2, y + 3, x + w, y + h - 3, rim);
    for (int cx : {x + 1, x + w - 3})
        for (int cy : {y + 1, y + h - 3}) grFillRect(cx, cy, cx + 2, cy + 2, rim);
    grDrawTextW(font, kScreenW / 2, y + kPlateH / 2, text16, 0, 0, 0);
}

const char* saveNoticeText() {
    return shownMs >= 0 ? text8 : "";
}

void saveNoticeReset() {
    shownMs = -1;
    text8[0] = 0;
}
