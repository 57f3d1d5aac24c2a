/*
 * Turns arrow keys and clicks into a position, moves the thumb to match and reports through
 * onCommand. A press on an arrow only shows on keyDown and steps on keyUp, while a click in the
 * gap above or below the thumb steps at once. The parts exist only after load, so input before it
 * is answered with 0. setCount leaves the thumb where it is; a setPosition call after it puts the
 * thumb right, without a report.
 */
#include "ui/scrollbar.h"

#include <cstdlib>
#include <initializer_list>

#include "config/ini.h"
#include "ui/buttons.h"

ScrollBarWnd::ScrollBarWnd() = default;
ScrollBarWnd::~ScrollBarWnd() = default;

void ScrollBarWnd::load(const char* iniPath, const char* section) {
    Wnd::load(iniPath, section);
    up = std::make_unique<Widget>();
    loadPart(*up, *this, iniPath, "up");
    up->x = x;
    up->y = y;
    down = std::make_unique<Widget>();
    loadPart(*down, *this, iniPath, "down");
    down->x = x;
    down->y = int16_t(y + h - down->h);
    begin = iniGetInt(iniPath, section, "begin");
    finish = iniGetInt(iniPath, section, "finish");
    thumb = std::make_unique<Widget>();
    loadPart(*thumb, *this, iniPath, "center");
    // Centred in the bar, then one pixel to the left: a bar 20 wide with a thumb of 12 puts it at
    // x + 3.
    thumb->x = int16_t(x + (w - thumb->w) / 2 - 1);
    thumb->y = int16_t(begin);
    position = count = 0;
}

void ScrollBarWnd::placeThumb() {
    // With no count there is no travel to divide.
    if (count <= 0 || !thumb) return;
    // The division comes first, so a step is a whole number of pixels. With begin 100, finish 303,
    // a thumb 20 high and count 4, the travel is 180, a step 45, and position 2 puts the thumb at
    // 190.
    thumb->y = int16_t((finish - thumb->h - begin - 3) / count * position + begin);
}

// A negative count is ignored, and zero becomes one step at position 0, which keeps the divisor in
// placeThumb above zero.
void ScrollBarWnd::setCount(int n) {
    if (n < 0) return;
    if (n > 0) {
        count = n;
    } else {
        count = 1;
        position = 0;
    }
    if (position >= count) position = count - 1;
}

void ScrollBarWnd::setPosition(int p) {
    position = p < 0 ? 0 : p;
    if (count != 0) placeThumb();
}

void ScrollBarWnd::stepUp() {
    if (position < 1) return;
    --position;
    // Set before onCommand, so the receiver can read which way the bar went.
    lastDirection = 1;
    placeThumb();
    onCommand(this);
}

void ScrollBarWnd::stepDown() {
    if (position >= count) return;
    ++position;
    lastDirection = -1;
    placeThumb();
    onCommand(this);
}

bool ScrollBarWnd::betweenArrows(int px, int py) const {
    if (!up || !down) return false;
    return px >= x && px < x + std::abs(w) && py >= up->y + up->h && py < down->y;
}

int ScrollBarWnd::mouseMove(uintptr_t, intptr_t lParam) {
    if (state == 0 || !up) return 0;
    int px = lParamX(lParam), py = lParamY(lParam);
    for (Widget* arrow : {up.get(), down.get()})
        if (arrow->state != 3) arrow->setState(arrow->contains(px, py) ? 2 : 1);
    thumb->setState(betweenArrows(px, py) ? 2 : 1);
    return 1;
}

int ScrollBarWnd::keyDown(int code, intptr_t lParam) {
    if (state == 0 || !up) return 0;
    int px = lParamX(lParam), py = lParamY(lParam);
    if (code == 1 && betweenArrows(px, py)) {
        // A click on the thumb itself moves nothing but still counts as handled.
        if (py < thumb->y)
            stepUp();
        else if (py >= thumb->y + thumb->h)
            stepDown();
        return 1;
    }
    if ((code == 1 && up->contains(px, py)) || code == 38) {
        up->keyDown(13, 0);
        return 1;
    }
    if ((code == 1 && down->contains(px, py)) || code == 40) {
        down->keyDown(13, 0);
        return 1;
    }
    return Wnd::keyDown(code, lParam);
}

int ScrollBarWnd::keyUp(int code, intptr_t lParam) {
    if (state == 0 || !up) return 0;
    int px = lParamX(lParam), py = lParamY(lParam);
    if (code == 38 || (code == 1 && up->contains(px, py))) {
        up->keyUp(13, 0);
        stepUp();
        return 1;
    }
    if (code == 40 || (code == 1 && down->contains(px, py))) {
        down->keyUp(13, 0);
        stepDown();
        return 1;
    }
    return Wnd::keyUp(code, lParam);
}

void ScrollBarWnd::setState(int s) {
    Wnd::setState(s);
    // States 2 and 3 stay with the bar; mouseMove lights the parts by where the pointer is.
    if (s != 0 && s != 1) return;
    for (Widget* part : {up.get(), down.get(), thumb.get()})
        if (part) part->setState(s);
}

int ScrollBarWnd::draw() {
    if (hidden) return 0;
    for (Widget* part : {up.get(), down.get(), thumb.get()})
        if (part) part->draw();
    return 0;
}
