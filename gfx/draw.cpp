/*
 * Turns sprite, line and rectangle calls into screen vertices for the renderer. The sprite calls
 * other than the free quad end in grBlit (one texel per pixel) or grBlitStretch (scaled). These
 * cut the destination to grClip, carry the cut over to the source position and corner colours, add
 * the animation frame's offset, and emit one quad, or one per overlapping tile when the sprite
 * spans several. Clipping comes before tile splitting, so the tile loops handle just the part that
 * is left. grDrawSpriteQuad does its own cutting per tile and does not consult the clip rectangle.
 */
#include "gfx/draw.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "gfx/sprite.h"

using plat::Vertex;

namespace {

// Neutral vertex colours: multiplying by white keeps a texel as it is, and a zero specular adds
// nothing.
constexpr uint32_t kWhite4[4] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
constexpr uint32_t kZero4[4] = {0, 0, 0, 0};

// Index of a corner in the colour arrays, clockwise from top-left. Clipping, blending and emitQuad
// all index by these names, so the order must match the arrays callers pass.
enum Corner { TL, TR, BR, BL };

// Each channel of c moves toward other by t/256: c + ((t * (other - c)) >> 8).
uint32_t moveToward(uint32_t c, uint32_t other, int t) {
    uint32_t r = 0;
    for (int sh = 0; sh < 32; sh += 8) {
        int a = int((c >> sh) & 255), b = int((other >> sh) & 255);
        // The shift rounds down, also for negative steps: from 255 toward 0 with t = 128 the step
        // is -32640 >> 8 = -128, giving 127. With t in 0..256 the result stays between a and b,
        // and t = 256 gives b exactly.
        int v = a + ((t * (b - a)) >> 8);
        r |= uint32_t(v & 255) << sh;
    }
    return r;
}

// The four corners of an edge clip: `from` corners move toward `to` corners.
void clipCorners(uint32_t* c, int t, Corner from1, Corner to1, Corner from2, Corner to2) {
    // The `to` corners are read but not changed, so the gradient stays pinned at the side that is
    // not being cut.
    c[from1] = moveToward(c[from1], c[to1], t);
    c[from2] = moveToward(c[from2], c[to2], t);
}

// Share of `size` taken by d, rounded to 256ths: 25 of 100 gives 64. size must not be zero; the
// callers run overlapsClip first, which leaves a positive extent wherever an edge is cut.
int fractionOf256(double d, double size) {
    return int(std::lround(d / size * 256.0));
}

// Colour at (fx, fy) in 0..1 of the rectangle with the four corner colours, each channel rounded.
uint32_t bilinearColour(const uint32_t* c, double fx, double fy) {
    uint32_t r = 0;
    for (int sh = 0; sh < 32; sh += 8) {
        double tl = (c[TL] >> sh) & 255, tr = (c[TR] >> sh) & 255, br = (c[BR] >> sh) & 255,
               bl = (c[BL] >> sh) & 255;
        // Blends along the top and bottom edges first, then between them. A channel running from 0
        // on the left to 200 on the right gives 50 at fx = 0.25, whatever fy is.
        double top = tl + (tr - tl) * fx, bottom = bl + (br - bl) * fx;
        int v = int(std::lround(top + (bottom - top) * fy));
        r |= uint32_t(std::clamp(v, 0, 255)) << sh;
    }
    return r;
}

bool allEqual(const uint32_t* c) {
    return c[0] == c[1] && c[1] == c[2] && c[2] == c[3];
}

// Corner colours of a piece [px0, px1) x [py0, py1) of the destination rectangle (x, y, w, h).
void pieceColours(const uint32_t* c, double x, double y, double w, double h, double px0, double py0,
                  double px1, double py1, uint32_t* out) {
    // A flat colour is the same at every point, so the blending and its divisions are skipped.
    if (allEqual(c)) {
        out[0] = out[1] = out[2] = out[3] = c[0];
        return;
    }
    // Edges become fractions of the whole rectangle, so two pieces that share an edge compute the
    // same colours there and the gradient shows no seam. With x = 100 and w = 200, an edge at 150
    // gives 0.25.
    double fx0 = (px0 - x) / w, fx1 = (px1 - x) / w, fy0 = (py0 - y) / h, fy1 = (py1 - y) / h;
    out[TL] = bilinearColour(c, fx0, fy0);
    out[TR] = bilinearColour(c, fx1, fy0);
    out[BR] = bilinearColour(c, fx1, fy1);
    out[BL] = bilinearColour(c, fx0, fy1);
}

void setVertex(Vertex& v, float x, float y, float u, float t, uint32_t diffuse, uint32_t specular) {
    v.x = x;
    v.y = y;
    // The same z and rhw on each vertex keep texture interpolation linear, without perspective.
    v.z = 0.5f;
    v.rhw = 0.5f;
    v.diffuse = diffuse;
    v.specular = specular;
    v.u = u;
    v.v = t;
}

// One screen-aligned quad: positions in pixels (without the half-pixel shift), texture in texels.
void emitQuad(ModeWord mode, TexturePage* page, double x0, double y0, double x1, double y1, double u0,
              double v0, double u1, double v1, const uint32_t* c, const uint32_t* s) {
    Vertex* q = grQuadBegin(mode, page);
    // The half pixel lines texels up with pixels when pixel centres sit on whole coordinates: a
    // quad from 10 to 20 goes out as 9.5 to 19.5 and covers pixels 10 to 19.
    const float fx0 = float(x0 - 0.5), fy0 = float(y0 - 0.5), fx1 = float(x1 - 0.5), fy1 = float(y1 - 0.5);
    // Texel positions are divided by 256 in both directions, so a page is addressed as 256 x 256
    // texels.
    const float tu0 = float(u0 / 256.0), tv0 = float(v0 / 256.0), tu1 = float(u1 / 256.0),
                tv1 = float(v1 / 256.0);
    // The stream order is top-left, bottom-left, top-right, bottom-right, while c and s run
    // clockwise; hence the lookup by corner name.
    setVertex(q[0], fx0, fy0, tu0, tv0, c[TL], s[TL]);
    setVertex(q[1], fx0, fy1, tu0, tv1, c[BL], s[BL]);
    setVertex(q[2], fx1, fy0, tu1, tv0, c[TR], s[TR]);
    setVertex(q[3], fx1, fy1, tu1, tv1, c[BR], s[BR]);
}

// Tests the pointer before the first tile, so a null sprite is simply not drawn.
bool drawable(const Sprite* s) {
    return s && s->tiles[0].page;
}

// Looks at the second slot, because a tile without a page ends the list. Needs a non-null sprite,
// so drawable has to come first.
bool singleTile(const Sprite* s) {
    return !s->tiles[1].page;
}

// Positions and sizes are widened so that extreme integers clip instead of overflowing.
bool overlapsClip(int64_t x, int64_t y, int64_t w, int64_t h) {
    // Touching edges do not count as overlap: a rectangle ending at x = 0 misses a clip that
    // starts at 0.
    const ClipRect& c = grClip();
    return c.x < x + w && x < c.x + c.width && c.y < y + h && y < c.y + c.height;
}

}  // namespace

int grSpriteFrame(const Sprite* s, int time) {
    if (!s || s->period == 0) return 0;
    // Widened before the absolute value is taken, because INT_MIN has no positive int counterpart.
    // A negative period or time therefore acts like its positive value.
    const int64_t p = std::llabs(int64_t(s->period));
    const int64_t t = std::llabs(int64_t(time));
    // The time wraps at the period, which is shared evenly among the frames: with period 1000 and
    // 4 frames, time 2600 gives 600 * 4 / 1000 = frame 2.
    return int((t % p) * s->frames / p);
}

ModeWord grDefaultMode(const Sprite* s) {
    if (!drawable(s)) return 0;
    return s->tiles[0].page->format->alphaBits ? kModeTextureAlpha : kModeOpaque;
}

// w and h set both the destination and the source size. Their sign only selects mirroring; x, y
// remains the top-left corner on screen either way.
void grBlit(ModeWord mode, int x, int y, int w, int h, Sprite* sprite, int sourceX, int sourceY,
            const uint32_t colours[4], const uint32_t speculars[4], int time) {
    if (!drawable(sprite)) return;
    const bool mirrorX = w <= 0, mirrorY = h <= 0;
    int64_t W = std::llabs(int64_t(w)), H = std::llabs(int64_t(h));
    // Besides skipping hidden sprites, this protects the divisions below: whenever an edge is cut,
    // the extent it is divided by is above zero.
    if (!overlapsClip(x, y, W, H)) return;
    int64_t X = x, Y = y, srcX = sourceX, srcY = sourceY;
    uint32_t c[4], s[4];
    // Clipping changes the corner colours, so it works on copies; the caller's arrays may be
    // shared constants such as kWhite4.
    std::copy(colours, colours + 4, c);
    std::copy(speculars, speculars + 4, s);
    const ClipRect& clip = grClip();
    // Left cut, for example x = -10, W = 40 and clip.x = 0: d = 10, the source starts 10 texels
    // later, the left colours move 64/256 toward the right ones and W becomes 30. When mirrored,
    // the left of the screen shows the far end of the source, so shrinking W alone drops the right
    // texels.
    if (X < clip.x) {
        int64_t d = clip.x - X;
        if (!mirrorX) srcX += d;
        int t = fractionOf256(d, W);
        clipCorners(c, t, TL, TR, BL, BR);
        clipCorners(s, t, TL, TR, BL, BR);
        W -= d;
        X = clip.x;
    }
    if (Y < clip.y) {
        int64_t d = clip.y - Y;
        if (!mirrorY) srcY += d;
        int t = fractionOf256(d, H);
        clipCorners(c, t, TL, BL, TR, BR);
        clipCorners(s, t, TL, BL, TR, BR);
        H -= d;
        Y = clip.y;
    }
    // Uses the W and colours already reduced by the left cut, so the fraction is measured on what
    // remains. Here it is the mirrored case that moves srcX, since the source start lies at the
    // right edge.
    if (X + W > clip.x + clip.width) {
        int64_t d = X + W - (clip.x + clip.width);
        if (mirrorX) srcX += d;
        int t = fractionOf256(d, W);
        clipCorners(c, t, TR, TL, BR, BL);
        clipCorners(s, t, TR, TL, BR, BL);
        W -= d;
    }
    if (Y + H > clip.y + clip.height) {
        int64_t d = Y + H - (clip.y + clip.height);
        if (mirrorY) srcY += d;
        int t = fractionOf256(d, H);
        clipCorners(c, t, BL, TL, BR, TR);
        clipCorners(s, t, BL, TL, BR, TR);
        H -= d;
    }
    // A zero width or height inside the clip rectangle gets this far and ends here.
    if (W <= 0 || H <= 0) return;
    // Frames are stacked downward in the image, so frame n starts n * height rows further down.
    srcY += grSpriteFrame(sprite, time) * sprite->height;

    if (singleTile(sprite)) {
        const SpriteTile& tile = sprite->tiles[0];
        // Mirroring swaps the texture ends and leaves the screen ends alone: srcX = 10, W = 20 and
        // pageX = 0 give u0 = 30 and u1 = 10.
        double u0 = double((mirrorX ? srcX + W : srcX) + tile.pageX), u1 = mirrorX ? u0 - W : u0 + W;
        double v0 = double((mirrorY ? srcY + H : srcY) + tile.pageY), v1 = mirrorY ? v0 - H : v0 + H;
        emitQuad(mode, tile.page, X, Y, X + W, Y + H, u0, v0, u1, v1, c, s);
        return;
    }
    for (const SpriteTile& tile : sprite->tiles) {
        if (!tile.page) break;
        // Overlap of the wanted source area with this tile, in sprite coordinates; an empty
        // overlap is skipped below.
        int64_t ox0 = std::max<int64_t>(srcX, tile.x), ox1 = std::min<int64_t>(srcX + W, tile.x + tile.width);
        int64_t oy0 = std::max<int64_t>(srcY, tile.y),
                oy1 = std::min<int64_t>(srcY + H, tile.y + tile.height);
        if (ox0 >= ox1 || oy0 >= oy1) continue;
        // Where the overlap lands on the screen, mirrored as requested.
        int64_t dx0 = mirrorX ? X + (srcX + W - ox1) : X + (ox0 - srcX);
        // Mirrored example: X = 100, srcX = 0, W = 100 and an overlap of 0 to 64 give dx0 = 100 +
        // (100 - 64) = 136 and dx1 = 200.
        int64_t dx1 = dx0 + (ox1 - ox0);
        int64_t dy0 = mirrorY ? Y + (srcY + H - oy1) : Y + (oy0 - srcY);
        int64_t dy1 = dy0 + (oy1 - oy0);
        double u0 = double(ox0 - tile.x + tile.pageX), u1 = double(ox1 - tile.x + tile.pageX);
        double v0 = double(oy0 - tile.y + tile.pageY), v1 = double(oy1 - tile.y + tile.pageY);
        if (mirrorX) std::swap(u0, u1);
        if (mirrorY) std::swap(v0, v1);
        uint32_t pc[4], ps[4];
        // The colours are blended from the clipped rectangle's corners, not from the tile's, so
        // one gradient runs across the pieces.
        pieceColours(c, X, Y, W, H, dx0, dy0, dx1, dy1, pc);
        pieceColours(s, X, Y, W, H, dx0, dy0, dx1, dy1, ps);
        emitQuad(mode, tile.page, dx0, dy0, dx1, dy1, u0, v0, u1, v1, pc, ps);
    }
}

// Works like grBlit, but the source has its own size and the arithmetic is in doubles, because a
// cut of whole pixels can remove a fraction of a texel.
void grBlitStretch(ModeWord mode, int x, int y, int w, int h, Sprite* sprite, int srcX, int srcY, int srcW,
                   int srcH, const uint32_t colours[4], const uint32_t speculars[4], int time) {
    if (w == 0 || h == 0 || !drawable(sprite)) return;
    const bool mirrorX = w < 0, mirrorY = h < 0;
    double W = std::fabs(double(w)), H = std::fabs(double(h));
    if (!overlapsClip(x, y, int64_t(W), int64_t(H))) return;
    double sx = srcX, sy = srcY, sw = srcW, sh = srcH;
    double X = x, Y = y;
    uint32_t c[4], s[4];
    std::copy(colours, colours + 4, c);
    std::copy(speculars, speculars + 4, s);
    const ClipRect& clip = grClip();
    if (X < clip.x) {
        // The source loses the same share as the destination: x = -50, W = 200 and sw = 100 with
        // clip.x = 0 give d = 50 and removed = 25. The ratio sw / W thus survives clipping, and
        // the scale with it.
        double d = clip.x - X, removed = d / W * sw;
        if (!mirrorX) sx += removed;
        sw -= removed;
        int t = fractionOf256(d, W);
        clipCorners(c, t, TL, TR, BL, BR);
        clipCorners(s, t, TL, TR, BL, BR);
        W -= d;
        X = clip.x;
    }
    if (Y < clip.y) {
        double d = clip.y - Y, removed = d / H * sh;
        if (!mirrorY) sy += removed;
        sh -= removed;
        int t = fractionOf256(d, H);
        clipCorners(c, t, TL, BL, TR, BR);
        clipCorners(s, t, TL, BL, TR, BR);
        H -= d;
        Y = clip.y;
    }
    if (X + W > clip.x + clip.width) {
        double d = X + W - (clip.x + clip.width), removed = d / W * sw;
        if (mirrorX) sx += removed;
        sw -= removed;
        int t = fractionOf256(d, W);
        clipCorners(c, t, TR, TL, BR, BL);
        clipCorners(s, t, TR, TL, BR, BL);
        W -= d;
    }
    if (Y + H > clip.y + clip.height) {
        double d = Y + H - (clip.y + clip.height), removed = d / H * sh;
        if (mirrorY) sy += removed;
        sh -= removed;
        int t = fractionOf256(d, H);
        clipCorners(c, t, BL, TL, BR, TR);
        clipCorners(s, t, BL, TL, BR, TR);
        H -= d;
    }
    // Also turns away an empty or negative source size, which the divisions by sw and sh further
    // down could not take.
    if (W < 1 || H < 1 || sw <= 0 || sh <= 0) return;
    sy += grSpriteFrame(sprite, time) * sprite->height;
    // Magnified: pull the texture in by (1 - src/dest) / 2 texel on both sides so that filtering stays
    // inside the source rectangle.
    const double insetX = W > sw ? (1.0 - sw / W) / 2 : 0.0;
    const double insetY = H > sh ? (1.0 - sh / H) / 2 : 0.0;

    // t0 belongs to the left or top screen edge and t1 to the opposite one. Mirroring exchanges
    // the ends, but the inset still points inward at both.
    auto texRange = [](double a0, double a1, double inset, bool mirror, double* t0, double* t1) {
        if (mirror) {
            *t0 = a1 - inset;
            *t1 = a0 + inset;
        } else {
            *t0 = a0 + inset;
            *t1 = a1 - inset;
        }
    };

    if (singleTile(sprite)) {
        const SpriteTile& tile = sprite->tiles[0];
        double u0, u1, v0, v1;
        texRange(sx + tile.pageX, sx + sw + tile.pageX, insetX, mirrorX, &u0, &u1);
        texRange(sy + tile.pageY, sy + sh + tile.pageY, insetY, mirrorY, &v0, &v1);
        emitQuad(mode, tile.page, X, Y, X + W, Y + H, u0, v0, u1, v1, c, s);
        return;
    }
    // dest = origin + scale * source, srcX landing on x (or the far end when mirrored).
    const double scaleX = (mirrorX ? -W : W) / sw, scaleY = (mirrorY ? -H : H) / sh;
    // Mirrored example: X = 0, W = 200, sx = 0 and sw = 100 give scale -2 and origin 200, so texel
    // 100 lands on 0 and texel 0 on 200. sy already holds the frame offset, so the origins must be
    // computed after it is added.
    const double originX = mirrorX ? X - scaleX * (sx + sw) : X - scaleX * sx;
    const double originY = mirrorY ? Y - scaleY * (sy + sh) : Y - scaleY * sy;
    for (const SpriteTile& tile : sprite->tiles) {
        if (!tile.page) break;
        double ox0 = std::max<double>(sx, tile.x), ox1 = std::min<double>(sx + sw, tile.x + tile.width);
        double oy0 = std::max<double>(sy, tile.y), oy1 = std::min<double>(sy + sh, tile.y + tile.height);
        if (ox0 >= ox1 || oy0 >= oy1) continue;
        // Adjacent tiles round the same source edge to the same pixel, so the pieces meet without
        // a gap or an overlap.
        double dx0 = std::round(originX + scaleX * ox0), dx1 = std::round(originX + scaleX * ox1);
        double dy0 = std::round(originY + scaleY * oy0), dy1 = std::round(originY + scaleY * oy1);
        // A negative scale yields the ends in reverse. They are put in order here, because
        // texRange already does the mirroring.
        if (dx0 > dx1) std::swap(dx0, dx1);
        if (dy0 > dy1) std::swap(dy0, dy1);
        // A strongly shrunk piece can round to no pixels at all.
        if (dx0 == dx1 || dy0 == dy1) continue;
        double u0, u1, v0, v1;
        texRange(ox0 - tile.x + tile.pageX, ox1 - tile.x + tile.pageX, insetX, mirrorX, &u0, &u1);
        texRange(oy0 - tile.y + tile.pageY, oy1 - tile.y + tile.pageY, insetY, mirrorY, &v0, &v1);
        uint32_t pc[4], ps[4];
        pieceColours(c, X, Y, W, H, dx0, dy0, dx1, dy1, pc);
        pieceColours(s, X, Y, W, H, dx0, dy0, dx1, dy1, ps);
        emitQuad(mode, tile.page, dx0, dy0, dx1, dy1, u0, v0, u1, v1, pc, ps);
    }
}

// The sprite is tested here because its width and height are read before grBlit can do its own
// test.
void grDrawSprite(int x, int y, Sprite* s, int time) {
    if (!drawable(s)) return;
    grBlit(grDefaultMode(s), x, y, s->width, s->height, s, 0, 0, kWhite4, kZero4, time);
}

void grDrawSpriteFx(ModeWord mode, int x, int y, Sprite* s, uint32_t colour, int time) {
    if (!drawable(s)) return;
    const uint32_t c[4] = {colour, colour, colour, colour};
    grBlit(mode, x, y, s->width, s->height, s, 0, 0, c, kZero4, time);
}

void grDrawSpritePart(int x, int y, int w, int h, Sprite* s, int srcX, int srcY, int time) {
    if (!drawable(s)) return;
    grBlit(grDefaultMode(s), x, y, w, h, s, srcX, srcY, kWhite4, kZero4, time);
}

// Needs no test of its own: the sprite is only passed on, and grBlit turns away one that cannot be
// drawn.
void grDrawSpritePartFx(ModeWord mode, int x, int y, int w, int h, Sprite* s, int srcX, int srcY,
                        uint32_t colour, int time) {
    const uint32_t c[4] = {colour, colour, colour, colour};
    grBlit(mode, x, y, w, h, s, srcX, srcY, c, kZero4, time);
}

void grDrawSpriteStretch(int x, int y, int w, int h, Sprite* s, int srcX, int srcY, int srcW, int srcH,
                         int time) {
    if (!drawable(s)) return;
    grBlitStretch(grDefaultMode(s), x, y, w, h, s, srcX, srcY, srcW, srcH, kWhite4, kZero4, time);
}

void grDrawSpriteStretchFx(ModeWord mode, int x, int y, int w, int h, Sprite* s, int srcX, int srcY, int srcW,
                           int srcH, uint32_t colour, int time) {
    const uint32_t c[4] = {colour, colour, colour, colour};
    grBlitStretch(mode, x, y, w, h, s, srcX, srcY, srcW, srcH, c, kZero4, time);
}

namespace {

struct QuadCorner {
    double x, y, u, v;
};

// Moves corner `a` toward corner `b` by fraction f (position and source alike).
void slide(QuadCorner& a, const QuadCorner& b, double f) {
    a.x += (b.x - a.x) * f;
    a.y += (b.y - a.y) * f;
    a.u += (b.u - a.u) * f;
    a.v += (b.v - a.v) * f;
}

double fractionBeyond(double edge, double from, double to) {
    double span = to - from;
    // An edge without extent in the source has nothing to slide along; zero leaves the corner in
    // place and avoids dividing by zero.
    return span == 0 ? 0 : (edge - from) / span;
}

// offU and offV turn the corners' source coordinates into page coordinates. Positions go out as
// given, without the half-pixel shift of emitQuad.
void emitFreeQuad(ModeWord mode, TexturePage* page, const QuadCorner* p, double offU, double offV,
                  const uint32_t* c, const uint32_t* s) {
    Vertex* q = grQuadBegin(mode, page);
    // Corners go around (0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left); the stream wants
    // top-left, bottom-left, top-right, bottom-right.
    const int order[4] = {0, 3, 1, 2};
    for (int k = 0; k < 4; ++k) {
        const QuadCorner& k0 = p[order[k]];
        setVertex(q[k], float(k0.x), float(k0.y), float((k0.u + offU) / 256.0), float((k0.v + offV) / 256.0),
                  c[order[k]], s[order[k]]);
    }
}

}  // namespace

void grDrawSpriteQuad(ModeWord mode, float x0, float y0, float x1, float y1, float x2, float y2, float x3,
                      float y3, Sprite* sprite, float u0, float v0, float u1, float v1, float u2, float v2,
                      float u3, float v3, uint32_t c0, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t s0,
                      uint32_t s1, uint32_t s2, uint32_t s3, int time) {
    if (!drawable(sprite)) return;
    // The frame offset is added to the v of all four corners, so the tile tests below compare
    // positions in the whole image.
    const double frameY = double(grSpriteFrame(sprite, time)) * sprite->height;
    QuadCorner p[4] = {{x0, y0, u0, v0 + frameY},
                       {x1, y1, u1, v1 + frameY},
                       {x2, y2, u2, v2 + frameY},
                       {x3, y3, u3, v3 + frameY}};
    const uint32_t c[4] = {c0, c1, c2, c3}, s[4] = {s0, s1, s2, s3};
    if (singleTile(sprite)) {
        const SpriteTile& tile = sprite->tiles[0];
        emitFreeQuad(mode, tile.page, p, tile.pageX, tile.pageY, c, s);
        return;
    }
    // Corners 0 and 2 are opposite each other, so for an upright source rectangle they give its
    // full extent.
    const double boxX0 = std::min(p[0].u, p[2].u), boxX1 = std::max(p[0].u, p[2].u);
    const double boxY0 = std::min(p[0].v, p[2].v), boxY1 = std::max(p[0].v, p[2].v);
    for (const SpriteTile& tile : sprite->tiles) {
        if (!tile.page) break;
        const double tx0 = tile.x, tx1 = tile.x + tile.width, ty0 = tile.y, ty1 = tile.y + tile.height;
        if (boxX1 <= tx0 || boxX0 >= tx1 || boxY1 <= ty0 || boxY0 >= ty1) continue;
        // Each tile cuts a fresh copy, since sliding the corners would spoil them for the next
        // tile.
        QuadCorner q[4] = {p[0], p[1], p[2], p[3]};
        // Left side (corners 0 and 3) beyond the tile's left edge: slide toward the right side.
        if (q[0].u < tx0 && q[3].u < tx0) {
            // Both fractions are taken before a corner moves. With tx0 = 256 and the top edge
            // running from u = 200 to 300, f0 is 0.56, so corner 0 moves 56% of the way to corner
            // 1 on screen as well.
            double f0 = fractionBeyond(tx0, q[0].u, q[1].u), f3 = fractionBeyond(tx0, q[3].u, q[2].u);
            slide(q[0], q[1], f0);
            slide(q[3], q[2], f3);
            // Set outright, so that rounding in slide cannot leave the corner slightly off the
            // tile's edge.
            q[0].u = q[3].u = tx0;
        }
        if (q[1].u > tx1 && q[2].u > tx1) {
            double f1 = fractionBeyond(tx1, q[1].u, q[0].u), f2 = fractionBeyond(tx1, q[2].u, q[3].u);
            slide(q[1], q[0], f1);
            slide(q[2], q[3], f2);
            q[1].u = q[2].u = tx1;
        }
        // The vertical cuts start from the corners left by the horizontal ones and slide them
        // along the left and right sides.
        if (q[0].v < ty0 && q[1].v < ty0) {
            double f0 = fractionBeyond(ty0, q[0].v, q[3].v), f1 = fractionBeyond(ty0, q[1].v, q[2].v);
            slide(q[0], q[3], f0);
            slide(q[1], q[2], f1);
            q[0].v = q[1].v = ty0;
        }
        if (q[3].v > ty1 && q[2].v > ty1) {
            double f3 = fractionBeyond(ty1, q[3].v, q[0].v), f2 = fractionBeyond(ty1, q[2].v, q[1].v);
            slide(q[3], q[0], f3);
            slide(q[2], q[1], f2);
            q[3].v = q[2].v = ty1;
        }
        // Subtracting the tile's place in the sprite and adding its place on the page makes the
        // corners page positions.
        emitFreeQuad(mode, tile.page, q, tile.pageX - tile.x, tile.pageY - tile.y, c, s);
    }
}

uint32_t grColor(int r, int g, int b, int a) {
    auto clampChannel = [](int v) { return uint32_t(v < 0 ? 0 : (v > 255 ? 255 : v)); };
    // Out-of-range channels are limited instead of spilling into their neighbours: grColor(300,
    // -5, 16, 255) gives 0xFFFF0010.
    return clampChannel(a) << 24 | clampChannel(r) << 16 | clampChannel(g) << 8 | clampChannel(b);
}

namespace {

Vertex lineVertex(int x, int y, uint32_t colour) {
    Vertex v;
    setVertex(v, float(x), float(y), 0, 0, colour, 0);
    return v;
}

// Anything below full alpha selects kModeVertexColour; 0xFF selects kModeVertexOpaque.
ModeWord lineMode(uint32_t colour) {
    return (colour >> 24) < 0xFF ? kModeVertexColour : kModeVertexOpaque;
}

// Expects x1 <= x2 and y1 <= y2. Edges that merely touch the clip rectangle count as outside.
bool rectOutsideClip(int x1, int y1, int x2, int y2) {
    const ClipRect& c = grClip();
    return x2 <= c.x || x1 >= c.x + c.width || y2 <= c.y || y1 >= c.y + c.height;
}

}  // namespace

void grDrawLine(int x1, int y1, int x2, int y2, uint32_t colour) {
    const ClipRect& c = grClip();
    const int right = c.x + c.width, bottom = c.y + c.height;
    // Dropped only when both ends lie beyond the same side, in whichever order they come. A line
    // that passes a corner diagonally is still sent, and the ends are not cut here.
    if ((x1 < c.x && x2 < c.x) || (y1 < c.y && y2 < c.y) || (x1 >= right && x2 >= right) ||
        (y1 >= bottom && y2 >= bottom))
        return;
    const Vertex v[2] = {lineVertex(x1, y1, colour), lineVertex(x2, y2, colour)};
    grLineStrip(v, 2, lineMode(colour));
}

void grDrawRect(int x1, int y1, int x2, int y2, uint32_t colour) {
    if (rectOutsideClip(x1, y1, x2, y2)) return;
    // The first corner is repeated as the fifth vertex to close the outline.
    const Vertex v[5] = {lineVertex(x1, y1, colour), lineVertex(x2, y1, colour), lineVertex(x2, y2, colour),
                         lineVertex(x1, y2, colour), lineVertex(x1, y1, colour)};
    grLineStrip(v, 5, lineMode(colour));
}

void grFillRect(int x1, int y1, int x2, int y2, uint32_t colour) {
    if (rectOutsideClip(x1, y1, x2, y2)) return;
    const uint32_t c[4] = {colour, colour, colour, colour};
    // Without a page the texture coordinates are plain zeros. Going through emitQuad applies the
    // half-pixel shift, so x2 and y2 are exclusive.
    emitQuad(kModeVertexColour, nullptr, x1, y1, x2, y2, 0, 0, 0, 0, c, kZero4);
}
