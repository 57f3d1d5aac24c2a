// The game scene's picture, back to front: background, shells, caustics, pearls, gun, aiming guide, star
// flights, HUD and messages.
#include <algorithm>
#include <cmath>

#include "base/picture.h"
#include "base/stepblend.h"
#include "base/trig.h"
#include "gfx/art.h"
#include "gfx/draw.h"
#include "gfx/sprite.h"
#include "scene/gamescene.h"
#include "scene/spritedraw.h"

namespace {

// Draws one frame of the scene from the rules' state and the motion object's positions in between.
// The playfield pass first fixes the time and gun angle for the frame, and the pearl, gun and
// guide drawing rely on them, so it must run before those. Which picture applies is mostly decided
// from the rules, while places and animation times come from the motion. The widgets go on top of
// the playfield with two icons briefly enlarged, and the messages come last.
constexpr uint32_t kWhite = 0xFFFFFFFF;

}  // namespace

// The masks keep both indices within 8 colours and 16 kinds. A kind with no picture of its own
// falls back to the plain pearl of that colour, which may itself be null.
Sprite* GameScene::pearlSprite(int colour, int kind) const {
    Sprite* s = pearlSprites[colour & 7][kind & 15];
    return s ? s : pearlSprites[colour & 7][KIND_PLAIN];
}

void GameScene::drawPearl(const Pearl& p, bool upright) {
    const float x = fxToFloat(p.point.x), y = fxToFloat(p.point.y);
    const int t = shownTime;
    if (p.state() == PEARL_POPPING) {
        // The flare shrinks evenly over 250 ms: 125 ms after the pop it is 24 wide, half of 48. A
        // drawn time before p.time counts as the start.
        const int left = 250 - std::max(0, t - p.time);
        if (left <= 0) return;
        Sprite* flare = art[Flare];
        drawTurned(flare, kModeAdd, x, y, 0, -1, 48.0f * left / 250, kWhite, 0);
        return;
    }
    float dx = fxToFloat(p.dir.x), dy = fxToFloat(p.dir.y);
    const float len = std::sqrt(dx * dx + dy * dy);
    // A pearl without a usable direction points down, which avoids dividing by zero.
    if (len > 0.0001f) {
        dx /= len, dy /= len;
    } else {
        dx = 0, dy = 1;
    }
    int kind = p.kind();
    const bool star = kind == KIND_STAR;
    // A score pearl's label must read the right way up: it stands upright while the pearl rolls (its plain
    // body shows no turning anyway).
    const bool labelled = kind == KIND_X2 || kind == KIND_X3;
    if (kind != KIND_PLAIN && p.state() == PEARL_CHAIN) {
        // Blinks while new and before it expires (puzzle stars stay).
        const int age = std::max(0, t - p.time);
        const bool stays = star && rules.cfg.mode == MODE_PUZZLE;
        // Even quarter seconds show the plain body: ages 0 to 249 are plain, 250 to 499 show the
        // special picture. Just the local kind changes, so the glow and overlays below, which ask
        // p.kind(), do not blink.
        if ((age < 2000 || (age >= 18000 && !stays)) && (age / 250) % 2 == 0) kind = KIND_PLAIN;
    }
    Sprite* s = pearlSprite(p.colour(), kind);
    const float size = p.size;
    if (kind != KIND_ROCKET && kind != KIND_ROCKET_SHOT)
        drawTurned(art[Shadow], kModeTextureAlpha, x + 3, y + 3, 0, -1, size, kWhite, 0);
    if (p.kind() != KIND_PLAIN && glowSprites[p.colour()]) {
        // The glow strength is blended between two ticks and placed in the alpha byte over white.
        const uint32_t glow =
            uint32_t(std::lround(blendValue(float(glowBefore), float(glowAlpha), motion.fraction())));
        const uint32_t a = glow << 24 | 0xFFFFFF;
        drawTurned(glowSprites[p.colour()], kModeFaded, x, y, 0, -1, size * 1.6f, a, 0);
    }
    // Special pictures wider than 32 pixels keep their proportion to the pearl: a width of 48 is
    // drawn at 1.5 times its size.
    const float scale = (kind != KIND_PLAIN && s) ? s->width / 32.0f : 1.0f;
    // Rolling: the frame follows the distance travelled.
    const int time = star || upright ? t : int(int64_t(p.pos * 16 * 3.14159 * 0.1) >> 12);
    if (star || upright || labelled)
        drawTurned(s, kModeTextureAlpha, x, y, 0, -1, size * scale, kWhite, time);
    else
        drawTurned(s, kModeTextureAlpha, x, y, dx, dy, size * scale, kWhite, time);
    if (p.kind() == KIND_COLOR || p.kind() == KIND_WILD)
        drawTurned(art[RainAdd], kModeTextureAlpha, x, y, 0, -1, size, kWhite, t);
    if (p.kind() == KIND_ROCKET_SHOT)
        drawTurned(art[AimLine], kModeAdd, x, y, dx, dy, size * 1.5f, kWhite, 0);
}

void GameScene::drawGun() {
    // Which picture follows the rules as they are; where in it, the time drawn.
    const int now = rules.time, t = shownTime;
    Sprite* gun = art[GunStop];
    int time = t;
    // The tests run in order of precedence: a win hides a shot still in its window, and a loss
    // overrides both.
    if (rules.wonWindow.begun(now) && !rules.lost()) {
        gun = art[GunWin];
        time = std::max(0, t - rules.wonWindow.start);
    } else if (rules.lost()) {
        gun = art[GunLose];
        time = std::clamp(t - rules.defeatWindow.start, 0, 999);
    } else if (rules.fireWindow.active(now)) {
        // Its 19 short frames are spread over the fire window.
        gun = art[GunShot];
        // Elapsed time is stretched from 300 ms to 19 frames of 20 each: 150 ms gives 190, the
        // tenth frame. The upper limit holds the last frame instead of starting over.
        time = std::clamp((t - rules.fireWindow.start) * 19 * 20 / 300, 0, 19 * 20 - 1);
    }
    // Adding half a unit rounds to the nearest table step, so 1.5 becomes 2, and the mask wraps
    // any angle into one turn. Sine gives x and cosine y because angle 0 points down.
    const int k = ((shownAngle + 2048) >> 12) & 1023;
    const float dx = fxToFloat(SinTable[k]), dy = fxToFloat(CosTable[k]);
    // The next pearl sits in the gun's belly, the current one at its mouth.
    // The gun's picture faces down at angle 0, so its top turns away from the aim.
    if (gun) drawTurned(gun, kModeTextureAlpha, rules.gunX, rules.gunY, -dx, -dy, gun->width, kWhite, time);
    if (rules.next.state() == kGunLoaded) {
        Pearl p = motion.gunPearl(rules, false);
        // This is a copy, so the size set for drawing does not reach the rules' pearl.
        p.size = 18;  // the next pearl rides small on the gun's back
        drawPearl(p, false);
    }
    if (rules.current.state() == kGunLoaded) {
        Pearl p = motion.gunPearl(rules, true);
        // The loaded pearl grows into the mouth: a growth of 0.5 gives size 16. At zero it is left
        // out.
        p.size = uint8_t(std::lround(32 * motion.gunGrowth(rules)));
        if (p.size > 0) drawPearl(p, false);
    }
}

void GameScene::drawAimGuide() {
    const int t = rules.time;
    if (rules.startWindow.active(t) || rules.endWindow.begun(t) || rules.lost() || rules.wonWindow.begun(t))
        return;
    const bool longGuide = rules.help || rules.current.kind() == KIND_ROCKET_SHOT;
    // The short guide loses a dot per difficulty step and has none from difficulty 3 up. The 1000
    // is just a ceiling, as the loop ends at the picture's edge or at a pearl.
    const int dots = longGuide ? 1000 : 3 - rules.cfg.difficulty;
    const int step = longGuide ? 24 : 12;
    const int k = ((shownAngle + 2048) >> 12) & 1023;
    const float dx = fxToFloat(SinTable[k]), dy = fxToFloat(CosTable[k]);
    const Pearl mouth = motion.gunPearl(rules, true);
    // The first dot lies 24 pixels ahead of the mouth, clear of the loaded pearl.
    float x = fxToFloat(mouth.point.x) + 24 * dx, y = fxToFloat(mouth.point.y) + 24 * dy;
    Sprite* s = pearlSprite(rules.current.colour(), rules.current.kind());
    for (int i = 0; i < dots; ++i, x += step * dx, y += step * dy) {
        if (x < 0 || y < 0 || x >= kPictureWidth || y >= kPictureHeight) break;
        drawTurned(s, kModeTextureAlpha, x, y, 0, -1, 8, kWhite, 0);
        // The test follows the drawing, so the dot that comes within 32 pixels of a visible chain
        // pearl is still shown and is the last one.
        bool near = false;
        for (const Pearl& p : rules.pearls) {
            if (p.state() != PEARL_CHAIN || !p.visible()) continue;
            const float ex = fxToFloat(p.point.x) - x, ey = fxToFloat(p.point.y) - y;
            if (ex * ex + ey * ey < 32 * 32) {
                near = true;
                break;
            }
        }
        if (near) break;
    }
}

void GameScene::drawPlayfield() {
    // Time and angle are set before anything else because the drawing methods called below read
    // them.
    shownTime = motion.time(rules);
    shownAngle = motion.angle(rules);
    const int t = shownTime;
    const int sx = int(std::lround(motion.shakeX(rules))), sy = int(std::lround(motion.shakeY(rules)));
    if (background) grDrawSprite(sx, sy, background, 0);
    effects.drawSwimmers(motion.fraction());
    Sprite* shell = art[Shell];
    // The track marker shows during the opening preview and again once the end window has begun.
    const bool markerShown =
        rules.time < rules.startWindow.start + kPreviewMs || rules.endWindow.begun(rules.time);
    for (int k = 0; k < rules.trackCount; ++k) {
        const Track& tr = rules.tracks[k];
        if (markerShown && tr.markerPos > 0) {
            const FxPoint m = motion.marker(rules, k);
            const float mx = fxToFloat(m.x), my = fxToFloat(m.y);
            drawTurned(art[Glow], kModeFaded, mx, my, 0, -1, 28, 0xC0FFE080, 0);
        }
        if (shell) {
            grDrawSpriteStretch(tr.finishX, tr.finishY, tr.finishW, tr.finishH, shell, 0, 0, shell->width,
                                shell->height, frameTime(shell, tr.shellFrame));
            if (const int32_t glow = motion.shellGlow(rules, k); glow > 0) {
                // A soft pulse of light over an open shell, never brighter than a third.
                const int w = std::abs(tr.finishW), h = std::abs(tr.finishH);
                // A third of the glow becomes the alpha: 255 gives 85.
                const uint32_t a = uint32_t(glow / 3) << 24 | 0xC0E8FF;
                drawTurned(art[Glow], kModeFaded, tr.finishX + w / 2.0f, tr.finishY + h / 2.0f, 0, -1,
                           float(std::max(w, h)) * 0.8f, a, 0);
            }
        }
    }
    // Caustics: the water's light, tiled and added in blue.
    if (Sprite* c = art[Caustic]) {
        // The tiles take the same shake offset as the background, so the light moves with the
        // floor.
        for (int y = 0; y < kPictureHeight; y += 160)
            for (int x = 0; x < kPictureWidth; x += 160)
                grDrawSpriteStretchFx(kModeAddTinted, x + sx, y + sy, 160, 160, c, 0, 0, c->width, c->height,
                                      0xFF102070, t);
    }
    for (int i = 0; i < kPearlCount; ++i) {
        const Pearl& p = rules.pearls[i];
        if (p.state() == PEARL_FREE) continue;
        // Visibility is asked just of pearls in the chain or being inserted; shots and popping
        // pearls are drawn regardless.
        if ((p.state() == PEARL_CHAIN || p.state() == PEARL_INSERTING) && !p.visible()) continue;
        drawPearl(motion.pearl(rules, i), false);
    }
    // The guide comes before the gun, so the gun covers any dots that overlap it.
    drawAimGuide();
    drawGun();
    effects.draw(rules, motion);
    if (debugDisplay) {
        for (int k = 0; k < rules.trackCount; ++k) {
            const Track& tr = rules.tracks[k];
            for (int i = 1; i < tr.pointCount; ++i)
                grDrawLine(fxToPixel(tr.points[i - 1].x), fxToPixel(tr.points[i - 1].y),
                           fxToPixel(tr.points[i].x), fxToPixel(tr.points[i].y), 0xFFFF0000);
        }
    }
    // Star flights use the star picture of colour 3 without the plain fallback. If it is missing
    // they are skipped.
    Sprite* star = pearlSprites[3][KIND_STAR];
    const float between = motion.fraction();
    for (const StarFlight& f : flights)
        if (f.active && star)
            drawTurned(star, kModeTextureAlpha, blendValue(f.x0, f.x, between),
                       blendValue(f.y0, f.y, between), 0, -1, 32, kWhite, t);
}

int GameScene::draw() {
    if (!drawingEnabled) return 1;
    drawPlayfield();
    Wnd* icon = hud("starssprite");
    int16_t w0 = 0, h0 = 0;
    // The icon is grown just for the widget pass: with a pulse of 6, a width of 40 becomes 46 and
    // goes back to 40 afterwards. Without the restore it would grow further every frame.
    if (icon && starPulse) {
        w0 = icon->w, h0 = icon->h;
        icon->w = int16_t(w0 + starPulse), icon->h = int16_t(h0 + starPulse);
    }
    Wnd* creatureIcon = hud("aqwaSmall");
    int16_t cw0 = 0, ch0 = 0;
    if (creatureIcon && effects.iconPulse) {
        cw0 = creatureIcon->w, ch0 = creatureIcon->h;
        creatureIcon->w = int16_t(cw0 + effects.iconPulse),
        creatureIcon->h = int16_t(ch0 + effects.iconPulse);
    }
    Widget::draw();
    if (icon && starPulse) icon->w = w0, icon->h = h0;
    if (creatureIcon && effects.iconPulse) creatureIcon->w = cw0, creatureIcon->h = ch0;
    // Messages go after the widgets so that they lie on top of them.
    messages.draw(motion.fraction());
    return 1;
}
