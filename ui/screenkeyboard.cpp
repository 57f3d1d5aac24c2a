/*
 * Turns pad, mouse and keyboard input into characters and key presses for a target widget. A press
 * by the mouse or the pad's A records a key in pressedRow and pressedColumn, and the release acts
 * through act() if it comes on that same key; the other pad buttons call act() directly. keyRect
 * holds the geometry for both hit tests and drawing, so a click lands on the key that is seen. One
 * ButtonWnd is moved from cell to cell to draw the whole board.
 */
#include "ui/screenkeyboard.h"

#include "base/strings.h"
#include "config/ini.h"
#include "config/text.h"
#include "platform/win32.h"
#include "sound/sound.h"

namespace {

// Two pages of four rows; the first in upper case, each letter turned to lower case by Shift.
const char kLetters[ScreenKeyboardWnd::kCharRows][ScreenKeyboardWnd::kColumns + 1] = {
    "ABCDEFGHIJ", "KLMNOPQRST", "UVWXYZ-._'", "1234567890"};
const uint8_t kSigns[ScreenKeyboardWnd::kCharRows][ScreenKeyboardWnd::kColumns] = {
    {0xC0, 0xC1, 0xC2, 0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0xC9, 0xCA},  // À Á Â Ä Å Æ Ç È É Ê
    {0xCC, 0xCD, 0xCE, 0xCF, 0xD1, 0xD2, 0xD3, 0xD4, 0xD6, 0xD8},  // Ì Í Î Ï Ñ Ò Ó Ô Ö Ø
    {0xD9, 0xDA, 0xDB, 0xDC, 0xDD, 0xDF, '!', '?', '&', '+'},      // Ù Ú Û Ü Ý ß
    {'#', '@', '*', '(', ')', '~', '=', ':', ';', ','}};

// Latin-1 letters have their lower case 0x20 above (but for the multiplication sign, which is no letter).
uint16_t lowerCase(uint16_t c) {
    // 0xDF (ß) lies just past the range, so it stays the same in both cases, as digits and signs
    // do.
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return uint16_t(c + 0x20);
    return c;
}

// Must stay in the order of Special: load fills captions by this index and captionOf reads them by
// Special.
const char* const kCaptionKeys[ScreenKeyboardWnd::kSpecials] = {"shift", "page", "delete", "ok"};

}  // namespace

void ScreenKeyboardWnd::load(const char* iniPath, const char* section) {
    Widget::load(iniPath, section);
    gap = iniGetInt(iniPath, section, "gap");
    // A gap outside 0..32 becomes 4; it is not pulled to the nearer bound.
    if (gap < 0 || gap > 32) gap = 4;
    char keySection[64];
    strCopy(keySection, iniGetString(iniPath, section, "key"), int(sizeof keySection));
    if (keySection[0]) loadPart(key, *this, iniPath, keySection);
    for (int i = 0; i < kSpecials; ++i) {
        const uint16_t* t = iniGetText(iniPath, section, kCaptionKeys[i]);
        int j = 0;
        // Stops at 31 units so that the terminator still fits the 32-unit slot.
        for (; j < 31 && t[j]; ++j) captions[i][j] = t[j];
        captions[i][j] = 0;
    }
}

uint16_t ScreenKeyboardWnd::charAt(int r, int c) const {
    if (r < 0 || r >= kCharRows || c < 0 || c >= kColumns) return 0;
    const uint16_t ch = page == 0 ? uint16_t(uint8_t(kLetters[r][c])) : kSigns[r][c];
    return upper ? ch : lowerCase(ch);
}

bool ScreenKeyboardWnd::keyRect(int r, int c, int* kx, int* ky, int* kw, int* kh) const {
    if (r < 0 || r >= kRows) return false;
    const int cols = r < kCharRows ? kColumns : kSpecials;
    if (c < 0 || c >= cols) return false;
    // Whole-pixel division leaves the remainder unused at the right and bottom: with w 640 and gap
    // 4, (640 - 36) / 10 gives 60, so ten keys and nine gaps cover 636 pixels.
    const int keyW = (w - (kColumns - 1) * gap) / kColumns, keyH = (h - (kRows - 1) * gap) / kRows;
    *ky = y + r * (keyH + gap);
    *kh = keyH;
    if (r < kCharRows) {
        *kx = x + c * (keyW + gap);
        *kw = keyW;
    } else {
        // The wide keys share the row's width evenly.
        const int wideW = (w - (kSpecials - 1) * gap) / kSpecials;
        *kx = x + c * (wideW + gap);
        *kw = wideW;
    }
    return true;
}

bool ScreenKeyboardWnd::keyAt(int px, int py, int* r, int* c) const {
    // The gaps between keys belong to no key. When nothing is hit, r and c are left unwritten, so
    // callers must test the result before using them.
    for (int i = 0; i < kRows; ++i)
        for (int j = 0; j < (i < kCharRows ? kColumns : kSpecials); ++j) {
            int kx, ky, kw, kh;
            if (keyRect(i, j, &kx, &ky, &kw, &kh) && px >= kx && px < kx + kw && py >= ky && py < ky + kh) {
                *r = i;
                *c = j;
                return true;
            }
        }
    return false;
}

// Left and right wrap along a row, up and down wrap round the keyboard; between a row of characters and
// the row of wide keys the cursor keeps to the same place across.
void ScreenKeyboardWnd::move(int dr, int dc) {
    if (dc != 0) {
        const int cols = row < kCharRows ? kColumns : kSpecials;
        // Adding cols keeps the left operand from going negative: from column 0, a step left gives
        // (0 - 1 + 10) % 10 = 9.
        column = (column + dc + cols) % cols;
    }
    if (dr != 0) {
        const int next = (row + dr + kRows) % kRows;
        // Rescales the column between ten keys and four: 9 becomes 9 * 4 / 10 = 3, and going back
        // 3 becomes 3 * 10 / 4 + 1 = 8. The + 1 lands nearer the middle of the wide key, and the
        // result stays within 1..8. Down and up again therefore need not return to the starting
        // column.
        if (row < kCharRows && next == kCharRows)
            column = column * kSpecials / kColumns;
        else if (row == kCharRows && next < kCharRows)
            column = column * kColumns / kSpecials + 1;
        row = next;
    }
    playStateSound(1, 2);
}

void ScreenKeyboardWnd::act(int r, int c) {
    // The press sound of the key's own section wins over the keyboard's.
    sndPlay(key.sndActivePress[0] ? key.sndActivePress : sndActivePress, SNDTYPE_SOUND);
    if (r < kCharRows) {
        if (target) target->charInput(charAt(r, c), 0);
        return;
    }
    switch (c) {
        case Shift:
            upper = !upper;
            break;
        case Page:
            page = 1 - page;
            break;
        case Delete:
            // Sent as a key-down alone; the target gets no matching key-up from here.
            if (target) target->keyDown(VK_BACK, 0);
            break;
        case Ok:
            onCommand(this);  // may remove the screen: nothing after it
            break;
        default:
            break;
    }
}

void ScreenKeyboardWnd::pressCursor() {
    act(row, column);
}

int ScreenKeyboardWnd::padKeyDown(int code) {
    switch (code) {
        case VK_PAD_DPAD_UP:
        case VK_PAD_LSTICK_UP:
            move(-1, 0);
            return 1;
        case VK_PAD_DPAD_DOWN:
        case VK_PAD_LSTICK_DOWN:
            move(1, 0);
            return 1;
        case VK_PAD_DPAD_LEFT:
        case VK_PAD_LSTICK_LEFT:
            move(0, -1);
            return 1;
        case VK_PAD_DPAD_RIGHT:
        case VK_PAD_LSTICK_RIGHT:
            move(0, 1);
            return 1;
        case VK_PAD_A:
            // A merely arms the key under the cursor; padKeyUp does the typing.
            pressedRow = row;
            pressedColumn = column;
            return 1;
        case VK_PAD_B:
            // These shortcuts act on the press and leave the cursor where it is.
            act(kCharRows, Delete);
            return 1;
        case VK_PAD_Y:
            act(kCharRows, Shift);
            return 1;
        case VK_PAD_X:
            act(kCharRows, Page);
            return 1;
        default:
            return 0;  // Start is taken on its release, as OK
    }
}

int ScreenKeyboardWnd::padKeyUp(int code) {
    if (code == VK_PAD_START) {
        act(kCharRows, Ok);
        return 1;
    }
    // Releases of the remaining pad keys count as taken, even where padKeyDown returned 0 for the
    // press.
    if (code != VK_PAD_A) return isPadKey(code) ? 1 : 0;
    // A release without its press (the press went to the screen before) types nothing.
    const bool held = pressedRow == row && pressedColumn == column;
    // Cleared before act(), because OK may remove the screen and no member may be touched after
    // that.
    pressedRow = pressedColumn = -1;
    if (held) act(row, column);
    return 1;
}

int ScreenKeyboardWnd::keyDown(int code, intptr_t lParam) {
    if (state == 0) return 0;
    if (code == VK_LBUTTON) {
        int r, c;
        // A click beside the keys is reported as not taken and is not passed to the target.
        if (!keyAt(lParamX(lParam), lParamY(lParam), &r, &c)) return 0;
        // The cursor jumps to the clicked key too; draw shows the pressed look just where cursor
        // and pressed key coincide.
        row = pressedRow = r;
        column = pressedColumn = c;
        return 1;
    }
    return target ? target->keyDown(code, lParam) : 0;
}

int ScreenKeyboardWnd::keyUp(int code, intptr_t lParam) {
    if (state == 0) return 0;
    if (code == VK_LBUTTON) {
        int r, c;
        const bool over = keyAt(lParamX(lParam), lParamY(lParam), &r, &c);
        // `over` has to come first: without a hit, r and c hold no value.
        const bool same = over && r == pressedRow && c == pressedColumn;
        // Reset whether or not the release matched, and ahead of act(), after which this object
        // may be gone.
        pressedRow = pressedColumn = -1;
        if (same) act(r, c);
        return same ? 1 : 0;
    }
    return target ? target->keyUp(code, lParam) : 0;
}

int ScreenKeyboardWnd::charInput(int ch, intptr_t lParam) {
    return target ? target->charInput(ch, lParam) : 0;
}

int ScreenKeyboardWnd::mouseMove(uintptr_t, intptr_t lParam) {
    int r, c;
    // Hovering moves the cursor but leaves the pressed key alone, so dragging to another key and
    // releasing there types nothing.
    if (keyAt(lParamX(lParam), lParamY(lParam), &r, &c) && (r != row || c != column)) {
        row = r;
        column = c;
    }
    return 0;
}

int ScreenKeyboardWnd::update(int dt) {
    elapsed += dt;
    return 0;
}

// `out` needs room for 32 units: up to 31 of caption and the terminator.
void ScreenKeyboardWnd::captionOf(int r, int c, uint16_t* out) const {
    if (r < kCharRows) {
        out[0] = charAt(r, c);
        out[1] = 0;
        return;
    }
    // Left uncaptioned by the layout, Shift shows the case it gives and the page key the other page.
    static const char* const kShiftNames[2][2] = {{"abc", "ABC"}, {"\xE0\xE9", "\xC0\xC9"}};
    static const char* const kPageNames[2] = {"\xC0\xC9#", "A-Z"};
    const uint16_t* own = captions[c];
    const char* made = nullptr;
    if (c == Shift && !own[0]) made = kShiftNames[page][upper ? 0 : 1];
    if (c == Page && !own[0]) made = kPageNames[page];
    if (made) {
        int i = 0;
        // The cast to uint8_t keeps Latin-1 bytes above 0x7F from being sign-extended where char
        // is signed: 0xE0 must not become 0xFFE0.
        for (; made[i]; ++i) out[i] = uint8_t(made[i]);
        out[i] = 0;
        return;
    }
    int i = 0;
    // Delete and Ok have no built-in caption, so without one from the layout they are drawn blank.
    for (; i < 31 && own[i]; ++i) out[i] = own[i];
    out[i] = 0;
}

int ScreenKeyboardWnd::draw() {
    if (hidden) return 0;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < (r < kCharRows ? kColumns : kSpecials); ++c) {
            int kx, ky, kw, kh;
            if (!keyRect(r, c, &kx, &ky, &kw, &kh)) continue;
            key.x = int16_t(kx);
            key.y = int16_t(ky);
            key.w = int16_t(kw);
            key.h = int16_t(kh);
            // In state 0 no key is marked, so the whole board is drawn in the idle look.
            const bool atCursor = r == row && c == column && state != 0;
            // 1 is idle, 2 under the cursor, 3 under the cursor and held.
            key.state = int8_t(atCursor ? (r == pressedRow && c == pressedColumn ? 3 : 2) : 1);
            captionOf(r, c, key.text);
            drawButtonBody(key);
        }
    return 0;
}
