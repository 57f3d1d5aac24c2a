// Scan conversion: pixel centres on integer coordinates, top-left fill rule (a pixel whose centre lies
// on a left or top edge is drawn, on a right or bottom edge it is not), attributes interpolated linearly
// in screen space (every vertex has the same reciprocal w).
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/raster.h"

namespace plat {

namespace {

// A linear attribute over the triangle: value(x, y) = a + dx * x + dy * y.
struct Plane {
    double a, dx, dy;
    double at(double x, double y) const { return a + dx * x + dy * y; }
};

Plane makePlane(const Vertex& p0, const Vertex& p1, const Vertex& p2, double v0, double v1, double v2,
                double invArea) {
    double ex1 = p1.x - p0.x, ey1 = p1.y - p0.y, ex2 = p2.x - p0.x, ey2 = p2.y - p0.y;
    Plane pl;
    pl.dx = ((v1 - v0) * ey2 - (v2 - v0) * ey1) * invArea;
    pl.dy = ((v2 - v0) * ex1 - (v1 - v0) * ex2) * invArea;
    pl.a = v0 - pl.dx * p0.x - pl.dy * p0.y;
    return pl;
}

// Round half away from zero without a library call or a branch (the per-span path uses it, and the
// sign of a texel coordinate near a texture's edge is no pattern a branch predictor learns).
inline int32_t toFixed(double v) {
    const double f = std::min(std::max(v * 65536.0, -2.0e9), 2.0e9);
    return int32_t(f + std::copysign(0.5, f));
}

// Kept within ±2e9 (NaN goes low): callers clamp the result to the clip rectangle anyway.
inline int ceilToInt(double v) {
    if (!(v > -2.0e9)) return -2000000000;
    if (v > 2.0e9) return 2000000000;
    int i = int(v);
    return (double(i) < v) ? i + 1 : i;
}

// An edge between two corners, ordered by y so that polygons sharing it compute the same crossings.
struct Edge {
    double ya, yb, xa, slope;
    void init(const Vertex& p, const Vertex& q) {
        const Vertex& top = (p.y < q.y || (p.y == q.y && p.x < q.x)) ? p : q;
        const Vertex& bot = (&top == &p) ? q : p;
        ya = top.y;
        yb = bot.y;
        xa = top.x;
        slope = yb != ya ? (double(bot.x) - top.x) / (yb - ya) : 0;
    }
    bool covers(double y) const { return ya <= y && y < yb; }
    double x(double y) const { return xa + (y - ya) * slope; }
};

// Four colour channels interpolated along a span in 8.16 fixed point.
struct ColourPlanes {
    Plane ch[4];  // b, g, r, a
    bool constant;
    uint32_t value;

    void init(const Vertex& p0, const Vertex& p1, const Vertex& p2, uint32_t c0, uint32_t c1, uint32_t c2,
              double invArea) {
        constant = (c0 == c1 && c1 == c2);
        value = c0;
        if (constant) return;
        for (int k = 0; k < 4; ++k)
            ch[k] = makePlane(p0, p1, p2, (c0 >> (8 * k)) & 255, (c1 >> (8 * k)) & 255, (c2 >> (8 * k)) & 255,
                              invArea);
    }

    void fill(double x, double y, int count, uint32_t* out) const {
        int32_t v[4], d[4];
        for (int k = 0; k < 4; ++k) {
            v[k] = toFixed(ch[k].at(x, y)) + 0x8000;
            d[k] = toFixed(ch[k].dx);
        }
        for (int i = 0; i < count; ++i) {
            uint32_t c = 0;
            for (int k = 0; k < 4; ++k) {
                int32_t q = v[k] >> 16;
                c |= uint32_t(q < 0 ? 0 : (q > 255 ? 255 : q)) << (8 * k);
                v[k] += d[k];
            }
            out[i] = c;
        }
    }
};

// When a bilinear, clamped polygon reads texels past the texture's border, and what it reads is small,
// those texels (clamped ones included) are copied with a margin into the scratch footprint and the
// polygon samples the copy instead: the same texels, with no clamping left per span. Offsets (in 16.16)
// move the texel coordinates into the copy.
bool clampedFootprint(const DrawState& st, SpanScratch& scratch, const Plane& ps, const Plane& pt,
                      const Vertex* const* p, int n, DrawState* copy, int32_t* sOffset, int32_t* tOffset) {
    if (!st.linear || !st.clampU || !st.clampV) return false;
    double sMin = 1e30, sMax = -1e30, tMin = 1e30, tMax = -1e30;
    for (int i = 0; i < n; ++i) {
        const double s = ps.at(p[i]->x, p[i]->y), t = pt.at(p[i]->x, p[i]->y);
        sMin = std::min(sMin, s), sMax = std::max(sMax, s);
        tMin = std::min(tMin, t), tMax = std::max(tMax, t);
    }
    constexpr int kSize = SpanScratch::kFootprint;
    if (!(sMax - sMin < kSize - 4 && tMax - tMin < kSize - 4)) return false;  // also rejects NaN
    if (!(std::fabs(sMin) < 1e9 && std::fabs(tMin) < 1e9)) return false;
    // One texel of margin on each side absorbs the fixed-point stepping along a span.
    const int x0 = int(std::floor(sMin)) - 1, x1 = int(std::floor(sMax)) + 2;
    const int y0 = int(std::floor(tMin)) - 1, y1 = int(std::floor(tMax)) + 2;
    const int w = st.texWidth, h = st.texHeight;
    if (x0 >= 0 && x1 < w && y0 >= 0 && y1 < h) return false;  // all inside: nothing to clamp
    // Polygons drawn from one picture (a chain of pearls, or one polygon cut by several bands) read the
    // same texels: the copy already made serves them while it holds all they read.
    const bool held = scratch.footprintTexture == st.texture && scratch.footprintTexWidth == w &&
                      scratch.footprintTexHeight == h && x0 >= scratch.footprintX0 &&
                      y0 >= scratch.footprintY0 && x1 < scratch.footprintX0 + scratch.footprintW &&
                      y1 < scratch.footprintY0 + scratch.footprintH;
    if (!held) {
        // A little more than this polygon reads, so that the same picture turned a little further
        // still finds its texels in the copy.
        const int growX = std::min(2, (kSize - (x1 - x0 + 1)) / 2),
                  growY = std::min(2, (kSize - (y1 - y0 + 1)) / 2);
        const int fx0 = x0 - growX, fy0 = y0 - growY;
        const int fw = x1 - x0 + 1 + 2 * growX, fh = y1 - y0 + 1 + 2 * growY;
        // Columns [left, right) of the copy lie over the texture; the rest repeat its first or last column.
        const int left = std::clamp(-fx0, 0, fw), right = std::clamp(w - fx0, left, fw);
        for (int y = 0; y < fh; ++y) {
            const uint32_t* src = st.texture + size_t(std::clamp(y + fy0, 0, h - 1)) * w;
            uint32_t* dst = scratch.footprint + y * fw;
            std::fill(dst, dst + left, src[0]);
            if (right > left) memcpy(dst + left, src + fx0 + left, size_t(right - left) * 4);
            std::fill(dst + right, dst + fw, src[w - 1]);
        }
        scratch.footprintTexture = st.texture;
        scratch.footprintTexWidth = w, scratch.footprintTexHeight = h;
        scratch.footprintX0 = fx0, scratch.footprintY0 = fy0;
        scratch.footprintW = fw, scratch.footprintH = fh;
    }
    *copy = st;
    copy->texture = scratch.footprint;
    copy->texWidth = scratch.footprintW;
    copy->texHeight = scratch.footprintH;
    *sOffset = int32_t(uint32_t(scratch.footprintX0) << 16);
    *tOffset = int32_t(uint32_t(scratch.footprintY0) << 16);
    return true;
}

// A convex polygon of three or four corners (in order around it) whose attributes are one linear
// function of the position, taken from corners 0, 1 and 2.
void rasterConvex(const RasterTarget& target, const DrawState& st, SpanScratch& scratch,
                  const Vertex* const* p, int n) {
    const Vertex &a = *p[0], &b = *p[1], &c = *p[2];
    double area = (double(b.x) - a.x) * (double(c.y) - a.y) - (double(c.x) - a.x) * (double(b.y) - a.y);
    if (area == 0 || !std::isfinite(area)) return;
    double yMin = p[0]->y, yMax = p[0]->y;
    for (int i = 1; i < n; ++i) {
        yMin = std::min<double>(yMin, p[i]->y);
        yMax = std::max<double>(yMax, p[i]->y);
    }
    const int y0 = std::max(ceilToInt(yMin), st.clipY0);
    const int y1 = std::min(ceilToInt(yMax), st.clipY1);
    if (y0 >= y1) return;
    Edge edges[4];
    for (int i = 0; i < n; ++i) edges[i].init(*p[i], *p[(i + 1) % n]);

    const double invArea = 1.0 / area;
    const bool textured = st.texture && stateReadsTexture(st);
    Plane ps{}, pt{};
    if (textured) {
        ps = makePlane(a, b, c, double(a.u) * st.texWidth - 0.5, double(b.u) * st.texWidth - 0.5,
                       double(c.u) * st.texWidth - 0.5, invArea);
        pt = makePlane(a, b, c, double(a.v) * st.texHeight - 0.5, double(b.v) * st.texHeight - 0.5,
                       double(c.v) * st.texHeight - 0.5, invArea);
    }
    ColourPlanes diffuse, specular{};
    uint32_t da = a.diffuse, db = b.diffuse, dc = c.diffuse;
    if (!st.gouraud) db = dc = da;
    diffuse.init(a, b, c, da, db, dc, invArea);
    const bool useSpecular = st.specular && ((a.specular | b.specular | c.specular) & 0x00FFFFFFu);
    if (useSpecular) {
        uint32_t sa = a.specular, sb = b.specular, sc = c.specular;
        if (!st.gouraud) sb = sc = sa;
        specular.init(a, b, c, sa, sb, sc, invArea);
    }
    const int32_t ds = textured ? toFixed(ps.dx) : 0;
    const int32_t dt = textured ? toFixed(pt.dx) : 0;
    DrawState footprintState;
    int32_t sOffset = 0, tOffset = 0;
    const DrawState& sampled =
        textured && clampedFootprint(st, scratch, ps, pt, p, n, &footprintState, &sOffset, &tOffset)
            ? footprintState
            : st;

    for (int y = y0; y < y1; ++y) {
        double xl = 1e30, xr = -1e30;
        for (int i = 0; i < n; ++i) {
            if (!edges[i].covers(y)) continue;
            double x = edges[i].x(y);
            xl = std::min(xl, x);
            xr = std::max(xr, x);
        }
        if (xl >= xr) continue;
        int x0 = std::max(ceilToInt(xl), st.clipX0);
        int x1 = std::min(ceilToInt(xr), st.clipX1);
        uint32_t* row = target.pixels + size_t(y) * target.width;
        while (x0 < x1) {
            int count = std::min(x1 - x0, SpanScratch::kMax);
            SpanInput in{};
            if (textured)
                in.texels = sampleSpan(sampled, int32_t(uint32_t(toFixed(ps.at(x0, y))) - uint32_t(sOffset)),
                                       int32_t(uint32_t(toFixed(pt.at(x0, y))) - uint32_t(tOffset)), ds, dt,
                                       count, scratch.texels);
            if (diffuse.constant) {
                in.constDiffuse = diffuse.value;
            } else {
                diffuse.fill(x0, y, count, scratch.diffuse);
                in.diffuse = scratch.diffuse;
            }
            if (useSpecular) {
                if (specular.constant) {
                    in.constSpecular = specular.value;
                } else {
                    specular.fill(x0, y, count, scratch.specular);
                    in.specular = scratch.specular;
                }
            }
            shadeSpan(st, in, scratch, row + x0, count);
            x0 += count;
        }
    }
}

// The pixels [x0, x1) x [y0, y1) a screen-aligned rectangle covers within the scissor; false when none.
bool rectPixels(const DrawState& st, const Vertex& tl, const Vertex& br, int* x0, int* y0, int* x1, int* y1) {
    const double xa = std::min(tl.x, br.x), xb = std::max(tl.x, br.x);
    const double ya = std::min(tl.y, br.y), yb = std::max(tl.y, br.y);
    if (xa == xb || ya == yb) return false;
    *x0 = std::max(ceilToInt(xa), st.clipX0), *x1 = std::min(ceilToInt(xb), st.clipX1);
    *y0 = std::max(ceilToInt(ya), st.clipY0), *y1 = std::min(ceilToInt(yb), st.clipY1);
    return *x0 < *x1 && *y0 < *y1;
}

// A screen-aligned rectangle whose texture is aligned too and whose colours vary only from top to bottom
// (the common sprite draw): the span's start, length and texture steps are the same on every row.
void rasterRect(const RasterTarget& target, const DrawState& st, SpanScratch& scratch, const Vertex& tl,
                const Vertex& br) {
    const double ya = std::min(tl.y, br.y), yb = std::max(tl.y, br.y);
    int x0, y0, x1, y1;
    if (!rectPixels(st, tl, br, &x0, &y0, &x1, &y1)) return;
    const bool textured = st.texture && stateReadsTexture(st);
    // Texel coordinate at pixel centre x: s(x) = s0 + (x - tl.x) * ds, likewise t down the rows.
    const double dsdx = (double(br.u) - tl.u) * st.texWidth / (double(br.x) - tl.x);
    const double dtdy = (double(br.v) - tl.v) * st.texHeight / (double(br.y) - tl.y);
    const double sLeft = double(tl.u) * st.texWidth - 0.5 + (x0 - double(tl.x)) * dsdx;
    const int32_t s = textured ? toFixed(sLeft) : 0, ds = textured ? toFixed(dsdx) : 0;
    const bool shaded = tl.diffuse != br.diffuse || (st.specular && tl.specular != br.specular);
    const int count = std::min(x1 - x0, SpanScratch::kMax);
    int yFrom = y0;
    // Texels 1:1 on pixel centres, passed on as they are (sprites, particles, the background): each row
    // blends a run of texels straight from the texture.
    if (textured && !shaded && ds == 65536 && (s & 0xFFFF) == 0 && s >= 0 &&
        (s >> 16) + count <= st.texWidth && stagePassesTexture(st, tl.diffuse, tl.specular)) {
        const uint32_t* column = st.texture + (s >> 16);
        for (; yFrom < y1; ++yFrom) {
            const int32_t t = toFixed(double(tl.v) * st.texHeight - 0.5 + (yFrom - double(tl.y)) * dtdy);
            if ((t & 0xFFFF) != 0 || t < 0 || (t >> 16) >= st.texHeight) break;  // left to the general rows
            blendSpan(st, column + size_t(t >> 16) * st.texWidth,
                      target.pixels + size_t(yFrom) * target.width + x0, count);
        }
    }
    const bool columns = textured && yFrom < y1 && prepareColumns(st, s, ds, count, scratch);
    // Stretched rows are worth keeping for the next rectangle, if it is this one again.
    const int top = ceilToInt(ya);
    const bool tiled = columns && count * (yb - ya + 1) <= SpanScratch::kTilePixels;
    bool repeated = false;
    if (tiled) {
        SpanScratch::TileKey key;
        memset(&key, 0, sizeof key);  // the padding too, so that keys compare as bytes
        key.texture = st.texture;
        key.texWidth = st.texWidth, key.texHeight = st.texHeight, key.count = count;
        key.colorOp = st.colorOp, key.alphaOp = st.alphaOp;
        key.diffuse[0] = tl.diffuse, key.diffuse[1] = br.diffuse;
        key.specular[0] = tl.specular, key.specular[1] = br.specular;
        key.linear = st.linear, key.clampU = st.clampU, key.clampV = st.clampV;
        key.blend = st.blend, key.alphaTest = st.alphaTest, key.specularOn = st.specular;
        key.gouraud = st.gouraud;
        key.u[0] = tl.u, key.u[1] = br.u, key.v[0] = tl.v, key.v[1] = br.v;
        key.width = double(br.x) - tl.x, key.height = double(br.y) - tl.y;
        key.left = x0 - double(tl.x), key.top = top - double(tl.y);
        repeated = memcmp(&key, &scratch.tileKey, sizeof key) == 0;
        if (!repeated) {
            scratch.tileKey = key;
            scratch.tileRowFirst = scratch.tileRowEnd = 0;
        }
    }
    for (int y = yFrom; y < y1; ++y) {
        uint32_t* dst = target.pixels + size_t(y) * target.width + x0;
        const int row = y - top;
        if (repeated && row >= scratch.tileRowFirst && row < scratch.tileRowEnd) {
            blendSpan(st, scratch.tileTexels + size_t(row - scratch.tileRowFirst) * count, dst, count);
            continue;
        }
        SpanInput in{};
        if (textured) {
            const int32_t t = toFixed(double(tl.v) * st.texHeight - 0.5 + (y - double(tl.y)) * dtdy);
            in.texels = columns ? sampleColumns(st, s, t, ds, count, scratch)
                                : sampleSpan(st, s, t, ds, 0, count, scratch.texels);
        }
        in.constDiffuse = tl.diffuse;
        in.constSpecular = st.specular ? tl.specular : 0;
        if (shaded && st.gouraud) {
            // Each channel moves from the top colour to the bottom one; rounded like the general path.
            const double f = (y - double(tl.y)) / (double(br.y) - tl.y);
            auto mix = [f](uint32_t a, uint32_t b) {
                uint32_t r = 0;
                for (int sh = 0; sh < 32; sh += 8) {
                    double v = ((a >> sh) & 255) + (double((b >> sh) & 255) - ((a >> sh) & 255)) * f;
                    int q = int(v + 0.5);
                    r |= uint32_t(q < 0 ? 0 : (q > 255 ? 255 : q)) << sh;
                }
                return r;
            };
            in.constDiffuse = mix(tl.diffuse, br.diffuse);
            if (st.specular) in.constSpecular = mix(tl.specular, br.specular);
        }
        const uint32_t* src = stageSpan(st, in, scratch, count);
        if (tiled) {
            // Rows come in order, so the kept ones stay one run; a run from another band starts over.
            if (scratch.tileRowEnd != row) scratch.tileRowFirst = scratch.tileRowEnd = row;
            memcpy(scratch.tileTexels + size_t(row - scratch.tileRowFirst) * count, src, size_t(count) * 4);
            scratch.tileRowEnd = row + 1;
        }
        blendSpan(st, src, dst, count);
    }
}

bool sameColourPlane(uint32_t c0, uint32_t c1, uint32_t c2, uint32_t c3) {
    if (c0 == c1 && c1 == c2 && c2 == c3) return true;
    for (int sh = 0; sh < 32; sh += 8)
        if (int((c0 >> sh) & 255) + int((c3 >> sh) & 255) != int((c1 >> sh) & 255) + int((c2 >> sh) & 255))
            return false;
    return true;
}

}  // namespace

void rasterTriangle(const RasterTarget& target, const DrawState& st, SpanScratch& scratch, const Vertex& a,
                    const Vertex& b, const Vertex& c) {
    const Vertex* p[3] = {&a, &b, &c};
    rasterConvex(target, st, scratch, p, 3);
}

namespace {

enum class QuadShape { Triangles, Parallelogram, Rectangle };

QuadShape quadShape(const DrawState& st, const Vertex& tl, const Vertex& bl, const Vertex& tr,
                    const Vertex& br) {
    // The two triangles (tl, bl, tr) and (bl, br, tr) are one parallelogram with one linear mapping when
    // the fourth corner completes the other three: then one pass over the outline draws both.
    // Rotated corners carry rounding, so "completes" allows far less than a pixel or a texel.
    auto completes = [](float a, float b, float c, float d, double tolerance) {
        return std::fabs((double(a) + d) - (double(b) + c)) <= tolerance;
    };
    if (!completes(tl.x, bl.x, tr.x, br.x, 1.0 / 512) || !completes(tl.y, bl.y, tr.y, br.y, 1.0 / 512) ||
        !completes(tl.u, bl.u, tr.u, br.u, 1.0 / 131072) || !completes(tl.v, bl.v, tr.v, br.v, 1.0 / 131072))
        return QuadShape::Triangles;
    if (!st.gouraud && (tl.diffuse != bl.diffuse || tl.specular != bl.specular)) return QuadShape::Triangles;
    if (st.gouraud && !sameColourPlane(tl.diffuse, bl.diffuse, tr.diffuse, br.diffuse))
        return QuadShape::Triangles;
    if (st.specular && st.gouraud && !sameColourPlane(tl.specular, bl.specular, tr.specular, br.specular))
        return QuadShape::Triangles;
    if (tl.x == bl.x && tr.x == br.x && tl.y == tr.y && bl.y == br.y && tl.u == bl.u && tl.v == tr.v &&
        tl.diffuse == tr.diffuse && bl.diffuse == br.diffuse && tl.specular == tr.specular &&
        bl.specular == br.specular)
        return QuadShape::Rectangle;
    return QuadShape::Parallelogram;
}

}  // namespace

bool rasterQuad(const RasterTarget& target, const DrawState& st, SpanScratch& scratch, const Vertex& tl,
                const Vertex& bl, const Vertex& tr, const Vertex& br) {
    switch (quadShape(st, tl, bl, tr, br)) {
        case QuadShape::Triangles:
            return false;
        case QuadShape::Rectangle:
            rasterRect(target, st, scratch, tl, br);
            return true;
        case QuadShape::Parallelogram:
            break;
    }
    // Convexity holds for a parallelogram; the outline goes around it.
    const Vertex* p[4] = {&tl, &bl, &br, &tr};
    rasterConvex(target, st, scratch, p, 4);
    return true;
}

bool quadFillsRect(const DrawState& st, const Vertex& tl, const Vertex& bl, const Vertex& tr,
                   const Vertex& br, int* x0, int* y0, int* x1, int* y1) {
    // Neither blended nor tested, a rectangle writes each pixel it covers, whatever its texels.
    if (st.blend || st.alphaTest || quadShape(st, tl, bl, tr, br) != QuadShape::Rectangle) return false;
    return rectPixels(st, tl, br, x0, y0, x1, y1) && *x1 - *x0 <= SpanScratch::kMax;
}

namespace {

// The range of steps [*first, *end) whose pixels can lie in [lo, hi) along one axis, with two steps of
// margin for rounding; each step moves at most one pixel along either axis.
void clipSteps(double a, double d, int64_t steps, int lo, int hi, int64_t* first, int64_t* end) {
    if (d == 0) {
        if (a < lo - 1 || a > hi) *end = *first;
        return;
    }
    double t0 = (lo - a) / d * double(steps), t1 = (hi - a) / d * double(steps);
    if (t0 > t1) std::swap(t0, t1);
    if (t0 - 2 > double(*first)) *first = t0 - 2 >= double(*end) ? *end : int64_t(t0) - 2;
    if (t1 + 2 < double(*end)) *end = t1 + 2 <= double(*first) ? *first : int64_t(t1) + 2;
}

// Ends beyond ±2^40 pixels (or not numbers) draw nothing: a float there is not a pixel position any more.
constexpr double kFarthest = 1099511627776.0;

bool endpoint(const Vertex& v, int64_t* x, int64_t* y) {
    if (!(std::fabs(v.x) <= kFarthest && std::fabs(v.y) <= kFarthest)) return false;
    *x = std::llround(v.x);
    *y = std::llround(v.y);
    return true;
}

}  // namespace

void rasterLineStrip(const RasterTarget& target, const DrawState& st, const Vertex* v, int count) {
    // One-pixel lines stepped along the major axis; each segment leaves out its last pixel, which the
    // next one starts on, and the strip's final pixel is drawn when LASTPIXEL asks for it. Only the steps
    // that can land inside the clip rectangle are walked, so a far end costs nothing.
    for (int k = 0; k + 1 < count; ++k) {
        const Vertex& p = v[k];
        const Vertex& q = v[k + 1];
        int64_t xa, ya, xb, yb;
        if (!endpoint(p, &xa, &ya) || !endpoint(q, &xb, &yb)) continue;
        const int64_t dx = xb - xa, dy = yb - ya;
        const int64_t steps = std::max(dx < 0 ? -dx : dx, dy < 0 ? -dy : dy);
        bool last = (k + 2 == count) && st.lastPixel;
        int64_t first = 0, end = last ? steps + 1 : steps;
        if (steps) {
            clipSteps(double(xa), double(dx), steps, st.clipX0, st.clipX1, &first, &end);
            clipSteps(double(ya), double(dy), steps, st.clipY0, st.clipY1, &first, &end);
        }
        for (int64_t i = first; i < end; ++i) {
            int64_t x = steps ? xa + std::llround(double(dx) * double(i) / double(steps)) : xa;
            int64_t y = steps ? ya + std::llround(double(dy) * double(i) / double(steps)) : ya;
            if (x < st.clipX0 || x >= st.clipX1 || y < st.clipY0 || y >= st.clipY1) continue;
            uint32_t colour = p.diffuse;
            if (st.gouraud && steps && p.diffuse != q.diffuse) {
                colour = 0;
                for (int sh = 0; sh < 32; sh += 8) {
                    int c0 = (p.diffuse >> sh) & 255, c1 = (q.diffuse >> sh) & 255;
                    colour |= uint32_t(c0 + (c1 - c0) * i / steps) << sh;
                }
            }
            uint32_t* dst = target.pixels + size_t(y) * target.width + x;
            uint32_t a = colour >> 24;
            if (st.alphaTest && a <= st.alphaRef) continue;
            if (!st.blend) {
                *dst = colour | 0xFF000000u;
            } else if (st.srcBlend == BLEND_ONE && st.destBlend == BLEND_ONE) {
                uint32_t r = 0xFF000000u;
                for (int sh = 0; sh < 24; sh += 8) {
                    uint32_t s = ((colour >> sh) & 255) + ((*dst >> sh) & 255);
                    r |= (s > 255 ? 255 : s) << sh;
                }
                *dst = r;
            } else {
                uint32_t r = 0xFF000000u;
                for (int sh = 0; sh < 24; sh += 8) {
                    uint32_t t = ((colour >> sh) & 255) * a + ((*dst >> sh) & 255) * (255 - a) + 128;
                    r |= ((t + (t >> 8)) >> 8) << sh;
                }
                *dst = r;
            }
        }
    }
}

}  // namespace plat
