#pragma once
// A vertical scroll bar: two arrow buttons and a thumb that shows the position among `count` steps.
// The bar's own pictures are not drawn (a layout puts a track picture behind it if it wants one).
#include <memory>

#include "ui/wnd.h"

class ScrollBarWnd : public Widget {
  public:
    ScrollBarWnd();
    ~ScrollBarWnd() override;
    void load(const char* iniPath, const char* section) override;
    int keyDown(int code, intptr_t lParam) override;
    int keyUp(int code, intptr_t lParam) override;
    int mouseMove(uintptr_t wParam, intptr_t lParam) override;
    int draw() override;
    void setState(int s) override;

    void setCount(int n);
    void setPosition(int p);
    void stepUp();
    void stepDown();

    std::unique_ptr<Widget> up, down, thumb;
    int32_t position = 0;
    int32_t count = 0;
    int32_t begin = 0, finish = 0;
    int8_t lastDirection = 0;

  private:
    void placeThumb();
    bool betweenArrows(int px, int py) const;
};
