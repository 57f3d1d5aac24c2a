#pragma once
// The main menu's own widget kinds. FloatingButton: a button that drifts by up to 5 px on two slow periods
// of its own and pulses its "ignore" picture over itself while focused; its caption breaks at the first
// space. OrnamentSprite: a decoration whose "ignore" picture wobbles on a four-cornered quad by up to 2 px.
#include "ui/wnd.h"

class FloatingButton : public Widget {
  public:
    FloatingButton();
    int draw() override;

    int32_t periodX, periodY;

  private:
    void drawCaptionLines(int left, int top) const;
};

class OrnamentSprite : public Widget {
  public:
    OrnamentSprite();
    int draw() override;

    int32_t period;
};
