#pragma once
// A plain screen built from any layout file: section [main] is the screen itself (its backdrop), every
// other section one child made by createChild, in file order. It needs no screen code, so a modder can
// open a layout on its own and try its widgets: the mouse focuses what it points at, Up, Down and Tab move
// the focus, Escape closes the screen.
//
// Each child takes its state from the optional key `state` of its section; without it, kinds that take
// input start in state 1 and decorations (sprite, text, anim, AnimWnd, spriteResize, progressVert) in 0.
// The optional key `value` stands in for what a screen's code would set: a slider's value, a gauge's
// target, a scroll bar's number of steps.
#include "ui/wnd.h"

class LayoutScreen : public Widget {
  public:
    explicit LayoutScreen(const char* iniPath);

    int keyDown(int code, intptr_t lParam) override;
    int keyUp(int code, intptr_t lParam) override;
    int mouseMove(uintptr_t wParam, intptr_t lParam) override;
    int onCommand(Wnd* child) override;
    int update(int dt) override;
    int draw() override;

    // The state a section's widget starts in: its `state` key, else 0 for decorations and 1 for the rest.
    static int sectionState(const char* iniPath, const char* section, const char* type);

    // How many commands the widgets have sent, and the name of the last sender.
    int commands = 0;
    char lastCommand[kNameSize] = {};

  private:
    void moveFocusBy(int dir);
    // `value`: a slider's value, a gauge's target, a scroll bar's count of steps.
    static void setDemoValue(Wnd* w, float v);
};
