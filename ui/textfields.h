#pragma once
// Text widgets: TextWnd shows its caption word-wrapped over several lines; EditWnd is a one-line entry
// field with a blinking caret on a button body.
#include "ui/buttons.h"

class TextWnd : public Widget {
  public:
    int draw() override;
    // Where the line that starts at `start` ends (exclusive, without the space after it): whole words are
    // taken until the line is wider than `width` or the text ends, so a line may be one word too wide.
    static int lineEnd(Font* font, const uint16_t* text, int start, int width);
};

class EditWnd : public ButtonWnd {
  public:
    static constexpr int kMaxLength = 256;

    int keyDown(int code, intptr_t lParam) override;
    int keyUp(int code, intptr_t lParam) override;
    int charInput(int ch, intptr_t lParam) override;
    int draw() override;
    void setValue(float v) override;

    int16_t caret = 0;
    int16_t maxLength = kMaxLength;

  private:
    int length() const;
    void click();
};
