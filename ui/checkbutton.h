#pragma once
// A check box whose state lives in its screen's INI file: every change is written back at once.
#include <memory>

#include "ui/wnd.h"

class CheckButtonWnd : public Widget {
  public:
    CheckButtonWnd();
    ~CheckButtonWnd() override;
    void load(const char* iniPath, const char* section) override;
    int broadcast(int a, int b) override;
    int onCommand(Wnd* child) override;
    int draw() override;

    // Shows the mark or the empty box and writes `check` into the widget's own section.
    void setChecked(int flag);

    int8_t checked = 0;
    // Long enough for any path the INI store accepts, so the state is never written to a cut-off name.
    char iniPath[256] = {};
    char section[256] = {};
    std::unique_ptr<Widget> mark, box, label;

  private:
    void show(int flag);
};
