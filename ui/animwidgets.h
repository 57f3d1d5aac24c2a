#pragma once
// Decorations: AnimSpriteWnd (state pictures played as strips on the widget's own clock), AnimWnd (moves
// along a looping path of key positions from its own INI file) and FrameWnd (a frame of any size from edge
// and corner pictures around a translucent fill).
#include "ui/wnd.h"

class AnimSpriteWnd : public Widget {
  public:
    void load(const char* iniPath, const char* section) override;
    int update(int dt) override;
    int draw() override;

    int32_t frames = 0;
    int32_t period = 0;
    int32_t clock = 0;
    int32_t clockBefore = 0;  // before the latest update
    uint32_t steppedAt = ~0u;
};

class AnimWnd : public Widget {
  public:
    static constexpr int kMaxKeys = 32;
    struct Key {
        int16_t x, y;
        int32_t time;
        int8_t visible;
    };

    void load(const char* iniPath, const char* section) override;
    int update(int dt) override;

    int32_t count = 0;
    Key keys[kMaxKeys] = {};
};

class FrameWnd : public Widget {
  public:
    enum Piece { Left, Center, Right, Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, kPieces };

    ~FrameWnd() override;
    void load(const char* iniPath, const char* section) override;
    int draw() override;

    Sprite* pieces[kPieces] = {};
    int32_t dx = 0, dy = 0;
};
