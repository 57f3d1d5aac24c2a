#pragma once
// An on-screen keyboard for a one-line entry, for players with a pad or a mouse and no keyboard: four rows
// of ten characters (letters, digits and the signs a name may hold, on two pages, in two cases) over a row
// of Shift, the page key, Delete and OK. The pad moves its cursor and presses its keys (B deletes, Y
// shifts, X turns the page, Start is OK), the mouse clicks them, and a real keyboard goes on typing into
// the entry as before. OK reports the keyboard as a command to its parent.
//
// Section keys: the common ones (x, y, xs, ys: the area of the keys), "gap" between keys, "key" (the
// section of the keys' pictures: a button body, middle and caps per state), and the captions "shift",
// "page", "delete", "ok" (a caption starting with '#' is a translated text).
#include <cstdint>

#include "ui/buttons.h"

class ScreenKeyboardWnd : public Widget {
  public:
    static constexpr int kColumns = 10, kCharRows = 4, kRows = 5, kSpecials = 4;
    enum Special { Shift, Page, Delete, Ok };

    void load(const char* iniPath, const char* section) override;
    int keyDown(int code, intptr_t lParam) override;
    int keyUp(int code, intptr_t lParam) override;
    int charInput(int ch, intptr_t lParam) override;
    int mouseMove(uintptr_t wParam, intptr_t lParam) override;
    int update(int dt) override;
    int draw() override;
    // The pad keys, which its screen hands it whatever has the focus; 1 when taken.
    int padKeyDown(int code);
    int padKeyUp(int code);

    // What the keys type into (typed characters, Backspace and the real keyboard's keys go there).
    void setTarget(Wnd* entry) { target = entry; }
    // The character of a key on the character rows as the page and case now stand.
    uint16_t charAt(int row, int column) const;
    // Acts as if the key at the cursor were pressed and released.
    void pressCursor();

    int row = 0, column = 0;  // the cursor; on the last row the column counts the four wide keys
    bool upper = true;
    int page = 0;

  private:
    bool keyRect(int r, int c, int* kx, int* ky, int* kw, int* kh) const;
    bool keyAt(int px, int py, int* r, int* c) const;
    void move(int dr, int dc);
    void act(int r, int c);
    void captionOf(int r, int c, uint16_t* out) const;

    Wnd* target = nullptr;
    ButtonWnd key;  // the look of one key, moved over each key as it is drawn
    int gap = 4;
    uint16_t captions[kSpecials][32] = {};
    // The key held down by the pad's A or the mouse, -1 when none.
    int pressedRow = -1, pressedColumn = -1;
};
