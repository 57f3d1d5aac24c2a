#pragma once
// The school of small fish that swims about the menus: up to ten fish, each picking a new course now and
// then, turning round with its own animation and bouncing back when it drifts off the screen. The menu
// screens switch it on and the screens that start a game switch it off.
#include <cstdint>

#include "base/fixed.h"

class Sprite;

class FishLayer {
  public:
    static constexpr int kMaxFish = 10;
    static constexpr int kMaxKinds = 11;

    FishLayer() = default;
    virtual ~FishLayer();
    FishLayer(const FishLayer&) = delete;
    FishLayer& operator=(const FishLayer&) = delete;

    // The virtual operations, in slot order.
    virtual int mouseMove(uintptr_t wParam, intptr_t lParam);  // the fish take no notice
    virtual int update(int dt);
    virtual int draw();
    // Reads the fish kinds from data\beerka\beerka.ini; the fish swim over 0 .. width, 0 .. height.
    virtual void load(int width, int height);
    virtual void setEnabled(bool flag);
    virtual void spawn();
    virtual void newCourse(int i, bool keepVx, bool keepVy);
    virtual void bounceX(int i);
    virtual void bounceY(int i);

    // The same generator as the sound's: r is 0..32767, s is -32768..32767.
    int random();
    int randomSigned();
    // Gives the layer its kinds without files (the tests).
    void setKinds(int count, Sprite* const* bodies, Sprite* const* glows);

    int8_t maxFish = kMaxFish;
    int8_t count = 0;
    int8_t kinds = 0;
    struct Point {
        Fixed12 x = 0, y = 0;
    };
    Point pos[kMaxFish + 1] = {}, vel[kMaxFish + 1] = {};
    // Where each fish was and how far it had turned before the latest update, which drew them.
    Point before[kMaxFish + 1] = {};
    Fixed12 frameBefore[kMaxFish + 1] = {};
    uint32_t steppedAt = ~0u;
    int32_t turning[kMaxFish + 1] = {};
    Fixed12 frameTime[kMaxFish + 1] = {};
    int8_t dir[kMaxFish + 1] = {}, lastDir[kMaxFish + 1] = {};
    Fixed12 timer[kMaxFish + 1] = {};
    Sprite* body[kMaxFish + 1] = {};
    Sprite* glow[kMaxFish + 1] = {};
    Sprite* kindBody[kMaxKinds] = {};
    Sprite* kindGlow[kMaxKinds] = {};
    Fixed12 left = 0, right = 0, top = 0, bottom = 0;
    int32_t spawnTimer = 0;
    bool enabled = false;
    int32_t randomState = 125423;

  private:
    bool ownsKinds = false;
    void freeKinds();
};

// The one layer of the program, made by the game's start-up (null before and after).
extern FishLayer* fishLayer;
// What the menus call to switch the fish behind them on and off: nothing happens while there is no layer.
void fishLayerSetEnabled(int on);
