// Per-span work of the rasterizer: texel fetch (1:1 copy, nearest, bilinear with clamp) and the
// texture stage, specular add, alpha test and blend. The common cases run four pixels at a time (SSE2).
#include <algorithm>
#include <cstring>

#include "platform/raster.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#define SPINDREL_SSE2 1
#endif

namespace plat {

namespace {

inline int clampi(int v, int lo, int hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}

inline int wrapOrClamp(int v, int size, bool clamp) {
    return clamp ? clampi(v, 0, size - 1) : (v & (size - 1));
}

// a * b / 255, rounded.
inline uint32_t mul255(uint32_t a, uint32_t b) {
    uint32_t t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

// s * a + d * (1 - a), rounded.
inline uint32_t blendChannel(uint32_t s, uint32_t d, uint32_t a) {
    uint32_t t = s * a + d * (255 - a) + 128;
    return (t + (t >> 8)) >> 8;
}

inline uint32_t modulate(uint32_t x, uint32_t y) {
    return mul255(x >> 24, y >> 24) << 24 | mul255((x >> 16) & 255, (y >> 16) & 255) << 16 |
           mul255((x >> 8) & 255, (y >> 8) & 255) << 8 | mul255(x & 255, y & 255);
}

inline uint32_t addSaturate(uint32_t x, uint32_t y) {
    uint32_t r = 0;
    for (int sh = 0; sh < 32; sh += 8) {
        uint32_t c = ((x >> sh) & 255) + ((y >> sh) & 255);
        r |= (c > 255 ? 255 : c) << sh;
    }
    return r;
}

// Lerp of two pixels, two channels at a time; f is 0..256.
inline uint32_t lerpPixel(uint32_t a, uint32_t b, uint32_t f) {
    uint32_t g = 256 - f;
    uint32_t rb = (((a & 0x00FF00FFu) * g + (b & 0x00FF00FFu) * f) >> 8) & 0x00FF00FFu;
    uint32_t ag = (((a >> 8) & 0x00FF00FFu) * g + ((b >> 8) & 0x00FF00FFu) * f) & 0xFF00FF00u;
    return rb | ag;
}

inline uint32_t bilinear(const uint32_t* tex, int w, int h, bool cu, bool cv, int32_t s, int32_t t) {
    int ix = s >> 16, iy = t >> 16;
    uint32_t fx = (uint32_t(s) >> 8) & 255, fy = (uint32_t(t) >> 8) & 255;
    int x0, x1, y0, y1;
    if (ix >= 0 && ix < w - 1) {
        x0 = ix;
        x1 = ix + 1;
    } else {
        x0 = wrapOrClamp(ix, w, cu);
        x1 = wrapOrClamp(ix + 1, w, cu);
    }
    if (iy >= 0 && iy < h - 1) {
        y0 = iy;
        y1 = iy + 1;
    } else {
        y0 = wrapOrClamp(iy, h, cv);
        y1 = wrapOrClamp(iy + 1, h, cv);
    }
    const uint32_t* r0 = tex + y0 * w;
    const uint32_t* r1 = tex + y1 * w;
    uint32_t top = lerpPixel(r0[x0], r0[x1], fx);
    uint32_t bottom = lerpPixel(r1[x0], r1[x1], fx);
    return lerpPixel(top, bottom, fy);
}

#ifdef SPINDREL_SSE2
// Two bilinear samples at once: `top` and `bot` hold each sample's two texel pairs (sample A in the low
// half, B in the high half); the result's low 64 bits are the two pixels.
inline __m128i bilerp2(__m128i top, __m128i bot, int fxA, int fyA, int fxB, int fyB) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i wyA = _mm_set1_epi16(short(fyA)), wyB = _mm_set1_epi16(short(fyB));
    const __m128i c256 = _mm_set1_epi16(256);
    __m128i cA = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(top, zero), _mm_sub_epi16(c256, wyA)),
                               _mm_mullo_epi16(_mm_unpacklo_epi8(bot, zero), wyA));
    __m128i cB = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(top, zero), _mm_sub_epi16(c256, wyB)),
                               _mm_mullo_epi16(_mm_unpackhi_epi8(bot, zero), wyB));
    cA = _mm_srli_epi16(cA, 8);
    cB = _mm_srli_epi16(cB, 8);
    const __m128i wxA = _mm_unpacklo_epi64(_mm_set1_epi16(short(256 - fxA)), _mm_set1_epi16(short(fxA)));
    const __m128i wxB = _mm_unpacklo_epi64(_mm_set1_epi16(short(256 - fxB)), _mm_set1_epi16(short(fxB)));
    const __m128i pA = _mm_mullo_epi16(cA, wxA), pB = _mm_mullo_epi16(cB, wxB);
    __m128i sum = _mm_add_epi16(_mm_unpacklo_epi64(pA, pB), _mm_unpackhi_epi64(pA, pB));
    sum = _mm_srli_epi16(sum, 8);
    return _mm_packus_epi16(sum, sum);
}
#endif

// Narrows [lo, hi) to the i where 0 <= v0 + i * dv <= vMax.
void narrowToRange(int64_t v0, int64_t dv, int64_t vMax, int count, int* lo, int* hi) {
    auto floorDiv = [](int64_t a, int64_t b) {
        int64_t q = a / b;
        return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
    };
    auto ceilDiv = [&](int64_t a, int64_t b) { return -floorDiv(-a, b); };
    const int64_t vEnd = v0 + dv * (count - 1);
    if (v0 >= 0 && v0 <= vMax && vEnd >= 0 && vEnd <= vMax) return;  // the whole span (most spans)
    if (dv == 0) {
        *lo = *hi = 0;
        return;
    }
    const int64_t a = -v0, b = vMax - v0;  // a <= i * dv <= b
    int64_t iMin = dv > 0 ? ceilDiv(a, dv) : ceilDiv(b, dv);
    int64_t iMax = dv > 0 ? floorDiv(b, dv) : floorDiv(a, dv);
    iMin = std::clamp<int64_t>(iMin, 0, count);
    iMax = std::clamp<int64_t>(iMax + 1, 0, count);
    *lo = std::max(*lo, int(iMin));
    *hi = std::min(*hi, int(iMax));
}

// Bilinear samples [from, to) of a span, clamped or wrapped at the texture's edges.
void sampleEdges(const DrawState& st, int32_t s, int32_t t, int32_t ds, int32_t dt, int from, int to,
                 uint32_t* out) {
    s += ds * from;
    t += dt * from;
    const uint32_t* tex = st.texture;
    const int w = st.texWidth, h = st.texHeight;
    int i = from;
#ifdef SPINDREL_SSE2
    if (st.clampU && st.clampV) {
        for (; i + 2 <= to; i += 2, s += 2 * ds, t += 2 * dt) {
            const int sB = s + ds, tB = t + dt;
            const int ax0 = clampi(s >> 16, 0, w - 1), ax1 = clampi((s >> 16) + 1, 0, w - 1);
            const int bx0 = clampi(sB >> 16, 0, w - 1), bx1 = clampi((sB >> 16) + 1, 0, w - 1);
            const uint32_t* a0 = tex + clampi(t >> 16, 0, h - 1) * w;
            const uint32_t* a1 = tex + clampi((t >> 16) + 1, 0, h - 1) * w;
            const uint32_t* b0 = tex + clampi(tB >> 16, 0, h - 1) * w;
            const uint32_t* b1 = tex + clampi((tB >> 16) + 1, 0, h - 1) * w;
            __m128i top = _mm_set_epi32(int(b0[bx1]), int(b0[bx0]), int(a0[ax1]), int(a0[ax0]));
            __m128i bot = _mm_set_epi32(int(b1[bx1]), int(b1[bx0]), int(a1[ax1]), int(a1[ax0]));
            _mm_storel_epi64(
                reinterpret_cast<__m128i*>(out + i),
                bilerp2(top, bot, (s >> 8) & 255, (t >> 8) & 255, (sB >> 8) & 255, (tB >> 8) & 255));
        }
    }
#endif
    for (; i < to; ++i, s += ds, t += dt) out[i] = bilinear(tex, w, h, st.clampU, st.clampV, s, t);
}

}  // namespace

bool stateReadsTexture(const DrawState& st) {
    bool colour = st.colorOp == TOP_SELECTARG1 || st.colorOp == TOP_MODULATE;
    bool alpha = st.alphaOp == TOP_SELECTARG1 || st.alphaOp == TOP_MODULATE;
    return colour || alpha;
}

const uint32_t* sampleSpan(const DrawState& st, int32_t s, int32_t t, int32_t ds, int32_t dt, int count,
                           uint32_t* out) {
    const uint32_t* tex = st.texture;
    const int w = st.texWidth, h = st.texHeight;
    if (!tex) {
        for (int i = 0; i < count; ++i) out[i] = 0xFFFFFFFFu;
        return out;
    }
    // Texel centres hit exactly: a straight row copy, whatever the filter.
    if (ds == 65536 && dt == 0 && (s & 0xFFFF) == 0 && (t & 0xFFFF) == 0) {
        int iy = wrapOrClamp(t >> 16, h, st.clampV);
        int ix = s >> 16;
        const uint32_t* row = tex + iy * w;
        if (ix >= 0 && ix + count <= w) return row + ix;
        for (int i = 0; i < count; ++i) out[i] = row[wrapOrClamp(ix + i, w, st.clampU)];
        return out;
    }
    if (ds == -65536 && dt == 0 && (s & 0xFFFF) == 0 && (t & 0xFFFF) == 0) {
        const uint32_t* row = tex + wrapOrClamp(t >> 16, h, st.clampV) * w;
        int ix = s >> 16;
        for (int i = 0; i < count; ++i) out[i] = row[wrapOrClamp(ix - i, w, st.clampU)];
        return out;
    }
    if (!st.linear) {
        for (int i = 0; i < count; ++i, s += ds, t += dt) {
            int ix = wrapOrClamp((s + 0x8000) >> 16, w, st.clampU);
            int iy = wrapOrClamp((t + 0x8000) >> 16, h, st.clampV);
            out[i] = tex[iy * w + ix];
        }
        return out;
    }
    // Samples whose both neighbours lie inside the texture need no clamping. s and t are linear along
    // the span, so those samples form one run in the middle; only the ends are clamped.
    int lo = 0, hi = count;
    narrowToRange(s, ds, int64_t(w - 2) << 16, count, &lo, &hi);
    narrowToRange(t, dt, int64_t(h - 2) << 16, count, &lo, &hi);
    if (lo >= hi) lo = hi = count;
    sampleEdges(st, s, t, ds, dt, 0, lo, out);
    int i = lo;
    int32_t si = s + ds * lo, ti = t + dt * lo;
#ifdef SPINDREL_SSE2
    for (; i + 2 <= hi; i += 2, si += 2 * ds, ti += 2 * dt) {
        const int sB = si + ds, tB = ti + dt;
        const uint32_t* a0 = tex + (ti >> 16) * w + (si >> 16);
        const uint32_t* b0 = tex + (tB >> 16) * w + (sB >> 16);
        __m128i top = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(a0)),
                                         _mm_loadl_epi64(reinterpret_cast<const __m128i*>(b0)));
        __m128i bot = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(a0 + w)),
                                         _mm_loadl_epi64(reinterpret_cast<const __m128i*>(b0 + w)));
        _mm_storel_epi64(
            reinterpret_cast<__m128i*>(out + i),
            bilerp2(top, bot, (si >> 8) & 255, (ti >> 8) & 255, (sB >> 8) & 255, (tB >> 8) & 255));
    }
#endif
    for (; i < hi; ++i, si += ds, ti += dt) out[i] = bilinear(tex, w, h, true, true, si, ti);
    sampleEdges(st, s, t, ds, dt, hi, count, out);
    return out;
}

namespace {

// Colour and alpha of the texture stage, per pixel.
inline uint32_t stagePixel(uint32_t colorOp, uint32_t alphaOp, uint32_t t, uint32_t d) {
    uint32_t rgb;
    switch (colorOp) {
        case TOP_SELECTARG1:
            rgb = t;
            break;
        case TOP_MODULATE:
            rgb = modulate(t, d);
            break;
        default:
            rgb = d;
            break;
    }
    uint32_t a;
    switch (alphaOp) {
        case TOP_SELECTARG1:
            a = t >> 24;
            break;
        case TOP_MODULATE:
            a = mul255(t >> 24, d >> 24);
            break;
        default:
            a = d >> 24;
            break;
    }
    return (rgb & 0x00FFFFFFu) | (a << 24);
}

inline uint32_t blendFactor(uint32_t kind, uint32_t a) {
    switch (kind) {
        case BLEND_ONE:
            return 255;
        case BLEND_SRCALPHA:
            return a;
        case BLEND_INVSRCALPHA:
            return 255 - a;
        default:
            return 0;
    }
}

inline uint32_t blendPixel(const DrawState& st, uint32_t src, uint32_t dst) {
    uint32_t a = src >> 24;
    uint32_t fs = blendFactor(st.srcBlend, a), fd = blendFactor(st.destBlend, a);
    uint32_t r = 0xFF000000u;
    for (int sh = 0; sh < 24; sh += 8) {
        uint32_t c = (((src >> sh) & 255) * fs + ((dst >> sh) & 255) * fd + 127) / 255;
        r |= (c > 255 ? 255 : c) << sh;
    }
    return r;
}

// Final colour into the frame for the two blend modes the game uses, four pixels at a time.
void blendNormal(const uint32_t* src, uint32_t* dst, int count, uint32_t ref) {
    int i = 0;
#ifdef SPINDREL_SSE2
    const __m128i zero = _mm_setzero_si128();
    const __m128i refv = _mm_set1_epi32(int(ref));
    const __m128i c255 = _mm_set1_epi16(255);
    const __m128i c128 = _mm_set1_epi16(128);
    const __m128i opaque = _mm_set1_epi32(int(0xFF000000u));
    for (; i + 4 <= count; i += 4) {
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        __m128i a32 = _mm_srli_epi32(s, 24);
        __m128i pass = _mm_cmpgt_epi32(a32, refv);
        if (_mm_movemask_epi8(pass) == 0) continue;
        // Fully opaque: the source replaces the frame.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(a32, _mm_set1_epi32(255))) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), s);
            continue;
        }
        __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        // Broadcast each pixel's alpha to its four 16-bit lanes.
        __m128i a16 = _mm_or_si128(a32, _mm_slli_epi32(a32, 16));
        __m128i aLo = _mm_unpacklo_epi32(a16, a16);
        __m128i aHi = _mm_unpackhi_epi32(a16, a16);
        __m128i sLo = _mm_unpacklo_epi8(s, zero), sHi = _mm_unpackhi_epi8(s, zero);
        __m128i dLo = _mm_unpacklo_epi8(d, zero), dHi = _mm_unpackhi_epi8(d, zero);
        __m128i rLo = _mm_add_epi16(
            _mm_add_epi16(_mm_mullo_epi16(sLo, aLo), _mm_mullo_epi16(dLo, _mm_sub_epi16(c255, aLo))), c128);
        __m128i rHi = _mm_add_epi16(
            _mm_add_epi16(_mm_mullo_epi16(sHi, aHi), _mm_mullo_epi16(dHi, _mm_sub_epi16(c255, aHi))), c128);
        rLo = _mm_srli_epi16(_mm_add_epi16(rLo, _mm_srli_epi16(rLo, 8)), 8);
        rHi = _mm_srli_epi16(_mm_add_epi16(rHi, _mm_srli_epi16(rHi, 8)), 8);
        __m128i r = _mm_or_si128(_mm_packus_epi16(rLo, rHi), opaque);
        r = _mm_or_si128(_mm_and_si128(pass, r), _mm_andnot_si128(pass, d));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), r);
    }
#endif
    for (; i < count; ++i) {
        uint32_t s = src[i], a = s >> 24;
        if (a <= ref) continue;
        if (a == 255) {
            dst[i] = s;
            continue;
        }
        uint32_t d = dst[i], r = 0xFF000000u;
        for (int sh = 0; sh < 24; sh += 8) r |= blendChannel((s >> sh) & 255, (d >> sh) & 255, a) << sh;
        dst[i] = r;
    }
}

void blendAdd(const uint32_t* src, uint32_t* dst, int count, uint32_t ref, bool test) {
    int i = 0;
#ifdef SPINDREL_SSE2
    const __m128i refv = _mm_set1_epi32(int(ref));
    const __m128i rgb = _mm_set1_epi32(0x00FFFFFF);
    for (; i + 4 <= count; i += 4) {
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        __m128i keep = rgb;
        if (test) keep = _mm_and_si128(keep, _mm_cmpgt_epi32(_mm_srli_epi32(s, 24), refv));
        s = _mm_and_si128(s, keep);
        __m128i d = _mm_loadu_si128(reinterpret_cast<__m128i*>(dst + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_adds_epu8(d, s));
    }
#endif
    for (; i < count; ++i) {
        uint32_t s = src[i];
        if (test && (s >> 24) <= ref) continue;
        dst[i] = addSaturate(dst[i], s & 0x00FFFFFFu);
    }
}

void copyOpaque(const uint32_t* src, uint32_t* dst, int count) {
    int i = 0;
#ifdef SPINDREL_SSE2
    const __m128i opaque = _mm_set1_epi32(int(0xFF000000u));
    for (; i + 4 <= count; i += 4)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i),
                         _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i)), opaque));
#endif
    for (; i < count; ++i) dst[i] = src[i] | 0xFF000000u;
}

// Texture x constant colour, four pixels at a time.
void modulateConst(const uint32_t* src, uint32_t* out, int count, uint32_t colour) {
    int i = 0;
#ifdef SPINDREL_SSE2
    const __m128i zero = _mm_setzero_si128();
    const __m128i c128 = _mm_set1_epi16(128);
    __m128i c = _mm_unpacklo_epi8(_mm_set1_epi32(int(colour)), zero);
    for (; i + 4 <= count; i += 4) {
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), c), c128);
        __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), c), c128);
        lo = _mm_srli_epi16(_mm_add_epi16(lo, _mm_srli_epi16(lo, 8)), 8);
        hi = _mm_srli_epi16(_mm_add_epi16(hi, _mm_srli_epi16(hi, 8)), 8);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < count; ++i) out[i] = modulate(src[i], colour);
}

}  // namespace

void shadeSpan(const DrawState& st, const SpanInput& in, SpanScratch& scratch, uint32_t* dst, int count) {
    uint32_t colorOp = st.colorOp, alphaOp = st.alphaOp;
    const uint32_t* src = in.texels;
    const bool perPixelDiffuse = in.diffuse != nullptr;
    // With white diffuse, modulating is selecting the texture.
    if (!perPixelDiffuse && in.constDiffuse == 0xFFFFFFFFu) {
        if (colorOp == TOP_MODULATE) colorOp = TOP_SELECTARG1;
        if (alphaOp == TOP_MODULATE) alphaOp = TOP_SELECTARG1;
    }
    // Without blending or testing nothing reads the alpha, so it may come from wherever is cheapest.
    if (!st.blend && !st.alphaTest) alphaOp = colorOp;
    uint32_t* work = scratch.texels;
    if (colorOp == TOP_SELECTARG1 && alphaOp == TOP_SELECTARG1) {
        // the texels are the source as they are
    } else if (!perPixelDiffuse && colorOp == TOP_MODULATE && alphaOp == TOP_MODULATE) {
        modulateConst(src, work, count, in.constDiffuse);
        src = work;
    } else if (!perPixelDiffuse && colorOp != TOP_SELECTARG1 && colorOp != TOP_MODULATE &&
               alphaOp != TOP_SELECTARG1 && alphaOp != TOP_MODULATE) {
        for (int i = 0; i < count; ++i) work[i] = in.constDiffuse;
        src = work;
    } else {
        for (int i = 0; i < count; ++i) {
            uint32_t t = src ? src[i] : 0xFFFFFFFFu;
            uint32_t d = perPixelDiffuse ? in.diffuse[i] : in.constDiffuse;
            work[i] = stagePixel(colorOp, alphaOp, t, d);
        }
        src = work;
    }
    if (st.specular && (in.specular || (in.constSpecular & 0x00FFFFFFu))) {
        if (src != work) {
            memcpy(work, src, size_t(count) * 4);
            src = work;
        }
        for (int i = 0; i < count; ++i) {
            uint32_t sp = (in.specular ? in.specular[i] : in.constSpecular) & 0x00FFFFFFu;
            work[i] = addSaturate(work[i], sp);
        }
    }
    const uint32_t ref = st.alphaTest ? st.alphaRef : 0;
    if (!st.blend) {
        if (st.alphaTest) {
            for (int i = 0; i < count; ++i)
                if ((src[i] >> 24) > ref) dst[i] = src[i] | 0xFF000000u;
        } else {
            copyOpaque(src, dst, count);
        }
        return;
    }
    if (st.srcBlend == BLEND_SRCALPHA && st.destBlend == BLEND_INVSRCALPHA) {
        // Alpha 0 adds nothing, so testing against 0 changes no pixel.
        blendNormal(src, dst, count, ref);
    } else if (st.srcBlend == BLEND_ONE && st.destBlend == BLEND_ONE) {
        blendAdd(src, dst, count, ref, st.alphaTest);
    } else {
        for (int i = 0; i < count; ++i) {
            if (st.alphaTest && (src[i] >> 24) <= ref) continue;
            dst[i] = blendPixel(st, src[i], dst[i]);
        }
    }
}

}  // namespace plat
