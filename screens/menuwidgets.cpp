/*
 * Draws the main menu's animated widgets: buttons that drift and ornaments that wobble. The
 * constructors pick random periods and starting times, so that neighbours move out of step. Each
 * draw turns the elapsed time into an index into the 1024-step sine and cosine tables and works
 * out its offsets afresh, so no position is carried from one frame to the next.
 */
#include "screens/menuwidgets.h"

#include <cstdlib>

#include "base/fixed.h"
#include "base/trig.h"
#include "gfx/draw.h"
#include "gfx/font.h"
#include "gfx/sprite.h"
#include "ui/decorrandom.h"
#include "ui/widgetdraw.h"

namespace {

// A table index for time t on a period; 64-bit so an hour-long menu does not overflow.
int phase(int32_t t, int32_t period) {
    // At t = 1250 on a period of 2500 this gives 512, half a turn; the mask wraps later turns
    // round. A period of zero or less counts as 1, which avoids dividing by zero and leaves the
    // index at 0.
    return int((int64_t(t) * 1024 / (period > 0 ? period : 1)) & 1023);
}

int roundedTimes5(int32_t v) {
    // Scales a table value, where 4096 stands for 1.0, to five pixels. Adding 2048 rounds to
    // nearest: 2048 gives 12288 >> 12 = 3.
    return (v * 5 + 2048) >> 12;
}

}  // namespace

FloatingButton::FloatingButton() {
    // A random value of 16384 adds 250, for a period of 2750. With different periods across and
    // down, the path does not close after one swing.
    periodX = 2500 + decorRandomSigned() * 500 / 32768;
    periodY = 3500 + decorRandomSigned() * 500 / 32768;
    elapsed = decorRandom() * 1000 / 32768;  // so the buttons do not move in step
}

// The drift goes only into the drawing: x and y stay as laid out, and child widgets are drawn at
// their own places without it.
int FloatingButton::draw() {
    const int dx = roundedTimes5(CosTable[phase(elapsed, periodX)]);
    const int dy = roundedTimes5(SinTable[phase(elapsed, periodY)]);
    const int bw = std::abs(w), bh = std::abs(h);
    if (Sprite* body = sprites[state & 3])
        grDrawSpriteStretchFx(kModeTextureAlpha, x + dx, y + dy, bw, bh, body, 0, 0, body->width,
                              body->height, 0xFFFFFFFF, elapsed);
    if (state == 2 && sprites[0]) {
        // The absolute sine peaks twice a turn, so the glow repeats every 1500 ms, running from
        // 128 to 255.
        int g = 128 + std::abs(SinTable[phase(elapsed, 3000)]) * 127 / 4096;
        if (g > 255) g = 255;
        grDrawSpriteStretchFx(kModeAddTinted, x + dx, y + dy, bw, bh, sprites[0], 0, 0, sprites[0]->width,
                              sprites[0]->height, grColor(g, g, g, 255), elapsed);
    }
    drawCaptionLines(x + dx, y + dy);
    for (int i = childCount() - 1; i >= 0; --i) children[i]->draw();
    return 0;
}

void FloatingButton::drawCaptionLines(int left, int top) const {
    if (!text[0] || !font) return;
    // A negative xalign anchors the caption at the left edge, any other value at the middle.
    const int cx = xalign < 0 ? left : left + std::abs(w) / 2;
    const int cy = top + std::abs(h) / 2;
    int space = -1;
    for (int i = 0; text[i]; ++i)
        if (text[i] == ' ') {
            // Only the first space breaks the caption: "a b c" becomes "a" above "b c".
            space = i;
            break;
        }
    const int style = captionStyle(*this);
    if (space < 0) {
        grDrawTextW(font, cx, cy, text, style, xalign, 0);
        return;
    }
    uint16_t first[256];
    for (int i = 0; i < space; ++i) first[i] = text[i];
    first[space] = 0;
    // With a font 24 high the lines sit at cy - 10 and cy + 6, 16 apart and so closer than a full
    // line.
    const int third = grFontHeight(font) / 3;
    grDrawTextW(font, cx, cy - third - 2, first, style, xalign, 0);
    grDrawTextW(font, cx, cy + third - 2, text + space + 1, style, xalign, 0);
}

OrnamentSprite::OrnamentSprite() {
    period = 6000 + decorRandomSigned() * 2000 / 32768;
    elapsed = period * decorRandom() / 32768;
}

int OrnamentSprite::draw() {
    Sprite* p = sprites[0];
    if (!p) return 0;
    // The second period is 2000 shorter, so the wobble takes longer to repeat: 6000 and 4000 meet
    // again only after 12000.
    const int32_t q = period - 2000;
    const float s1 = fxToFloat(SinTable[phase(elapsed, period)]),
                c1 = fxToFloat(CosTable[phase(elapsed, period)]);
    const float s2 = fxToFloat(SinTable[phase(elapsed, q)]), c2 = fxToFloat(CosTable[phase(elapsed, q)]);
    const float l = x, t = y, r = float(x + std::abs(w)), b = float(y + std::abs(h));
    const float fw = p->width, fh = p->height;
    const uint32_t white = 0xFFFFFFFF;
    // The corners run top left, top right, bottom right, bottom left, in step with the texture
    // coordinates. Each mixes the four waves differently, so the picture bends instead of sliding
    // as a whole.
    grDrawSpriteQuad(kModeTextureAlpha, l + 2 * s1, t + c2, r + c2, t + s2, r - s2 / 2, b - c1, l - s1,
                     b - s2 / 2, p, 0, 0, fw, 0, fw, fh, 0, fh, white, white, white, white, 0, 0, 0, 0,
                     elapsed);
    return 0;
}
