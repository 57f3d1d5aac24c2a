#pragma once
// Buttons: PromptWnd (a widget that may show a prompt while it is active) and ButtonWnd (a middle picture
// stretched between two end caps, per state).
#include <memory>

#include "ui/wnd.h"

class ButtonWnd;

class PromptWnd : public Widget {
  public:
    PromptWnd();
    ~PromptWnd() override;
    void load(const char* iniPath, const char* section) override;
    int broadcast(int a, int b) override;
    void onFocusChanged() override;
    int draw() override;

    // Owned, but not a child: it is drawn by its owner and never takes the focus.
    std::unique_ptr<ButtonWnd> prompt;

  protected:
    void drawPrompt();
};

class ButtonWnd : public PromptWnd {
  public:
    static constexpr int kLeftCaps = 4;   // sprites[4..7]: left caps of states 0..3
    static constexpr int kRightCaps = 8;  // sprites[8..11]: right caps

    void load(const char* iniPath, const char* section) override;
    int draw() override;
};

// The eight cap pictures of a button body (keys leftignore ... rightpress) into sprites[4..11].
void loadButtonCaps(Wnd& w, const char* iniPath, const char* section);
// Middle stretched over |w| minus the caps at its own height, the caps, then the caption.
void drawButtonBody(const Wnd& w);
// Loads a widget its owner keeps as a member (an arrow, a thumb, a check mark): the owner becomes its
// parent without taking it as a child, it takes the owner's font when its section names none, state 1.
void loadPart(Wnd& part, Wnd& owner, const char* iniPath, const char* section);
