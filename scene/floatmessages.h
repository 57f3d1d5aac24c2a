#pragma once
// The scene's ten floating messages: a boxed text (a cap and a stretched middle) or a HUD word that slides
// in, holds and slides out on the game clock. A request finding every slot busy is dropped.
#include <cstdint>

class Sprite;
class Font;
class Wnd;

struct MessagePoint {
    int x, y;
};

class FloatMessages {
  public:
    static constexpr int kSlots = 10;
    // A boxed message's text starts this far into its box; the box runs to the screen's right edge.
    static constexpr int kTextInset = 20;

    // The boxed message: cap, middle and font are the scene's; the text is copied.
    bool show(int32_t now, const uint16_t* text, Sprite* cap, Sprite* middle, Font* font, MessagePoint from,
              MessagePoint hold, MessagePoint to, int32_t inMs, int32_t holdMs, int32_t outMs);
    // A HUD word (hidden while it waits) slides from `from` to its own place and back out.
    bool showLabel(int32_t now, Wnd* word, MessagePoint from, int32_t inMs, int32_t holdMs, int32_t outMs);
    // Every message on screen starts its way out.
    void hideAll();
    void update(int32_t now);
    // Boxed messages only, `between` of the way from where they stood before the latest update; the words
    // draw as the scene's children.
    void draw(float between = 1) const;
    int busy() const;

  private:
    struct Slot {
        bool active = false;
        bool hideRequest = false;
        bool leaving = false;
        Sprite* cap = nullptr;
        Sprite* middle = nullptr;
        Font* font = nullptr;
        Wnd* word = nullptr;
        uint16_t text[64] = {};
        MessagePoint from{}, hold{}, to{}, at{}, home{};
        MessagePoint before{};  // `at` before the latest update
        int32_t start = 0, inMs = 0, holdMs = 0, outMs = 0, outStart = 0;
    };
    Slot* freeSlot();
    void place(Slot& s);
    Slot slots[kSlots];
};
