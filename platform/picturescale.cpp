/*
 * Scales a picture bilinearly in two passes driven by tables. prepare works out, for each output
 * column and row, the source pixel it starts from and the share of the next one; scale then walks
 * the output rows, blends two source rows into between_ and stretches that row sideways into the
 * destination. Weights are in 256ths. The SSE2 loops and the scalar loops that finish a row round
 * alike, so a pixel comes out the same from either.
 */
#include "platform/picturescale.h"

#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace plat {

namespace {

// Where output pixel i of n samples a line of `size` source pixels: the pixel to its left (or above) and
// the weight of the next one in 256ths, clamped at both edges as a GPU clamps a texture.
void sampleAt(int i, int n, int size, int32_t* first, uint16_t* weight) {
    // Stretching 2 pixels to 4 gives u = -0.25, 0.25, 0.75 and 1.25: the first clamps to pixel 0,
    // the next two take 64 and 192 parts of pixel 1, the last clamps to pixel 1.
    const double u = (i + 0.5) * size / n - 0.5;
    if (u <= 0) {
        *first = 0, *weight = 0;
        return;
    }
    int x = int(std::floor(u));
    int w = int(std::lround((u - x) * 256));
    // A fraction of 511/512 or more rounds to 256, which is the next pixel alone, so it is carried
    // and the weight stays within 0..255.
    if (w >= 256) ++x, w = 0;
    // Weight 0 on the last row makes scale copy it instead of blending, so the row past the
    // picture is not read.
    if (x >= size - 1) x = size - 1, w = 0;
    *first = x, *weight = uint16_t(w);
}

// Blends two rows by w/256 of the second.
void blendRows(const uint32_t* a, const uint32_t* b, int n, uint32_t w, uint32_t* out) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(128);
    const __m128i wb = _mm_set1_epi16(int16_t(w)), wa = _mm_set1_epi16(int16_t(256 - w));
    for (; i + 4 <= n; i += 4) {
        const __m128i pa = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
        const __m128i pb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
        // a * (256 - w) + b * w stays below 65536, so unsigned 16-bit lanes hold it.
        __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(pa, zero), wa),
                                   _mm_mullo_epi16(_mm_unpacklo_epi8(pb, zero), wb));
        __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(pa, zero), wa),
                                   _mm_mullo_epi16(_mm_unpackhi_epi8(pb, zero), wb));
        // The added half rounds to nearest, and 255 * 256 + 128 = 65408 still fits the lane.
        lo = _mm_srli_epi16(_mm_add_epi16(lo, half), 8);
        hi = _mm_srli_epi16(_mm_add_epi16(hi, half), 8);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(lo, hi));
    }
#endif
    // Takes the last n % 4 pixels, or the whole row without SSE2.
    for (; i < n; ++i) {
        uint32_t p = 0;
        for (int s = 0; s < 32; s += 8) {
            const uint32_t ca = (a[i] >> s) & 255, cb = (b[i] >> s) & 255;
            p |= ((ca * (256 - w) + cb * w + 128) >> 8) << s;
        }
        out[i] = p;
    }
}

// Output pixel j blends row[x[j]] and row[x[j] + 1] by the eight weights at w[8 j].
void stretchRow(const uint32_t* row, const int32_t* x, const uint16_t* w, int n, uint32_t* out) {
    int j = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(128);
    for (; j + 2 <= n; j += 2) {
        // Loads both neighbours at once, so row[x[j] + 1] is read even when its weight is 0.
        const __m128i pairA = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + x[j]));
        const __m128i pairB = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + x[j + 1]));
        __m128i a = _mm_mullo_epi16(_mm_unpacklo_epi8(pairA, zero),
                                    _mm_loadu_si128(reinterpret_cast<const __m128i*>(w + 8 * j)));
        __m128i b = _mm_mullo_epi16(_mm_unpacklo_epi8(pairB, zero),
                                    _mm_loadu_si128(reinterpret_cast<const __m128i*>(w + 8 * j + 8)));
        a = _mm_add_epi16(a, _mm_srli_si128(a, 8));  // the left pixel's share plus the right one's
        b = _mm_add_epi16(b, _mm_srli_si128(b, 8));
        __m128i both = _mm_unpacklo_epi64(a, b);
        both = _mm_srli_epi16(_mm_add_epi16(both, half), 8);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + j), _mm_packus_epi16(both, zero));
    }
#endif
    for (; j < n; ++j) {
        // The four right-hand weights are equal, so the first of them serves all channels.
        const uint32_t l = row[x[j]], r = row[x[j] + 1], wr = w[8 * j + 4];
        uint32_t p = 0;
        for (int s = 0; s < 32; s += 8)
            p |= ((((l >> s) & 255) * (256 - wr) + ((r >> s) & 255) * wr + 128) >> 8) << s;
        out[j] = p;
    }
}

}  // namespace

void PictureScaler::prepare(int srcW, int srcH, int dstW, int dstH) {
    // scale refuses sizes below 1 before coming here, so the initial zeros cannot match and the
    // first call fills the tables.
    if (srcW == srcW_ && srcH == srcH_ && dstW == dstW_ && dstH == dstH_) return;
    srcW_ = srcW, srcH_ = srcH, dstW_ = dstW, dstH_ = dstH;
    colX_.resize(size_t(dstW));
    colW_.resize(size_t(dstW) * 8);
    for (int j = 0; j < dstW; ++j) {
        uint16_t w;
        sampleAt(j, dstW, srcW, &colX_[size_t(j)], &w);
        // Repeated per channel so that stretchRow can multiply two whole pixels in one
        // instruction: w = 64 is stored as 192 four times, then 64 four times.
        for (int k = 0; k < 4; ++k) {
            colW_[size_t(j) * 8 + k] = uint16_t(256 - w);
            colW_[size_t(j) * 8 + 4 + k] = w;
        }
    }
    rowY_.resize(size_t(dstH));
    rowW_.resize(size_t(dstH));
    for (int i = 0; i < dstH; ++i) sampleAt(i, dstH, srcH, &rowY_[size_t(i)], &rowW_[size_t(i)]);
    between_.assign(size_t(srcW) + 1, 0);
}

void PictureScaler::scale(const uint32_t* src, int srcW, int srcH, uint32_t* dst, int dstPitch, int dstW,
                          int dstH) {
    if (srcW <= 0 || srcH <= 0 || dstW <= 0 || dstH <= 0) return;
    if (srcW == dstW && srcH == dstH) {
        for (int y = 0; y < srcH; ++y)
            memcpy(dst + size_t(y) * dstPitch, src + size_t(y) * srcW, size_t(srcW) * 4);
        return;
    }
    prepare(srcW, srcH, dstW, dstH);
    uint32_t* between = between_.data();
    // No table entry is -1, so the first row is always made. From 2 rows to 8, output rows 0 and 1
    // both clamp to source row 0 and share one copy.
    int blended = -1, blendedWeight = -1;
    for (int i = 0; i < dstH; ++i) {
        const int y = rowY_[size_t(i)], w = rowW_[size_t(i)];
        // Rows sampling the same place share the blend.
        if (y != blended || w != blendedWeight) {
            const uint32_t* upper = src + size_t(y) * srcW;
            if (w == 0)
                memcpy(between, upper, size_t(srcW) * 4);
            else
                blendRows(upper, upper + srcW, srcW, uint32_t(w), between);
            // The last column still reads a right neighbour; this repeat gives it one inside the
            // buffer.
            between[srcW] = between[srcW - 1];
            blended = y, blendedWeight = w;
        }
        stretchRow(between, colX_.data(), colW_.data(), dstW, dst + size_t(i) * dstPitch);
    }
}

}  // namespace plat
