#pragma once
// Switches that show a position: SliderWnd (0 to 1, set with the mouse or the arrow keys; parts 0 empty
// track, 1 filled track, 2 knob) and GaugeWnd (a vertical level that moves smoothly towards its target;
// parts 0 frame on top, 1 level picture; its own state picture is the marker riding the level).
#include "ui/switches.h"

class SliderWnd : public SwitchWnd {
  public:
    int keyDown(int code, intptr_t lParam) override;
    int keyUp(int code, intptr_t lParam) override;
    int mouseMove(uintptr_t wParam, intptr_t lParam) override;
    int update(int dt) override;
    int draw() override;
    void setValue(float v) override;
    float getValue() override;

    float value = 0;
    // A held arrow key: its direction (-1, +1, 0 none) and when it last moved the value.
    int repeatDir = 0;
    int32_t repeatStart = 0;

  private:
    void setFromMouse(intptr_t lParam);
    void report();
};

class GaugeWnd : public SwitchWnd {
  public:
    int update(int dt) override;
    int draw() override;
    float getValue() override;
    void setTarget(float v);

    bool moving = false;
    bool animInit = true;
    int32_t ticks = 0;
    int32_t edgeTicks = 0;
    float speed = 0.001f;
    float target = 0;
    float shown = 0;
    float shownBefore = 0;  // before the latest update
    uint32_t steppedAt = ~0u;
};
