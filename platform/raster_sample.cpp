// Texel fetch along a span: 1:1 row copy, nearest, and bilinear with clamp or wrap. Every bilinear path
// lerps down the columns first and then across, with the same 8-bit weights, so a sample comes out the
// same whichever path (scalar, SSE2 interior, SSE2 clamped) computed it.
#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/raster.h"

#if defined(__SSE2__) && !defined(SPINDREL_NO_SIMD)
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
    uint32_t left = lerpPixel(r0[x0], r1[x0], fy);
    uint32_t right = lerpPixel(r0[x1], r1[x1], fy);
    return lerpPixel(left, right, fx);
}

inline int32_t stepBy(int32_t v, int32_t d, uint32_t k) {
    return int32_t(uint32_t(v) + uint32_t(d) * k);
}

#ifdef SPINDREL_SSE2
// The run [lo, hi) of a span where every sample's 2x2 texels lie inside the texture, so no clamping is
// needed. s and t are linear along the span, so those samples are one run in the middle. The run may
// come out a little short (the ends are then clamped, which changes nothing there), never too long.
void interiorRun(int32_t s, int32_t t, int32_t ds, int32_t dt, int w, int h, int count, int* lo, int* hi) {
    *lo = 0;
    *hi = count;
    auto narrow = [&](int64_t v0, int64_t dv, int64_t vMax) {
        auto inside = [&](int i) {
            const int64_t v = v0 + dv * i;
            return v >= 0 && v <= vMax;
        };
        if (inside(0) && inside(count - 1)) return;  // the whole span (most spans)
        if (dv == 0) {
            *lo = *hi = 0;
            return;
        }
        double a = double(-v0) / double(dv), b = double(vMax - v0) / double(dv);
        if (a > b) std::swap(a, b);
        a = std::ceil(a);
        b = std::floor(b) + 1;
        int from = a <= 0 ? 0 : (a >= count ? count : int(a));
        int to = b <= 0 ? 0 : (b >= count ? count : int(b));
        // The division may round across an integer: step in until both ends are inside.
        while (from < to && !inside(from)) ++from;
        while (to > from && !inside(to - 1)) --to;
        *lo = std::max(*lo, from);
        *hi = std::min(*hi, to);
    };
    narrow(s, ds, (int64_t(w - 1) << 16) - 1);
    narrow(t, dt, (int64_t(h - 1) << 16) - 1);
    if (*lo >= *hi) *lo = *hi = 0;
}

// Four bilinear samples from their texels: tops holds the upper-left and upper-right texels of samples
// 0 and 1 as (0L, 1L, 0R, 1R), likewise the other three registers; fx and fy are the four weights.
// a * (256 - f) + b * f is a * 256 + (b - a) * f: exact in 16-bit lanes since the sum stays below 2^16,
// so one multiply does each lerp, and the scalar path's result comes out bit for bit.
inline __m128i lerp16(__m128i a, __m128i b, __m128i f) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_slli_epi16(a, 8), _mm_mullo_epi16(_mm_sub_epi16(b, a), f)), 8);
}

inline __m128i bilerp4(__m128i top01, __m128i bot01, __m128i top23, __m128i bot23, __m128i fx, __m128i fy) {
    const __m128i zero = _mm_setzero_si128();
    const auto lerp = lerp16;
    auto pair = [&](__m128i top, __m128i bot, __m128i wx, __m128i wy) {
        const __m128i left = lerp(_mm_unpacklo_epi8(top, zero), _mm_unpacklo_epi8(bot, zero), wy);
        const __m128i right = lerp(_mm_unpackhi_epi8(top, zero), _mm_unpackhi_epi8(bot, zero), wy);
        return lerp(left, right, wx);
    };
    // Each weight spread over its sample's four channels.
    const __m128i f16 = _mm_packs_epi32(fx, fy);
    const __m128i fxx = _mm_unpacklo_epi16(f16, f16), fyy = _mm_unpackhi_epi16(f16, f16);
    const __m128i c01 = pair(top01, bot01, _mm_unpacklo_epi32(fxx, fxx), _mm_unpacklo_epi32(fyy, fyy));
    const __m128i c23 = pair(top23, bot23, _mm_unpackhi_epi32(fxx, fxx), _mm_unpackhi_epi32(fyy, fyy));
    return _mm_packus_epi16(c01, c23);
}

struct SpanSteps {
    __m128i s, t, ds4, dt4;
    SpanSteps(int32_t s0, int32_t t0, int32_t ds, int32_t dt)
        : s(_mm_setr_epi32(s0, stepBy(s0, ds, 1), stepBy(s0, ds, 2), stepBy(s0, ds, 3))),
          t(_mm_setr_epi32(t0, stepBy(t0, dt, 1), stepBy(t0, dt, 2), stepBy(t0, dt, 3))),
          ds4(_mm_set1_epi32(stepBy(0, ds, 4))),
          dt4(_mm_set1_epi32(stepBy(0, dt, 4))) {}
    void next() {
        s = _mm_add_epi32(s, ds4);
        t = _mm_add_epi32(t, dt4);
    }
    __m128i fracS() const { return _mm_and_si128(_mm_srli_epi32(s, 8), _mm_set1_epi32(255)); }
    __m128i fracT() const { return _mm_and_si128(_mm_srli_epi32(t, 8), _mm_set1_epi32(255)); }
};

inline __m128i loadPair(const uint32_t* a, const uint32_t* b) {
    return _mm_unpacklo_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(a)),
                              _mm_loadl_epi64(reinterpret_cast<const __m128i*>(b)));
}

// Samples of the interior run, four per step. A texel's offset is one multiply-add of (x, y) by
// (1, width). A last step short of four repeats its last sample, so it reads no texel outside the run.
void bilinearInterior(const uint32_t* tex, int w, int32_t s, int32_t t, int32_t ds, int32_t dt, int count,
                      uint32_t* out) {
    const __m128i pitch = _mm_set1_epi32(int(uint32_t(w) << 16 | 1u));
    const __m128i yMask = _mm_set1_epi32(int(0xFFFF0000u));
    auto four = [&](const SpanSteps& st) {
        const __m128i offset =
            _mm_madd_epi16(_mm_or_si128(_mm_srli_epi32(st.s, 16), _mm_and_si128(st.t, yMask)), pitch);
        const uint32_t* p0 = tex + _mm_cvtsi128_si32(offset);
        const uint32_t* p1 = tex + _mm_cvtsi128_si32(_mm_shuffle_epi32(offset, 0x55));
        const uint32_t* p2 = tex + _mm_cvtsi128_si32(_mm_shuffle_epi32(offset, 0xAA));
        const uint32_t* p3 = tex + _mm_cvtsi128_si32(_mm_shuffle_epi32(offset, 0xFF));
        return bilerp4(loadPair(p0, p1), loadPair(p0 + w, p1 + w), loadPair(p2, p3), loadPair(p2 + w, p3 + w),
                       st.fracS(), st.fracT());
    };
    if (count > 0 && cpuHasAvx2() && bilinearInteriorAvx2(tex, w, s, t, ds, dt, count, out) == count) return;
    int i = 0;
    SpanSteps st(s, t, ds, dt);
    for (; i + 4 <= count; i += 4, st.next()) _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), four(st));
    if (i == count) return;
    const int n = count - i;
    const int32_t si = stepBy(s, ds, uint32_t(i)), ti = stepBy(t, dt, uint32_t(i));
    const uint32_t k1 = uint32_t(std::min(1, n - 1)), k2 = uint32_t(std::min(2, n - 1)), k3 = uint32_t(n - 1);
    st.s = _mm_setr_epi32(si, stepBy(si, ds, k1), stepBy(si, ds, k2), stepBy(si, ds, k3));
    st.t = _mm_setr_epi32(ti, stepBy(ti, dt, k1), stepBy(ti, dt, k2), stepBy(ti, dt, k3));
    alignas(16) uint32_t last[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(last), four(st));
    for (int j = 0; j < n; ++j) out[i + j] = last[j];
}

// Samples with every texel coordinate clamped to the texture, four per step; the last step may stop
// short of four.
void bilinearClamped(const uint32_t* tex, int w, int h, int32_t s, int32_t t, int32_t ds, int32_t dt,
                     int count, uint32_t* out) {
    SpanSteps st(s, t, ds, dt);
    const __m128i limit = _mm_setr_epi16(short(w - 1), short(w - 1), short(w - 1), short(w - 1), short(h - 1),
                                         short(h - 1), short(h - 1), short(h - 1));
    const __m128i pitch = _mm_set1_epi32(int(uint32_t(w) << 16 | 1u));
    const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi16(1);
    for (int i = 0; i < count; i += 4, st.next()) {
        // Integer parts as 16 bits (saturated: far outside still clamps to the same edge), x then y.
        const __m128i xy = _mm_packs_epi32(_mm_srai_epi32(st.s, 16), _mm_srai_epi32(st.t, 16));
        const __m128i c0 = _mm_max_epi16(_mm_min_epi16(xy, limit), zero);
        const __m128i c1 = _mm_max_epi16(_mm_min_epi16(_mm_adds_epi16(xy, one), limit), zero);
        const __m128i y0 = _mm_unpackhi_epi64(c0, c0), y1 = _mm_unpackhi_epi64(c1, c1);
        alignas(16) int32_t o[4][4];  // texel offsets: (x0, y0), (x1, y0), (x0, y1), (x1, y1)
        _mm_store_si128(reinterpret_cast<__m128i*>(o[0]), _mm_madd_epi16(_mm_unpacklo_epi16(c0, y0), pitch));
        _mm_store_si128(reinterpret_cast<__m128i*>(o[1]), _mm_madd_epi16(_mm_unpacklo_epi16(c1, y0), pitch));
        _mm_store_si128(reinterpret_cast<__m128i*>(o[2]), _mm_madd_epi16(_mm_unpacklo_epi16(c0, y1), pitch));
        _mm_store_si128(reinterpret_cast<__m128i*>(o[3]), _mm_madd_epi16(_mm_unpacklo_epi16(c1, y1), pitch));
        auto texels = [&](int a, int b, int k) {  // (k0 a, k1 a, k0 b, k1 b) for samples k, k + 1
            return _mm_setr_epi32(int(tex[o[a][k]]), int(tex[o[a][k + 1]]), int(tex[o[b][k]]),
                                  int(tex[o[b][k + 1]]));
        };
        const __m128i c = bilerp4(texels(0, 1, 0), texels(2, 3, 0), texels(0, 1, 2), texels(2, 3, 2),
                                  st.fracS(), st.fracT());
        if (i + 4 <= count) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), c);
        } else {
            alignas(16) uint32_t last[4];
            _mm_store_si128(reinterpret_cast<__m128i*>(last), c);
            for (int k = 0; i + k < count; ++k) out[i + k] = last[k];
        }
    }
}
#endif

// Samples one texel apart with the same weights: a row of texels and the row below, lerped together.
void bilinearRow(const uint32_t* row0, const uint32_t* row1, uint32_t fx, uint32_t fy, int count,
                 uint32_t* out) {
    int i = 0;
#ifdef SPINDREL_SSE2
    if (cpuHasAvx2() && bilinearRowAvx2(row0, row1, fx, fy, count, out) == count) return;
    const __m128i zero = _mm_setzero_si128();
    const __m128i wx = _mm_set1_epi16(short(fx)), wy = _mm_set1_epi16(short(fy));
    const auto lerp = lerp16;
    auto load = [](const uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); };
    for (; i + 4 <= count; i += 4) {
        const __m128i t0 = load(row0 + i), b0 = load(row1 + i), t1 = load(row0 + i + 1),
                      b1 = load(row1 + i + 1);
        const __m128i lo = lerp(lerp(_mm_unpacklo_epi8(t0, zero), _mm_unpacklo_epi8(b0, zero), wy),
                                lerp(_mm_unpacklo_epi8(t1, zero), _mm_unpacklo_epi8(b1, zero), wy), wx);
        const __m128i hi = lerp(lerp(_mm_unpackhi_epi8(t0, zero), _mm_unpackhi_epi8(b0, zero), wy),
                                lerp(_mm_unpackhi_epi8(t1, zero), _mm_unpackhi_epi8(b1, zero), wy), wx);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < count; ++i)
        out[i] = lerpPixel(lerpPixel(row0[i], row1[i], fy), lerpPixel(row0[i + 1], row1[i + 1], fy), fx);
}

// Bilinear samples of a whole span.
void sampleBilinear(const DrawState& st, int32_t s, int32_t t, int32_t ds, int32_t dt, int count,
                    uint32_t* out) {
    const uint32_t* tex = st.texture;
    const int w = st.texWidth, h = st.texHeight;
    int i = 0;
#ifdef SPINDREL_SSE2
    // The 16-bit coordinate lanes hold any texture the device makes; larger ones take the scalar path.
    if (w <= 32767 && h <= 32767) {
        int lo, hi;
        interiorRun(s, t, ds, dt, w, h, count, &lo, &hi);
        // The clamped head runs up to a multiple of four so the interior starts on a whole step.
        const int head = std::min(count, (lo + 3) & ~3);
        const int tail = std::max(hi, head);
        bilinearInterior(tex, w, stepBy(s, ds, uint32_t(head)), stepBy(t, dt, uint32_t(head)), ds, dt,
                         tail - head, out + head);
        if (st.clampU && st.clampV) {
            if (head > 0) bilinearClamped(tex, w, h, s, t, ds, dt, head, out);
            if (tail < count)
                bilinearClamped(tex, w, h, stepBy(s, ds, uint32_t(tail)), stepBy(t, dt, uint32_t(tail)), ds,
                                dt, count - tail, out + tail);
            return;
        }
        for (; i < head; ++i)
            out[i] = bilinear(tex, w, h, st.clampU, st.clampV, stepBy(s, ds, uint32_t(i)),
                              stepBy(t, dt, uint32_t(i)));
        i = tail;
    }
#endif
    for (; i < count; ++i)
        out[i] =
            bilinear(tex, w, h, st.clampU, st.clampV, stepBy(s, ds, uint32_t(i)), stepBy(t, dt, uint32_t(i)));
}

// Texel columns lerped down, then each pixel lerped across from its column to the next.
void lerpRows(const uint32_t* row0, const uint32_t* row1, uint32_t fy, int count, uint32_t* out) {
    int i = 0;
#ifdef SPINDREL_SSE2
    if (cpuHasAvx2() && lerpRowsAvx2(row0, row1, fy, count, out) == count) return;
    const __m128i zero = _mm_setzero_si128(), wy = _mm_set1_epi16(short(fy));
    for (; i + 4 <= count; i += 4) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row0 + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row1 + i));
        const __m128i lo = lerp16(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero), wy);
        const __m128i hi = lerp16(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero), wy);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < count; ++i) out[i] = lerpPixel(row0[i], row1[i], fy);
}

void lerpAcross(const uint32_t* texels, const uint32_t* steps, int count, uint32_t* out) {
    int i = 0;
#ifdef SPINDREL_SSE2
    if (cpuHasAvx2() && lerpAcrossAvx2(texels, steps, count, out) == count) return;
#endif
    for (; i < count; ++i) {
        const uint32_t* p = texels + (steps[i] >> 8);
        out[i] = lerpPixel(p[0], p[1], steps[i] & 255);
    }
}

}  // namespace

bool prepareColumns(const DrawState& st, int32_t s, int32_t ds, int count, SpanScratch& scratch) {
    scratch.columnCount = 0;
    // 1:1 rows have their own paths; short rows and mirrored ones are left to the general one.
    if (!st.texture || !st.linear || ds == 65536 || ds <= 0 || count < 8 || count > SpanScratch::kMax)
        return false;
    // The steps must not wrap around, so that column numbers grow along the row as the texel
    // coordinates do.
    const int64_t last = int64_t(s) + int64_t(ds) * (count - 1);
    if (last > INT32_MAX) return false;
    const int c0 = s >> 16, columns = int(last >> 16) - c0 + 2;
    if (columns > SpanScratch::kMax) return false;
    for (int i = 0; i < count; ++i) {
        const uint32_t si = uint32_t(s) + uint32_t(ds) * uint32_t(i);
        scratch.columnSteps[i] = (uint32_t(int32_t(si) >> 16) - uint32_t(c0)) << 8 | ((si >> 8) & 255);
    }
    scratch.columnFirst = c0;
    scratch.columnCount = columns;
    return true;
}

const uint32_t* sampleColumns(const DrawState& st, int32_t s, int32_t t, int32_t ds, int count,
                              SpanScratch& scratch) {
    if (scratch.columnCount == 0) return sampleSpan(st, s, t, ds, 0, count, scratch.texels);
    const int w = st.texWidth, h = st.texHeight;
    // Rows and columns past the border are clamped or wrapped as every other bilinear sample is.
    const int iy = t >> 16;
    const uint32_t* row0 = st.texture + size_t(wrapOrClamp(iy, h, st.clampV)) * w;
    const uint32_t* row1 = st.texture + size_t(wrapOrClamp(iy + 1, h, st.clampV)) * w;
    const uint32_t fy = (uint32_t(t) >> 8) & 255;
    const int c0 = scratch.columnFirst, c1 = c0 + scratch.columnCount;  // columns [c0, c1)
    uint32_t* texels = scratch.columnTexels;                            // column c at c - c0
    auto edge = [&](int c) {
        const int x = wrapOrClamp(c, w, st.clampU);
        texels[c - c0] = lerpPixel(row0[x], row1[x], fy);
    };
    for (int c = c0; c < std::min(c1, 0); ++c) edge(c);
    const int from = std::max(c0, 0), to = std::min(c1, w);
    if (to > from) lerpRows(row0 + from, row1 + from, fy, to - from, texels + (from - c0));
    for (int c = std::max(c0, w); c < c1; ++c) edge(c);
    lerpAcross(texels, scratch.columnSteps, count, scratch.texels);
    return scratch.texels;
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
    // Whole texels apart but between texel centres (a sprite drawn 1:1 at a fractional position): every
    // sample has the same weights, so no per-pixel addressing.
    if (st.linear && ds == 65536 && dt == 0) {
        const int ix = s >> 16, iy = t >> 16;
        if (ix >= 0 && iy >= 0 && iy + 1 < h && ix + count < w) {
            const uint32_t* row0 = tex + size_t(iy) * w + ix;
            bilinearRow(row0, row0 + w, (uint32_t(s) >> 8) & 255, (uint32_t(t) >> 8) & 255, count, out);
            return out;
        }
    }
    if (!st.linear) {
        for (int i = 0; i < count; ++i, s += ds, t += dt) {
            int ix = wrapOrClamp((s + 0x8000) >> 16, w, st.clampU);
            int iy = wrapOrClamp((t + 0x8000) >> 16, h, st.clampV);
            out[i] = tex[iy * w + ix];
        }
        return out;
    }
    sampleBilinear(st, s, t, ds, dt, count, out);
    return out;
}

}  // namespace plat
