// Per-span work of the rasterizer after the texel fetch: the texture stage, specular add, alpha test and
// blend. The common cases run four pixels at a time (SSE2).
#include <cstring>

#include "platform/raster.h"

#if defined(__SSE2__) && !defined(SPINDREL_NO_SIMD)
#include <emmintrin.h>
#define SPINDREL_SSE2 1
#endif

namespace plat {

namespace {

// a * b / 255, rounded.
inline uint32_t mul255(uint32_t a, uint32_t b) {
    // Adding t >> 8 before the last shift turns a division by 256 into a rounded one by 255, exact
    // for byte inputs. 128 * 128 gives t = 16512, then (16512 + 64) >> 8 = 64, and 16384 / 255 is
    // 64.25. No step exceeds 65407, so the SSE2 loops can do the same sum in unsigned 16-bit
    // lanes.
    uint32_t t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

// s * a + d * (1 - a), rounded.
inline uint32_t blendChannel(uint32_t s, uint32_t d, uint32_t a) {
    // The two products share one rounding, and as the weights add up to 255 their sum stays within
    // 255 * 255, the range the division trick needs. With s = 200, d = 100, a = 64: 12800 + 19100
    // + 128 = 32028, which comes out as 125.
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
        // Clamped before it is shifted into place, so a channel that overflows cannot carry into
        // the one above it.
        r |= (c > 255 ? 255 : c) << sh;
    }
    return r;
}

inline bool readsTexture(uint32_t op) {
    return op == TOP_SELECTARG1 || op == TOP_MODULATE;
}

}  // namespace

// Looks at the operations as set, not as actingOps reduces them, so it can be true for a draw
// whose texture alpha ends up unused.
bool stateReadsTexture(const DrawState& st) {
    return readsTexture(st.colorOp) || readsTexture(st.alphaOp);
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
            // Any operation other than the two texture ones yields the diffuse colour;
            // readsTexture relies on the same split.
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
    // Colour and alpha are chosen independently, so the alpha byte that came along in rgb is
    // dropped here.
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
            // Kinds not listed count as zero, which removes that side of the blend altogether.
            return 0;
    }
}

inline uint32_t blendPixel(const DrawState& st, uint32_t src, uint32_t dst) {
    uint32_t a = src >> 24;
    uint32_t fs = blendFactor(st.srcBlend, a), fd = blendFactor(st.destBlend, a);
    uint32_t r = 0xFF000000u;
    for (int sh = 0; sh < 24; sh += 8) {
        // Both factors can be 255, so the sum may pass a byte: 200 and 100 added at full weight
        // give 300, clamped to 255 below. Rounding happens once, after the sum.
        uint32_t c = (((src >> sh) & 255) * fs + ((dst >> sh) & 255) * fd + 127) / 255;
        r |= (c > 255 ? 255 : c) << sh;
    }
    return r;
}

#ifdef SPINDREL_SSE2
// Four pixels from a span, or the n < 4 left at its end (the rest of the register zero).
inline __m128i load4(const uint32_t* p, int n) {
    if (n >= 4) return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    alignas(16) uint32_t part[4] = {};
    // Copies just the n pixels that exist, so nothing past the end of the span is read.
    memcpy(part, p, size_t(n) * 4);
    return _mm_load_si128(reinterpret_cast<const __m128i*>(part));
}

// Writes back no more than n pixels, leaving whatever follows the span in the frame untouched.
inline void store4(uint32_t* p, __m128i v, int n) {
    if (n >= 4) return _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
    alignas(16) uint32_t part[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(part), v);
    memcpy(p, part, size_t(n) * 4);
}
#endif

// Final colour into the frame for the two blend modes the game uses, four pixels at a time.
void blendNormal(const uint32_t* src, uint32_t* dst, int count, uint32_t ref) {
    int i = 0;
#ifdef SPINDREL_SSE2
    // The AVX2 version returns how many pixels it finished and the loop below carries on from
    // there.
    if (cpuHasAvx2()) i = blendNormalAvx2(src, dst, count, ref);
    const __m128i zero = _mm_setzero_si128();
    const __m128i refv = _mm_set1_epi32(int(ref));
    const __m128i c255 = _mm_set1_epi16(255);
    const __m128i c128 = _mm_set1_epi16(128);
    const __m128i opaque = _mm_set1_epi32(int(0xFF000000u));
    // The last step takes the one to three pixels left over, so i ends at or past count and the
    // scalar loop after it has work only in builds without SSE2.
    for (; i < count; i += 4) {
        const int n = count - i;
        __m128i s = load4(src + i, n);
        __m128i a32 = _mm_srli_epi32(s, 24);
        __m128i pass = _mm_cmpgt_epi32(a32, refv);
        // This has to come before the opaque shortcut: with ref = 255 even opaque pixels fail, and
        // that shortcut does not look at pass. Below 255, four opaque pixels all pass. The zero
        // padding of a short last step has alpha 0 and never passes.
        if (_mm_movemask_epi8(pass) == 0) continue;
        // Fully opaque: the source replaces the frame.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(a32, _mm_set1_epi32(255))) == 0xFFFF) {
            store4(dst + i, s, n);
            continue;
        }
        __m128i d = load4(dst + i, n);
        // Broadcast each pixel's alpha to its four 16-bit lanes.
        __m128i a16 = _mm_or_si128(a32, _mm_slli_epi32(a32, 16));
        __m128i aLo = _mm_unpacklo_epi32(a16, a16);
        __m128i aHi = _mm_unpackhi_epi32(a16, a16);
        __m128i sLo = _mm_unpacklo_epi8(s, zero), sHi = _mm_unpackhi_epi8(s, zero);
        __m128i dLo = _mm_unpacklo_epi8(d, zero), dHi = _mm_unpackhi_epi8(d, zero);
        // Same arithmetic as blendChannel, two pixels per register. The sum reaches at most 65153,
        // so it fits a lane taken as unsigned, and the shifts that follow must be logical ones.
        __m128i rLo = _mm_add_epi16(
            _mm_add_epi16(_mm_mullo_epi16(sLo, aLo), _mm_mullo_epi16(dLo, _mm_sub_epi16(c255, aLo))), c128);
        __m128i rHi = _mm_add_epi16(
            _mm_add_epi16(_mm_mullo_epi16(sHi, aHi), _mm_mullo_epi16(dHi, _mm_sub_epi16(c255, aHi))), c128);
        rLo = _mm_srli_epi16(_mm_add_epi16(rLo, _mm_srli_epi16(rLo, 8)), 8);
        rHi = _mm_srli_epi16(_mm_add_epi16(rHi, _mm_srli_epi16(rHi, 8)), 8);
        __m128i r = _mm_or_si128(_mm_packus_epi16(rLo, rHi), opaque);
        // Pixels that fail the test get their old frame value back, alpha byte included, because
        // the whole group is stored.
        r = _mm_or_si128(_mm_and_si128(pass, r), _mm_andnot_si128(pass, d));
        store4(dst + i, r, n);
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

// Needs test as well as ref, unlike blendNormal: with both factors one, a pixel of alpha 0 still
// adds its colour. 0x00102030 brightens the frame when there is no test, but is rejected by a test
// against 0.
void blendAdd(const uint32_t* src, uint32_t* dst, int count, uint32_t ref, bool test) {
    int i = 0;
#ifdef SPINDREL_SSE2
    if (cpuHasAvx2()) i = blendAddAvx2(src, dst, count, ref, test);
    const __m128i refv = _mm_set1_epi32(int(ref));
    const __m128i rgb = _mm_set1_epi32(0x00FFFFFF);
    for (; i < count; i += 4) {
        const int n = count - i;
        __m128i s = load4(src + i, n);
        __m128i keep = rgb;
        if (test) keep = _mm_and_si128(keep, _mm_cmpgt_epi32(_mm_srli_epi32(s, 24), refv));
        // Rejected pixels become zero and add nothing. The mask also clears the source alpha, so
        // the frame's alpha byte stays as it was.
        s = _mm_and_si128(s, keep);
        store4(dst + i, _mm_adds_epu8(load4(dst + i, n), s), n);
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
    if (cpuHasAvx2()) i = copyOpaqueAvx2(src, dst, count);
    const __m128i opaque = _mm_set1_epi32(int(0xFF000000u));
    for (; i < count; i += 4) store4(dst + i, _mm_or_si128(load4(src + i, count - i), opaque), count - i);
#endif
    for (; i < count; ++i) dst[i] = src[i] | 0xFF000000u;
}

// Texture x constant colour, four pixels at a time.
void modulateConst(const uint32_t* src, uint32_t* out, int count, uint32_t colour) {
    int i = 0;
#ifdef SPINDREL_SSE2
    if (cpuHasAvx2()) i = modulateConstAvx2(src, out, count, colour);
    const __m128i zero = _mm_setzero_si128();
    const __m128i c128 = _mm_set1_epi16(128);
    __m128i c = _mm_unpacklo_epi8(_mm_set1_epi32(int(colour)), zero);
    for (; i < count; i += 4) {
        // Each group is loaded before it is stored, so out may be the same buffer as src, as it is
        // when the texels were sampled into the scratch buffer.
        __m128i s = load4(src + i, count - i);
        __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), c), c128);
        __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), c), c128);
        lo = _mm_srli_epi16(_mm_add_epi16(lo, _mm_srli_epi16(lo, 8)), 8);
        hi = _mm_srli_epi16(_mm_add_epi16(hi, _mm_srli_epi16(hi, 8)), 8);
        store4(out + i, _mm_packus_epi16(lo, hi), count - i);
    }
#endif
    for (; i < count; ++i) out[i] = modulate(src[i], colour);
}

// The stage's operations as they act: with white diffuse, modulating is selecting the texture; without
// blending or testing nothing reads the alpha, so it may come from wherever is cheapest.
void actingOps(const DrawState& st, bool whiteDiffuse, uint32_t* colorOp, uint32_t* alphaOp) {
    *colorOp = st.colorOp, *alphaOp = st.alphaOp;
    // Holds because mul255(x, 255) is exactly x; white here includes an alpha of 255.
    if (whiteDiffuse) {
        if (*colorOp == TOP_MODULATE) *colorOp = TOP_SELECTARG1;
        if (*alphaOp == TOP_MODULATE) *alphaOp = TOP_SELECTARG1;
    }
    // Comes last so that it copies the reduced colour operation. Texture colour with diffuse alpha
    // then becomes a plain texture read, and copyOpaque overwrites the odd alpha with 255.
    if (!st.blend && !st.alphaTest) *alphaOp = *colorOp;
}

}  // namespace

// Tells beforehand, for diffuse and specular constant over the span, that stageSpan would hand
// bound texels back unchanged. It takes no per-pixel colours, so it says nothing about spans that
// have them.
bool stagePassesTexture(const DrawState& st, uint32_t diffuse, uint32_t specular) {
    uint32_t colorOp, alphaOp;
    actingOps(st, diffuse == 0xFFFFFFFFu, &colorOp, &alphaOp);
    return colorOp == TOP_SELECTARG1 && alphaOp == TOP_SELECTARG1 &&
           !(st.specular && (specular & 0x00FFFFFFu));
}

// Returns either in.texels itself, which may point straight into the texture, or scratch.texels,
// so the result is for reading and lasts until the scratch is reused. count must fit the scratch
// buffer.
const uint32_t* stageSpan(const DrawState& st, const SpanInput& in, SpanScratch& scratch, int count) {
    const uint32_t* src = in.texels;
    const bool perPixelDiffuse = in.diffuse != nullptr;
    uint32_t colorOp, alphaOp;
    actingOps(st, !perPixelDiffuse && in.constDiffuse == 0xFFFFFFFFu, &colorOp, &alphaOp);
    uint32_t* work = scratch.texels;
    const bool readsTexels = colorOp == TOP_SELECTARG1 && alphaOp == TOP_SELECTARG1;
    const bool multiplies = !perPixelDiffuse && readsTexture(colorOp) && readsTexture(alphaOp);
    // A stage that reads the texture with none bound reads opaque white, as the general path below does.
    if (!src && (readsTexels || multiplies)) {
        for (int i = 0; i < count; ++i) work[i] = 0xFFFFFFFFu;
        src = work;
    }
    if (readsTexels) {
        // the texels are the source as they are
    } else if (multiplies) {
        // Selecting the texture is modulating it by 255 (exact), so one multiply serves every mix of the
        // two: faded sprites (texture colour, alpha times the vertex's) as well as tinted ones.
        const uint32_t keepColour = colorOp == TOP_SELECTARG1 ? 0x00FFFFFFu : 0;
        const uint32_t keepAlpha = alphaOp == TOP_SELECTARG1 ? 0xFF000000u : 0;
        // With constDiffuse 0x80FF4020, texture colour and modulated alpha, the multiplier is
        // 0x80FFFFFF: colour passes through and alpha is roughly halved.
        modulateConst(src, work, count, in.constDiffuse | keepColour | keepAlpha);
        src = work;
    } else if (!perPixelDiffuse && colorOp != TOP_SELECTARG1 && colorOp != TOP_MODULATE &&
               alphaOp != TOP_SELECTARG1 && alphaOp != TOP_MODULATE) {
        for (int i = 0; i < count; ++i) work[i] = in.constDiffuse;
        src = work;
    } else {
        // Left for here are per-pixel diffuse and stages where one of colour and alpha comes from
        // the texture and the other from the diffuse. The texel is read before work[i] is written,
        // as both may be the same buffer.
        for (int i = 0; i < count; ++i) {
            uint32_t t = src ? src[i] : 0xFFFFFFFFu;
            uint32_t d = perPixelDiffuse ? in.diffuse[i] : in.constDiffuse;
            work[i] = stagePixel(colorOp, alphaOp, t, d);
        }
        src = work;
    }
    if (st.specular && (in.specular || (in.constSpecular & 0x00FFFFFFu))) {
        if (src != work) {
            // The sum is made in place in work, so texels still lying elsewhere are brought over
            // first.
            memcpy(work, src, size_t(count) * 4);
            src = work;
        }
        for (int i = 0; i < count; ++i) {
            // Specular alpha is masked off, so the alpha that the test and blend look at is still
            // the stage's own.
            uint32_t sp = (in.specular ? in.specular[i] : in.constSpecular) & 0x00FFFFFFu;
            work[i] = addSaturate(work[i], sp);
        }
    }
    return src;
}

void blendSpan(const DrawState& st, const uint32_t* src, uint32_t* dst, int count) {
    const uint32_t ref = st.alphaTest ? st.alphaRef : 0;
    if (!st.blend) {
        if (st.alphaTest) {
            // Passing means strictly greater than the reference, as in the blending paths.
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
            // Tested explicitly, since with other factors a pixel of alpha 0 can still change the
            // frame.
            if (st.alphaTest && (src[i] >> 24) <= ref) continue;
            dst[i] = blendPixel(st, src[i], dst[i]);
        }
    }
}

void shadeSpan(const DrawState& st, const SpanInput& in, SpanScratch& scratch, uint32_t* dst, int count) {
    // The stage must finish first, specular included, because the alpha test and blend work on its
    // final colour and alpha.
    blendSpan(st, stageSpan(st, in, scratch, count), dst, count);
}

}  // namespace plat
