// The hottest span loops eight pixels at a time with AVX2, for processors that have it (checked at run
// time; the rest of the build stays at the SSE2 baseline). Each computes exactly what its SSE2 and
// scalar counterparts compute, so the picture does not depend on the processor.
#include "platform/raster.h"

#if defined(__x86_64__) && defined(__GNUC__) && !defined(SPINDREL_NO_SIMD) && !defined(SPINDREL_NO_AVX2)
#include <immintrin.h>

namespace plat {

namespace {

// Blends from a to b by f/256 in each 16-bit channel, rounding down: a = 200, b = 100, f = 64
// gives (51200 - 6400) >> 8 = 175. With b below a the product wraps, but so does the sum, and the
// true total lies between 0 and 255 * 256 = 65280, so the low 16 bits are exact. That needs
// channels of at most 255 and the logical shift; an arithmetic one would turn large totals
// negative. With f at most 255, b is never quite reached: 0 towards 255 stops at 254.
__attribute__((target("avx2"))) inline __m256i lerp16(__m256i a, __m256i b, __m256i f) {
    return _mm256_srli_epi16(
        _mm256_add_epi16(_mm256_slli_epi16(a, 8), _mm256_mullo_epi16(_mm256_sub_epi16(b, a), f)), 8);
}

// Four samples from their texel offsets and weights; the result holds samples (0, 1 | 2, 3) as 16-bit
// channels.
__attribute__((target("avx2"))) inline __m256i four(const uint32_t* tex, int w, const int32_t* offset,
                                                    __m128i fx, __m128i fy) {
    const __m256i zero = _mm256_setzero_si256();
    // Each 64-bit element is a sample's left and right texel; 128-bit lanes hold samples (0, 1) and (2, 3).
    // Plain loads: gathers are slower than this on some processors.
    const uint32_t *p0 = tex + offset[0], *p1 = tex + offset[1], *p2 = tex + offset[2], *p3 = tex + offset[3];
    // Each load takes 8 bytes, a texel and its right neighbour, so the texel after each offset
    // must be readable too.
    auto pairs = [](const uint32_t* a, const uint32_t* b) {
        return _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(a)),
                                  _mm_loadl_epi64(reinterpret_cast<const __m128i*>(b)));
    };
    const __m256i top = _mm256_setr_m128i(pairs(p0, p1), pairs(p2, p3));
    // The same columns one row down, w texels on. Nothing is clamped or wrapped here, so every
    // offset must leave room for a row below it as well as a column to its right.
    const __m256i bot = _mm256_setr_m128i(pairs(p0 + w, p1 + w), pairs(p2 + w, p3 + w));
    // Weights spread over a sample's 16-bit lanes: all eight for even or odd samples, or four each.
    const __m256i even = _mm256_setr_epi8(0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0,
                                          1, 0, 1, 0, 1, 0, 1, 0, 1);
    // The byte shuffle works inside each 128-bit lane, so these indices pick bytes 8 and 9 of the
    // same lane, the weight of sample 1 in the low lane and of sample 3 in the high one.
    const __m256i odd = _mm256_setr_epi8(8, 9, 8, 9, 8, 9, 8, 9, 8, 9, 8, 9, 8, 9, 8, 9, 8, 9, 8, 9, 8, 9, 8,
                                         9, 8, 9, 8, 9, 8, 9, 8, 9);
    const __m256i both = _mm256_setr_epi8(0, 1, 0, 1, 0, 1, 0, 1, 8, 9, 8, 9, 8, 9, 8, 9, 0, 1, 0, 1, 0, 1, 0,
                                          1, 8, 9, 8, 9, 8, 9, 8, 9);
    // Widening to 64 bits puts weights 0 and 1 in the low lane and 2 and 3 in the high one, beside
    // the texels they belong to. Each weight then starts at byte 0 or 8 of its lane, where the
    // three shuffles look for it.
    const __m256i fx64 = _mm256_cvtepu32_epi64(fx), fy64 = _mm256_cvtepu32_epi64(fy);
    // Down the columns: lanes hold (left, right) of samples 0 and 2 in `lo`, 1 and 3 in `hi`.
    const __m256i lo = lerp16(_mm256_unpacklo_epi8(top, zero), _mm256_unpacklo_epi8(bot, zero),
                              _mm256_shuffle_epi8(fy64, even));
    const __m256i hi = lerp16(_mm256_unpackhi_epi8(top, zero), _mm256_unpackhi_epi8(bot, zero),
                              _mm256_shuffle_epi8(fy64, odd));
    // Across: left columns (0, 1 | 2, 3) towards the right ones.
    return lerp16(_mm256_unpacklo_epi64(lo, hi), _mm256_unpackhi_epi64(lo, hi),
                  _mm256_shuffle_epi8(fx64, both));
}

// s * a + d * (255 - a), divided by 255 and rounded, per 16-bit channel.
__attribute__((target("avx2"))) inline __m256i blendMix(__m256i s, __m256i d, __m256i a) {
    // The sum is at most 255 * 255 = 65025, since the two weights add up to 255, so it fits an
    // unsigned 16-bit lane.
    const __m256i sum = _mm256_add_epi16(_mm256_mullo_epi16(s, a),
                                         _mm256_mullo_epi16(d, _mm256_sub_epi16(_mm256_set1_epi16(255), a)));
    // Adding 128 and then folding in the high byte divides by 255 with rounding and no division.
    // For s = 200, d = 100, a = 128 the sum is 38300, t is 38428, and (38428 + 150) >> 8 = 150.
    // The largest total, 65153 + 254, still fits 16 bits.
    const __m256i t = _mm256_add_epi16(sum, _mm256_set1_epi16(128));
    return _mm256_srli_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), 8);
}

// The first n of eight lanes, for the short group at a span's end: masked loads read nothing past
// the span and masked stores leave the pixels after it alone.
__attribute__((target("avx2"))) inline __m256i firstLanes(int n) {
    // A lane is all ones where n exceeds its index: n = 3 sets lanes 0, 1 and 2. The masked load
    // and store look at each lane's top bit.
    return _mm256_cmpgt_epi32(_mm256_set1_epi32(n), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
}

// Here n is what is left of the span and may well exceed 8. In a short group the lanes past n come
// back as zero, which blendNormalAvx2 relies on in its opaque shortcut.
__attribute__((target("avx2"))) inline __m256i load8(const uint32_t* p, int n) {
    if (n >= 8) return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    return _mm256_maskload_epi32(reinterpret_cast<const int*>(p), firstLanes(n));
}

// Lanes past n may hold anything, as they are not written; callers need not clear them.
__attribute__((target("avx2"))) inline void store8(uint32_t* p, __m256i v, int n) {
    if (n >= 8) return _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
    _mm256_maskstore_epi32(reinterpret_cast<int*>(p), firstLanes(n), v);
}

}  // namespace

// Runs among the static constructors, possibly before the compiler's own processor probe.
const bool kCpuHasAvx2 = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
}();

// s and t are 16.16 texel coordinates: the whole part picks the texel and the next 8 bits are the
// weight. Each sample's two by two texels must lie inside the texture, as no edge is handled here.
// The short tail is drawn as well, so the whole count is reported as done.
__attribute__((target("avx2"))) int bilinearInteriorAvx2(const uint32_t* tex, int w, int32_t s, int32_t t,
                                                         int32_t ds, int32_t dt, int count, uint32_t* out) {
    // Unsigned arithmetic, so that a large step wraps as the vector additions do instead of being
    // signed overflow, which is undefined.
    auto step = [](int32_t v, int32_t d, uint32_t k) { return int32_t(uint32_t(v) + uint32_t(d) * k); };
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    __m256i sv = _mm256_add_epi32(_mm256_set1_epi32(s), _mm256_mullo_epi32(lanes, _mm256_set1_epi32(ds)));
    __m256i tv = _mm256_add_epi32(_mm256_set1_epi32(t), _mm256_mullo_epi32(lanes, _mm256_set1_epi32(dt)));
    const __m256i ds8 = _mm256_set1_epi32(step(0, ds, 8)), dt8 = _mm256_set1_epi32(step(0, dt, 8));
    // One multiply-add per pixel gives x * 1 + y * w, with 1 in the low half and w in the high
    // half. The halves are multiplied as signed 16-bit numbers, so x, y and w must each stay below
    // 32768.
    const __m256i pitch = _mm256_set1_epi32(int(uint32_t(w) << 16 | 1u));
    const __m256i yMask = _mm256_set1_epi32(int(0xFFFF0000u));
    const __m256i frac = _mm256_set1_epi32(255);
    int i = 0;
    for (; i < count; i += 8) {
        const int n = count - i;
        if (n < 8) {
            // The short last group repeats its last sample rather than read past the run.
            const __m256i k = _mm256_min_epi32(lanes, _mm256_set1_epi32(n - 1));
            // Positions are rebuilt from the untouched start s rather than from sv, because the
            // last lanes must stop advancing. With n = 3, k is 0, 1, 2, 2, 2, 2, 2, 2, so all
            // eight lanes name texels the run really uses, and store8 drops the five repeats.
            sv = _mm256_add_epi32(_mm256_set1_epi32(step(s, ds, uint32_t(i))),
                                  _mm256_mullo_epi32(k, _mm256_set1_epi32(ds)));
            tv = _mm256_add_epi32(_mm256_set1_epi32(step(t, dt, uint32_t(i))),
                                  _mm256_mullo_epi32(k, _mm256_set1_epi32(dt)));
        }
        // y stays in the high half, where the mask leaves it, and x is moved to the low half. With
        // w = 256, s = 0x00038000 (3.5) and t = 0x00024000 (2.25) the offset is 3 + 2 * 256 = 515,
        // and the weights below come to 128 and 64.
        const __m256i offset =
            _mm256_madd_epi16(_mm256_or_si256(_mm256_srli_epi32(sv, 16), _mm256_and_si256(tv, yMask)), pitch);
        const __m256i fx = _mm256_and_si256(_mm256_srli_epi32(sv, 8), frac);
        const __m256i fy = _mm256_and_si256(_mm256_srli_epi32(tv, 8), frac);
        // Offsets through memory: eight loads are cheaper than eight lane extracts.
        alignas(32) int32_t offsets[8];
        // The aligned store needs the array's 32-byte alignment.
        _mm256_store_si256(reinterpret_cast<__m256i*>(offsets), offset);
        const __m256i a = four(tex, w, offsets, _mm256_castsi256_si128(fx), _mm256_castsi256_si128(fy));
        const __m256i b =
            four(tex, w, offsets + 4, _mm256_extracti128_si256(fx, 1), _mm256_extracti128_si256(fy, 1));
        // (0 1 4 5 | 2 3 6 7) back into order.
        const __m256i c = _mm256_permute4x64_epi64(_mm256_packus_epi16(a, b), 0xD8);
        store8(out + i, c, n);
        sv = _mm256_add_epi32(sv, ds8);
        tv = _mm256_add_epi32(tv, dt8);
    }
    // Not i, which has stepped past count when the last group was short.
    return count;
}

// For a span that moves exactly one texel per pixel, so one pair of weights serves all of it. Each
// pixel's right neighbour comes from loading the same rows again one texel further on, which means
// count + 1 texels are read from each row.
__attribute__((target("avx2"))) int bilinearRowAvx2(const uint32_t* row0, const uint32_t* row1, uint32_t fx,
                                                    uint32_t fy, int count, uint32_t* out) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i wx = _mm256_set1_epi16(short(fx)), wy = _mm256_set1_epi16(short(fy));
    for (int i = 0; i < count; i += 8) {
        const int n = count - i;
        const __m256i t0 = load8(row0 + i, n), b0 = load8(row1 + i, n);
        const __m256i t1 = load8(row0 + i + 1, n), b1 = load8(row1 + i + 1, n);
        // Down first, then across, as in `four`. lerp16 rounds down at each stage, so swapping the
        // two could change the last bit of a channel.
        const __m256i lo =
            lerp16(lerp16(_mm256_unpacklo_epi8(t0, zero), _mm256_unpacklo_epi8(b0, zero), wy),
                   lerp16(_mm256_unpacklo_epi8(t1, zero), _mm256_unpacklo_epi8(b1, zero), wy), wx);
        const __m256i hi =
            lerp16(lerp16(_mm256_unpackhi_epi8(t0, zero), _mm256_unpackhi_epi8(b0, zero), wy),
                   lerp16(_mm256_unpackhi_epi8(t1, zero), _mm256_unpackhi_epi8(b1, zero), wy), wx);
        // Unpacking and packing both work within 128-bit lanes and undo each other, so the pixels
        // are already in order and no permute is needed.
        store8(out + i, _mm256_packus_epi16(lo, hi), n);
    }
    return count;
}

// Only the vertical half of the bilinear filter: one weight for the whole span, and exactly count
// texels read from each row.
__attribute__((target("avx2"))) int lerpRowsAvx2(const uint32_t* row0, const uint32_t* row1, uint32_t fy,
                                                 int count, uint32_t* out) {
    const __m256i zero = _mm256_setzero_si256(), wy = _mm256_set1_epi16(short(fy));
    for (int i = 0; i < count; i += 8) {
        const int n = count - i;
        const __m256i a = load8(row0 + i, n), b = load8(row1 + i, n);
        const __m256i lo = lerp16(_mm256_unpacklo_epi8(a, zero), _mm256_unpacklo_epi8(b, zero), wy);
        const __m256i hi = lerp16(_mm256_unpackhi_epi8(a, zero), _mm256_unpackhi_epi8(b, zero), wy);
        store8(out + i, _mm256_packus_epi16(lo, hi), n);
    }
    return count;
}

// The horizontal half of the filter. Each step packs a texel index above an 8-bit weight: 0x0540
// blends texels 5 and 6 with weight 64. The texel after each index is read even when the weight is
// 0, so it must exist.
__attribute__((target("avx2"))) int lerpAcrossAvx2(const uint32_t* texels, const uint32_t* steps, int count,
                                                   uint32_t* out) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i both = _mm256_setr_epi8(0, 1, 0, 1, 0, 1, 0, 1, 8, 9, 8, 9, 8, 9, 8, 9, 0, 1, 0, 1, 0, 1, 0,
                                          1, 8, 9, 8, 9, 8, 9, 8, 9);
    const __m256i frac = _mm256_set1_epi32(255);
    auto pairs = [](const uint32_t* a, const uint32_t* b) {
        return _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(a)),
                                  _mm_loadl_epi64(reinterpret_cast<const __m128i*>(b)));
    };
    int i = 0;
    for (; i < count; i += 8) {
        const int n = count - i;
        // A short last group repeats the span's last pixel rather than read steps past it.
        alignas(32) uint32_t st[8];
        if (n >= 8) {
            _mm256_store_si256(reinterpret_cast<__m256i*>(st),
                               _mm256_loadu_si256(reinterpret_cast<const __m256i*>(steps + i)));
        } else {
            // With n = 3 this copies steps i, i + 1 and i + 2, then i + 2 five more times. All
            // eight entries are used as indices below, so none may be left unset.
            for (int k = 0; k < 8; ++k) st[k] = steps[i + (k < n ? k : n - 1)];
        }
        const __m256i sv = _mm256_load_si256(reinterpret_cast<const __m256i*>(st));
        const __m256i fx = _mm256_and_si256(sv, frac);
        // Each 64-bit element a pixel's left and right texel; 128-bit lanes hold pixels (0, 1 | 2, 3) and
        // (4, 5 | 6, 7).
        const __m256i a = _mm256_setr_m128i(pairs(texels + (st[0] >> 8), texels + (st[1] >> 8)),
                                            pairs(texels + (st[2] >> 8), texels + (st[3] >> 8)));
        const __m256i b = _mm256_setr_m128i(pairs(texels + (st[4] >> 8), texels + (st[5] >> 8)),
                                            pairs(texels + (st[6] >> 8), texels + (st[7] >> 8)));
        // Within each lane, aLo holds the left and right texel of the even pixel and aHi those of
        // the odd one. The 64-bit unpacks further down regroup them into all left texels and all
        // right texels for a single lerp16.
        const __m256i aLo = _mm256_unpacklo_epi8(a, zero), aHi = _mm256_unpackhi_epi8(a, zero);
        const __m256i bLo = _mm256_unpacklo_epi8(b, zero), bHi = _mm256_unpackhi_epi8(b, zero);
        const __m256i fxa = _mm256_cvtepu32_epi64(_mm256_castsi256_si128(fx));
        const __m256i fxb = _mm256_cvtepu32_epi64(_mm256_extracti128_si256(fx, 1));
        const __m256i ra = lerp16(_mm256_unpacklo_epi64(aLo, aHi), _mm256_unpackhi_epi64(aLo, aHi),
                                  _mm256_shuffle_epi8(fxa, both));
        const __m256i rb = lerp16(_mm256_unpacklo_epi64(bLo, bHi), _mm256_unpackhi_epi64(bLo, bHi),
                                  _mm256_shuffle_epi8(fxb, both));
        // (0 1 4 5 | 2 3 6 7) back into order.
        store8(out + i, _mm256_permute4x64_epi64(_mm256_packus_epi16(ra, rb), 0xD8), n);
    }
    return count;
}

// Draws source over destination by the source's alpha, but only where that alpha is greater than
// ref. Pixels that fail keep their old value, alpha included; those that pass come out opaque.
__attribute__((target("avx2"))) int blendNormalAvx2(const uint32_t* src, uint32_t* dst, int count,
                                                    uint32_t ref) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i refv = _mm256_set1_epi32(int(ref));
    const __m256i opaque = _mm256_set1_epi32(int(0xFF000000u)), full = _mm256_set1_epi32(255);
    // Each pixel's alpha spread over its four 16-bit lanes, in the layout unpacklo/unpackhi_epi8 give.
    const __m256i alphaLo = _mm256_setr_epi8(3, -1, 3, -1, 3, -1, 3, -1, 7, -1, 7, -1, 7, -1, 7, -1, 3, -1, 3,
                                             -1, 3, -1, 3, -1, 7, -1, 7, -1, 7, -1, 7, -1);
    const __m256i alphaHi = _mm256_setr_epi8(11, -1, 11, -1, 11, -1, 11, -1, 15, -1, 15, -1, 15, -1, 15, -1,
                                             11, -1, 11, -1, 11, -1, 11, -1, 15, -1, 15, -1, 15, -1, 15, -1);
    int i = 0;
    for (; i < count; i += 8) {
        const int n = count - i;
        const __m256i s = load8(src + i, n);
        const __m256i a32 = _mm256_srli_epi32(s, 24);
        // The comparison is signed, which is fine for alphas as they are 0 to 255 after the shift.
        const __m256i pass = _mm256_cmpgt_epi32(a32, refv);
        // No pixel of the group passes, so the destination is neither read nor written.
        if (_mm256_testz_si256(pass, pass)) continue;
        // If all eight alphas are 255 and one passed the test, all of them did, so the mask is not
        // needed for a plain copy. A short group never gets here, because its unused lanes have
        // alpha 0; the blend below gives the same pixels, as weight 255 returns the source
        // exactly.
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(a32, full)) == -1) {
            store8(dst + i, s, n);
            continue;
        }
        const __m256i d = load8(dst + i, n);
        // An index of -1 writes a zero byte, so each alpha byte becomes a 16-bit weight from 0 to
        // 255.
        const __m256i aLo = _mm256_shuffle_epi8(s, alphaLo), aHi = _mm256_shuffle_epi8(s, alphaHi);
        const __m256i lo = blendMix(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero), aLo);
        const __m256i hi = blendMix(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero), aHi);
        // blendMix has mixed the alpha channel like the colours, so it is overwritten with 255
        // here.
        const __m256i r = _mm256_or_si256(_mm256_packus_epi16(lo, hi), opaque);
        store8(dst + i, _mm256_blendv_epi8(d, r, pass), n);
    }
    return count;
}

// Adds source colour to the destination, each channel stopping at 255: 200 + 100 gives 255. ref
// matters only when `test` is set.
__attribute__((target("avx2"))) int blendAddAvx2(const uint32_t* src, uint32_t* dst, int count, uint32_t ref,
                                                 bool test) {
    const __m256i refv = _mm256_set1_epi32(int(ref));
    const __m256i rgb = _mm256_set1_epi32(0x00FFFFFF);
    int i = 0;
    for (; i < count; i += 8) {
        const int n = count - i;
        __m256i s = load8(src + i, n);
        __m256i keep = rgb;
        // Failing pixels get an empty mask and so add zero, which leaves the destination as it was
        // without a separate blend.
        if (test) keep = _mm256_and_si256(keep, _mm256_cmpgt_epi32(_mm256_srli_epi32(s, 24), refv));
        // Clearing the source's alpha in every case keeps the destination's alpha unchanged
        // through the addition.
        s = _mm256_and_si256(s, keep);
        store8(dst + i, _mm256_adds_epu8(load8(dst + i, n), s), n);
    }
    return count;
}

// Multiplies all four channels, alpha too, by the matching channel of `colour` over 255, rounded
// as in blendMix: 200 by 128 gives 25600, then 25728, then (25728 + 100) >> 8 = 100. A channel of
// 255 leaves the source as it is.
__attribute__((target("avx2"))) int modulateConstAvx2(const uint32_t* src, uint32_t* out, int count,
                                                      uint32_t colour) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i c128 = _mm256_set1_epi16(128);
    // The colour fills every pixel, so its unpacked low half repeats the same four channels and
    // serves both lo and hi.
    const __m256i c = _mm256_unpacklo_epi8(_mm256_set1_epi32(int(colour)), zero);
    int i = 0;
    for (; i < count; i += 8) {
        const __m256i s = load8(src + i, count - i);
        __m256i lo = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(s, zero), c), c128);
        __m256i hi = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(s, zero), c), c128);
        lo = _mm256_srli_epi16(_mm256_add_epi16(lo, _mm256_srli_epi16(lo, 8)), 8);
        hi = _mm256_srli_epi16(_mm256_add_epi16(hi, _mm256_srli_epi16(hi, 8)), 8);
        store8(out + i, _mm256_packus_epi16(lo, hi), count - i);
    }
    return count;
}

// Copies the colours and sets alpha to 255 whatever the source holds; there is no test and no
// blending.
__attribute__((target("avx2"))) int copyOpaqueAvx2(const uint32_t* src, uint32_t* dst, int count) {
    const __m256i opaque = _mm256_set1_epi32(int(0xFF000000u));
    for (int i = 0; i < count; i += 8)
        store8(dst + i, _mm256_or_si256(load8(src + i, count - i), opaque), count - i);
    return count;
}

}  // namespace plat

#else

namespace plat {

const bool kCpuHasAvx2 = false;

int bilinearInteriorAvx2(const uint32_t*, int, int32_t, int32_t, int32_t, int32_t, int, uint32_t*) {
    return 0;
}

int bilinearRowAvx2(const uint32_t*, const uint32_t*, uint32_t, uint32_t, int, uint32_t*) {
    return 0;
}

int lerpRowsAvx2(const uint32_t*, const uint32_t*, uint32_t, int, uint32_t*) {
    return 0;
}

int lerpAcrossAvx2(const uint32_t*, const uint32_t*, int, uint32_t*) {
    return 0;
}

int blendNormalAvx2(const uint32_t*, uint32_t*, int, uint32_t) {
    return 0;
}

int blendAddAvx2(const uint32_t*, uint32_t*, int, uint32_t, bool) {
    return 0;
}

int modulateConstAvx2(const uint32_t*, uint32_t*, int, uint32_t) {
    return 0;
}

int copyOpaqueAvx2(const uint32_t*, uint32_t*, int) {
    return 0;
}

}  // namespace plat

#endif
