/*
 * Moves a small school in fixed point with 12 fraction bits. Each fish is one index into parallel
 * arrays, and new fish are added at the end. An update first saves the old places, then may add a
 * fish, then turns or moves each one; draw blends from the saved places to the new. All chance
 * comes from one seeded state, so reordering the random calls changes how the school behaves.
 */
#include "ui/fishlayer.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "base/stepblend.h"
#include "config/ini.h"
#include "gfx/draw.h"
#include "gfx/sprite.h"

FishLayer* fishLayer = nullptr;

namespace {

const char* const kKindsPath = "data\\beerka\\beerka.ini";
constexpr Fixed12 kMargin = fxFromInt(64);

// A speed of at most one pixel per update from a draw of -32768..32767, cut toward zero.
Fixed12 speedFrom(int draw) {
    // A draw of 16384 gives 2048, half a pixel; draws from -7 to 7 give no speed.
    return Fixed12(draw * 4096 / 32768);
}

}  // namespace

void fishLayerSetEnabled(int on) {
    if (fishLayer) fishLayer->setEnabled(on != 0);
}

FishLayer::~FishLayer() {
    freeKinds();
}

void FishLayer::freeKinds() {
    // Sprites handed in through setKinds belong to the caller and are left alone.
    if (!ownsKinds) return;
    // The bodies were loaded in order and loading stops at nothing, so the first hole ends them.
    for (Sprite*& s : kindBody) {
        if (!s) break;
        grFreeSprite(s);
        s = nullptr;
    }
    for (Sprite*& s : kindGlow) {
        grFreeSprite(s);
        s = nullptr;
    }
    ownsKinds = false;
}

int FishLayer::random() {
    randomState = int32_t(uint32_t(randomState) * 214013u + 2531011u);
    return (randomState >> 16) & 0x7FFF;
}

int FishLayer::randomSigned() {
    randomState = int32_t(uint32_t(randomState) * 214013u + 2531011u);
    return randomState >> 16;
}

int FishLayer::mouseMove(uintptr_t, intptr_t) {
    return 1;
}

void FishLayer::load(int width, int height) {
    freeKinds();
    kinds = int8_t(iniGetIntIn(kKindsPath, "main", "number", 0, kMaxKinds, 0));
    left = 0;
    top = 0;
    right = fxFromInt(width);
    bottom = fxFromInt(height);
    for (int i = 0; i < kinds; ++i) {
        char section[8];
        std::snprintf(section, sizeof section, "%d", i);
        char name[kSpriteNameSize], alpha[kSpriteNameSize], glowName[kSpriteNameSize];
        std::snprintf(name, sizeof name, "%s", iniGetString(kKindsPath, section, "name"));
        std::snprintf(alpha, sizeof alpha, "%s", iniGetString(kKindsPath, section, "name_alpha"));
        std::snprintf(glowName, sizeof glowName, "%s", iniGetString(kKindsPath, section, "glow"));
        kindBody[i] = name[0] ? grLoadSprite(name, alpha[0] ? alpha : nullptr, 1) : nullptr;
        kindGlow[i] = glowName[0] ? grLoadSprite(glowName, nullptr, 0) : nullptr;
        int time = iniGetInt(kKindsPath, section, "time"), length = iniGetInt(kKindsPath, section, "lenght");
        if (kindBody[i] && time > 0 && length > 0) grSetSpriteAnim(kindBody[i], time, length);
        time = iniGetInt(kKindsPath, section, "timeGlow");
        length = iniGetInt(kKindsPath, section, "lenghtGlow");
        if (kindGlow[i] && time > 0 && length > 0) grSetSpriteAnim(kindGlow[i], time, length);
    }
    ownsKinds = true;
    // Three updates only count down; the fourth can add a fish if the layer is on by then.
    spawnTimer = 3;
}

void FishLayer::setKinds(int n, Sprite* const* bodies, Sprite* const* glows) {
    freeKinds();
    kinds = int8_t(n < 0 ? 0 : n > kMaxKinds ? kMaxKinds : n);
    for (int i = 0; i < kinds; ++i) {
        kindBody[i] = bodies[i];
        kindGlow[i] = glows ? glows[i] : nullptr;
    }
}

void FishLayer::setEnabled(bool flag) {
    enabled = flag;
}

void FishLayer::spawn() {
    if (count >= maxFish || spawnTimer > 0 || !enabled || kinds <= 0) {
        // Counts down even while the layer is off, so a fish can appear on the first update after
        // it comes back.
        --spawnTimer;
        return;
    }
    int n = count;
    // Scales a draw to a range whose top is not reached: times 6 gives 0 to 5, and likewise kind
    // stays below kinds.
    spawnTimer = (random() * 6) >> 15;
    int kind = (random() * kinds) >> 15;
    timer[n] = (random() * 400) >> 15;
    int width = (right - left) >> 12, height = (bottom - top) >> 12;
    // At a width of 800 this gives 10 to 789, so a fish starts at least 10 pixels inside.
    pos[n].x = left + fxFromInt(((random() * (width - 20)) >> 15) + 10);
    pos[n].y = top + fxFromInt(((random() * (height - 20)) >> 15) + 10);
    body[n] = kindBody[kind];
    glow[n] = kindGlow[kind];
    vel[n].x = speedFrom(randomSigned());
    vel[n].y = speedFrom(randomSigned());
    dir[n] = lastDir[n] = vel[n].x > 0 ? 1 : -1;
    frameTime[n] = fxFromInt(dir[n] > 0 ? 1 : 98);
    // The update saved the old places before this fish existed, so without these two lines its
    // first draw would blend from stale values.
    before[n] = pos[n];
    frameBefore[n] = frameTime[n];
    turning[n] = 2;  // a new fish first turns into the way it swims
    ++count;
}

void FishLayer::newCourse(int i, bool keepVx, bool keepVy) {
    if (!keepVy) vel[i].y = speedFrom(randomSigned());
    if (!keepVx) vel[i].x = speedFrom(randomSigned());
    dir[i] = vel[i].x > 0 ? 1 : -1;
    timer[i] = (random() * 300) >> 15;
    if (dir[i] != lastDir[i]) {
        turning[i] = 2;
        lastDir[i] = dir[i];
        frameTime[i] = fxFromInt(dir[i] > 0 ? 1 : 98);
    }
}

void FishLayer::bounceX(int i) {
    // A fish past the margin that already heads back is left alone; otherwise it would be turned
    // round again at each update out there.
    if ((pos[i].x >= right - fxFromInt(40) && dir[i] < 0) || (pos[i].x <= left - kMargin && dir[i] > 0))
        return;
    Fixed12 speed = speedFrom(random());
    vel[i].x = vel[i].x > 0 ? -speed : speed;
    dir[i] = int8_t(-dir[i]);
    // Keeps vx so that its new sign survives; only vy is drawn afresh.
    newCourse(i, true, false);
}

void FishLayer::bounceY(int i) {
    Fixed12 speed = speedFrom(random());
    vel[i].y = vel[i].y > 0 ? -speed : speed;
    newCourse(i, false, true);
    if (kinds > 0) body[i] = kindBody[(random() * kinds) >> 15];
}

int FishLayer::update(int dt) {
    steppedAt = stepBlendStep();
    for (int i = 0; i < count; ++i) before[i] = pos[i], frameBefore[i] = frameTime[i];
    spawn();
    // A switched-off school holds still: nothing is seen, and it carries on where it was when it comes back.
    if (!enabled) return dt;
    for (int i = 0; i < count; ++i) {
        if (turning[i]) {
            // A turning fish stands still. Going right, the frame climbs from 1 to 91 in 18
            // updates and the turn ends; going left, it falls from 98 to 8 in as many.
            frameTime[i] += dir[i] * fxFromInt(5);
            if ((dir[i] < 0 && frameTime[i] <= fxFromInt(10)) ||
                (dir[i] > 0 && frameTime[i] >= fxFromInt(90)))
                turning[i] = 0;
            continue;
        }
        pos[i].x += vel[i].x;
        pos[i].y += vel[i].y;
        if (timer[i] > 0)
            --timer[i];
        else
            newCourse(i, false, false);
        if (pos[i].x <= left - kMargin || pos[i].x >= right + kMargin) bounceX(i);
        if (pos[i].y <= top - kMargin || pos[i].y >= bottom + kMargin) bounceY(i);
    }
    return dt;
}

int FishLayer::draw() {
    if (!enabled) return 1;
    const float f = stepBlendFraction(steppedAt);
    const auto between = [f](Fixed12 a, Fixed12 b) { return a + Fixed12(std::lround(double(b - a) * f)); };
    for (int i = 0; i < count; ++i) {
        Sprite* b = body[i];
        if (!b) continue;
        int x = between(before[i].x, pos[i].x) >> 12, y = between(before[i].y, pos[i].y) >> 12;
        // A turn starts from its first frame at once; between its frames it plays on.
        const bool turnStarts = std::abs(frameTime[i] - frameBefore[i]) > fxFromInt(5);
        // A fish facing right rests at frame 91 and a left turn starts at 98: the jump of 7
        // exceeds the step of 5, so it is not blended.
        int t = (turnStarts ? frameTime[i] : between(frameBefore[i], frameTime[i])) >> 12;
        // Seven layers over each other deepen the see-through fins.
        for (int k = 0; k < 7; ++k) grDrawSpritePart(x, y, b->width, b->height, b, 0, 0, t);
        Sprite* g = glow[i];
        if (!g) continue;
        int gw = g->width, gh = g->height;
        // Drawn at half size: a glow 32 wide on a body 64 wide becomes 16 wide and starts 8 from
        // the left.
        grDrawSpriteStretchFx(kModeAdd, x + (b->width - gw) / 4, y + (b->height - gh) / 4, gw / 2, gh / 2, g,
                              0, 0, gw, gh, 0, 0);
    }
    return 1;
}
