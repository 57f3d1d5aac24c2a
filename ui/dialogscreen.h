#pragma once
// The base of every screen and of the game scene: a full-screen Widget built from its own INI file, with an
// invisible "escape" child first. Escape arrives as a command from that child when the key comes up on the
// screen where it went down; End, Home, Up and Down (and Tab, Shift+Tab) move the focus; the mouse focuses
// what it hovers. Only
// the top screen is updated and drawn, since every screen returns 1 from update and draw.
//
// A game pad works every screen as the keys do: the D-pad, the left stick and the shoulder buttons tap
// the arrow keys (held, they repeat), A and Start are Enter, B and Back are Escape, and where Escape does
// nothing, B presses the screen's "back", "cancel" or "no".
//
// A derived screen's onCommand tells its children apart by name and returns 1 for what it handled; a handler
// that removes its own screen must return 1 at once afterwards.
#include <cstdint>

#include "ui/wnd.h"

class DialogScreen : public Widget {
  public:
    DialogScreen();
    ~DialogScreen() override;

    int keyDown(int code, intptr_t lParam) override;
    int keyUp(int code, intptr_t lParam) override;
    int charInput(int ch, intptr_t lParam) override;
    int mouseMove(uintptr_t wParam, intptr_t lParam) override;
    int update(int dt) override;
    int draw() override;
    const char* layoutFile() const override { return layoutPath[0] ? layoutPath : nullptr; }

    int32_t escapePending = 0;

  protected:
    // Loads the screen's own properties from section "main" and remembers the file for addWidget.
    void loadLayout(const char* iniPath);
    // createChild / adoptChild from the layout file; null when the section has no usable type.
    Wnd* addWidget(const char* section, int state, int select = -1);
    Wnd* adoptWidget(Wnd* w, const char* section, int state, int select = -1);
    // Moves the focus to the named child; a child the layout left out leaves the focus where it was.
    void focusChild(const char* name);

  private:
    // End, Home, Up and Down; 1 when the key was one of them.
    int focusKey(int code);
    int padKeyDown(int code, intptr_t lParam);
    int padKeyUp(int code, intptr_t lParam);
    // A screen on the stack takes the pad keys; a screen-like list inside a screen leaves them to it.
    bool takesPadKeys() const { return !parent || !parent->parent; }
    bool onTop() const;
    void pressBack();

    // Cleared by the destructor while a pad key is turned into keys, which may close the screen.
    bool* aliveFlag = nullptr;

    char layoutPath[128] = {};
};
