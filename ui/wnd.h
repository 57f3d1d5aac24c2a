#pragma once
// The window tree: every screen, dialog and widget, and the Desktop that holds the screens, is a Wnd.
// Input travels down the focus chain; updates and drawing travel down the tree from the newest child.
#include <cstdint>

class Sprite;
class Font;

// broadcast(kTextsChanged, 0): the language changed; captions that came from the translation table are
// read again.
constexpr int kTextsChanged = 0x7E01;

class Wnd {
  public:
    static constexpr int kMaxChildren = 40;  // the list ends at the first null, so 39 children at most
    static constexpr int kNameSize = 16;

    Wnd();
    virtual ~Wnd();
    Wnd(const Wnd&) = delete;
    Wnd& operator=(const Wnd&) = delete;

    // The virtual operations, in slot order.
    virtual void destroy(int flags);
    virtual void load(const char* iniPath, const char* section);
    virtual int keyDown(int code, intptr_t lParam);
    virtual int keyUp(int code, intptr_t lParam);
    virtual int charInput(int ch, intptr_t lParam);
    virtual int broadcast(int a, int b);
    virtual int mouseMove(uintptr_t wParam, intptr_t lParam);
    virtual int onCommand(Wnd* child);
    virtual void onFocusChanged();
    virtual int update(int dt);
    virtual int draw();
    virtual Wnd* addChild(Wnd* w);
    virtual void removeChild(Wnd* w);
    virtual void activate();
    virtual void setValue(float v);
    virtual float getValue();
    virtual void setState(int s);

    // The layout file a screen is built from (e.g. "data/main.ini"), or null; tools and tests name a
    // screen by it. The screen base answers for every screen.
    virtual const char* layoutFile() const { return nullptr; }

    bool contains(int px, int py) const;
    void moveFocus(int index, int dir);
    void hoverFocus(intptr_t lParam);
    Wnd* findChild(const char* name) const;
    void setText(const char* text8);
    void setTextF(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void getText(char* out8) const;
    void playStateSound(int from, int to);

    // Notes where this window and all below it stand as a step begins (the shell calls it on the Desktop),
    // so that each is drawn between that and where it stands after the step.
    void noteStep();

    int childCount() const;
    Wnd* focusedChild() const { return focus >= 0 ? children[focus] : nullptr; }
    void setName(const char* n);
    void setSounds(const char* normalActive, const char* activePress);
    // Gives this window its own reference to `f` (or none), releasing the one it held.
    void setFont(Font* f);

    Wnd* parent = nullptr;
    Wnd* children[kMaxChildren] = {};
    uint16_t text[256] = {};
    // The caption's key in the translation table ("#OK"), while the text is that key's; setText drops it.
    char captionKey[48] = {};
    char name[kNameSize] = {};
    int8_t focus = -1;
    int16_t x = 0, y = 0;
    int16_t w = 0, h = 0;
    int8_t state = 1;
    int8_t xalign = 0;
    Sprite* sprites[12] = {};
    Sprite* addSprite = nullptr;
    Font* font = nullptr;
    int32_t elapsed = 0;
    char sndNormalActive[kNameSize] = {};
    char sndActivePress[kNameSize] = {};
    int8_t hidden = 0;
    int8_t select = 0;
    // As noted when the latest step began; a window not noted yet (just made) is drawn where it is.
    int16_t stepX = 0, stepY = 0;
    int32_t stepElapsed = 0;
    bool stepNoted = false;

  protected:
    // Calls `op` on the focused child; 0 when none has the focus.
    template <typename Op>
    int forward(Op op) {
        Wnd* c = focusedChild();
        return c ? op(c) : 0;
    }
};

// Adds press handling and the drawing of state pictures, glow, caption and children.
class Widget : public Wnd {
  public:
    int keyDown(int code, intptr_t lParam) override;
    int keyUp(int code, intptr_t lParam) override;
    int draw() override;

  protected:
    bool pointInside(intptr_t lParam) const;
};

// Signed 16-bit halves of a mouse lParam.
inline int lParamX(intptr_t lParam) {
    return int16_t(uint32_t(lParam) & 0xFFFF);
}
inline int lParamY(intptr_t lParam) {
    return int16_t((uint32_t(lParam) >> 16) & 0xFFFF);
}
