/*
 * Two text widgets live here. The multi-line one draws its caption piece by piece, cutting it
 * where lineEnd says. The one-line field edits the inherited text in place: key codes move the
 * caret or delete, characters are inserted at the caret, and draw lays a blinking bar over the
 * button body. The caret may lie past the text until the next edit, so it is clamped before it
 * serves as an index.
 */
#include "ui/textfields.h"

#include <cmath>

#include "gfx/draw.h"
#include "gfx/font.h"
#include "sound/sound.h"
#include "ui/widgetdraw.h"

int TextWnd::lineEnd(Font* font, const uint16_t* text, int start, int width) {
    int p = start;
    for (;;) {
        while (text[p] && text[p] != ' ') ++p;
        // The width is tested only once a whole word is in, so "aa bb cc" in a width just under
        // that of "aa bb" ends at 5, after "bb".
        if (!text[p] || grTextWidthW(font, text + start, p - start) > width) return p;
        ++p;
    }
}

int TextWnd::draw() {
    if (hidden) return 0;
    drawStatePicture(*this);
    drawGlow(*this);
    if (text[0] && font) {
        int lineHeight = grFontHeight(font);
        int cx = xalign < 0 ? x : x + w / 2;
        uint16_t line[256];
        int start = 0;
        for (int k = 0; text[start]; ++k) {
            int end = lineEnd(font, text, start, w);
            int n = 0;
            for (int i = start; i < end; ++i) line[n++] = text[i];
            line[n] = 0;
            grDrawTextW(font, cx, y + k * lineHeight, line, captionStyle(*this), xalign, 0);
            start = text[end] ? end + 1 : end;
        }
    }
    for (int i = 0; i < kMaxChildren && children[i]; ++i) children[i]->draw();
    return 0;
}

int EditWnd::length() const {
    int n = 0;
    while (n < 255 && text[n]) ++n;
    return n;
}

void EditWnd::click() {
    sndPlay(sndActivePress, SNDTYPE_SOUND);
}

int EditWnd::keyDown(int code, intptr_t) {
    int len = length();
    // A caret placed past the text (by setValue) edits at the end.
    if (caret > len) caret = int16_t(len);
    if (caret < 0) caret = 0;
    switch (code) {
        case 37:
            if (caret > 0) --caret;
            break;
        case 39:
            if (caret < len) ++caret;
            break;
        case 8:
            if (caret == 0) return 0;
            // The shift takes the terminator along: with "abc" and the caret at 2, "ac" remains
            // and the caret drops to 1.
            for (int i = caret - 1; i < len; ++i) text[i] = text[i + 1];
            --caret;
            break;
        case 46:
            if (caret >= len) return 0;
            for (int i = caret; i < len; ++i) text[i] = text[i + 1];
            break;
        case 36:
            caret = 0;
            break;
        case 35:
            caret = int16_t(len);
            break;
        default:
            return 0;
    }
    click();
    return 1;
}

int EditWnd::keyUp(int code, intptr_t) {
    return code == 13 ? onCommand(this) : 0;
}

int EditWnd::charInput(int ch, intptr_t) {
    // Spaces (the no-break one too) and characters the font has no glyph for are refused alike.
    if (ch < 33 || ch > 255 || ch == 0xA0 || (font && !font->hasGlyph[ch])) return 1;
    click();
    int len = length();
    if (len >= maxLength - 1 || len >= 255) return 0;
    if (caret > len) caret = int16_t(len);
    if (caret < 0) caret = 0;
    // Opens the gap from the terminator backwards, so nothing is overwritten before it has been
    // copied.
    for (int i = len + 1; i > caret; --i) text[i] = text[i - 1];
    text[caret] = uint16_t(ch);
    // The fit is measured with the character already in place; when it fails, closing the gap
    // restores the old text, and the caret has not moved yet.
    if (grTextWidthW(font, text, -1) >= w) {
        for (int i = caret; i <= len; ++i) text[i] = text[i + 1];
        return 0;
    }
    ++caret;
    return 1;
}

void EditWnd::setValue(float v) {
    float r = std::round(v);  // half away from zero
    caret = int16_t(r < 0 ? 0 : r > kMaxLength ? kMaxLength : r);
}

int EditWnd::draw() {
    if (hidden) return 0;
    ButtonWnd::draw();
    // Bit 9 of the clock shows the bar for 512 units out of every 1024.
    if ((state == 2 || state == 3) && (elapsed & 512)) {
        int len = length();
        int shown = caret < 0 ? 0 : caret > len ? len : caret;
        int fh = grFontHeight(font);
        int cx = x + grTextWidthW(font, text, shown);
        if (xalign == 0) cx += (w - grTextWidthW(font, text, -1)) / 2;
        grFillRect(cx, y + (h - fh) / 2, cx + 3, y + (fh + h) / 2, 0xFFFFFFFF);
    }
    return 0;
}
