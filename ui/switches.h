#pragma once
// Option switches: SwitchWnd cycles through up to ten options (its children; the focused one is the
// selection), SwitchSelectWnd adds left and right arrow buttons, a button body and up to fifteen options.
#include <memory>

#include "ui/buttons.h"

class SwitchWnd : public PromptWnd {
  public:
    void load(const char* iniPath, const char* section) override;
    int keyDown(int code, intptr_t lParam) override;
    int keyUp(int code, intptr_t lParam) override;
    int update(int dt) override;
    int draw() override;

    // The selected option. Screens set the selection by writing the focus index directly; an index past
    // the last option selects the last one.
    Wnd* selectedOption();
    int optionCount() const { return childCount(); }

  protected:
    // Selects the next (+1) or previous (-1) option with wrap-around, returns to state 2 and reports.
    int cycle(int dir);
    void loadOptions(const char* iniPath, const char* section, int maxOptions);
};

class SwitchSelectWnd : public SwitchWnd {
  public:
    SwitchSelectWnd();
    ~SwitchSelectWnd() override;
    void load(const char* iniPath, const char* section) override;
    int keyDown(int code, intptr_t lParam) override;
    int keyUp(int code, intptr_t lParam) override;
    int broadcast(int a, int b) override;
    int draw() override;
    Wnd* addChild(Wnd* w) override;
    void setState(int s) override;

    std::unique_ptr<Widget> left, right;
};
