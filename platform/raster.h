#pragma once
// The software rasterizer behind platform/device: screen-space triangles and lines into an X8R8G8B8
// frame, with the fixed-function texture stage, alpha test and blending the device offers.
#include <cstdint>

#include "platform/device.h"

namespace plat {

// Everything one draw call needs, resolved from the device states before rasterizing.
struct DrawState {
    const uint32_t* texture = nullptr;  // A8R8G8B8 texels, or null (reads as opaque white)
    int texWidth = 0, texHeight = 0;
    bool linear = true;  // bilinear, else nearest
    bool clampU = true, clampV = true;
    uint32_t colorOp = TOP_MODULATE, alphaOp = TOP_MODULATE;
    bool alphaTest = false;
    uint32_t alphaRef = 0;  // passes when alpha > ref
    bool blend = false;
    uint32_t srcBlend = BLEND_SRCALPHA, destBlend = BLEND_INVSRCALPHA;
    bool specular = false;
    bool gouraud = true;
    bool lastPixel = true;
    int clipX0 = 0, clipY0 = 0, clipX1 = 0, clipY1 = 0;  // inclusive-exclusive scissor from the viewport
};

struct RasterTarget {
    uint32_t* pixels;
    int width, height;
};

// Scratch memory for one rasterizing thread, allocated once with the device.
struct SpanScratch {
    static constexpr int kMax = 2048;
    alignas(16) uint32_t texels[kMax];
    alignas(16) uint32_t diffuse[kMax];
    alignas(16) uint32_t specular[kMax];
    // The texels a small quad reads near the texture's border, with the clamped texels laid out around
    // them, so that every sample is an interior one.
    static constexpr int kFootprint = 64;
    alignas(16) uint32_t footprint[kFootprint * kFootprint];
};

void rasterTriangle(const RasterTarget& target, const DrawState& st, SpanScratch& scratch, const Vertex& a,
                    const Vertex& b, const Vertex& c);
// The quad of two triangles (tl, bl, tr) and (bl, br, tr) in one pass when it is a parallelogram with
// one linear mapping; false (nothing drawn) otherwise.
bool rasterQuad(const RasterTarget& target, const DrawState& st, SpanScratch& scratch, const Vertex& tl,
                const Vertex& bl, const Vertex& tr, const Vertex& br);
void rasterLineStrip(const RasterTarget& target, const DrawState& st, const Vertex* v, int count);

// One span of pixels after sampling: combine with the diffuse colour and blend into the frame.
struct SpanInput {
    const uint32_t* texels;   // sampled texels (null when the stage does not read the texture)
    const uint32_t* diffuse;  // per pixel, or null to use constDiffuse
    uint32_t constDiffuse;
    const uint32_t* specular;  // per pixel, or null to use constSpecular
    uint32_t constSpecular;
};
void shadeSpan(const DrawState& st, const SpanInput& in, SpanScratch& scratch, uint32_t* dst, int count);

// Texel fetches along a span in 16.16 texel coordinates (already shifted by half a texel). Returns the
// texels: `out`, or a pointer straight into the texture when the span reads one texel row 1:1.
const uint32_t* sampleSpan(const DrawState& st, int32_t s, int32_t t, int32_t ds, int32_t dt, int count,
                           uint32_t* out);

// AVX2 forms of the hottest span loops, eight pixels at a time, the short group at the end included;
// each returns how many pixels it did (all, or 0 in a build without them). Call only when cpuHasAvx2().
// Set once at start-up; read per span, so a plain flag rather than a call.
extern const bool kCpuHasAvx2;
inline bool cpuHasAvx2() {
    return kCpuHasAvx2;
}
// Interior bilinear samples: every 2x2 texel block inside the texture, width below 32768.
int bilinearInteriorAvx2(const uint32_t* tex, int w, int32_t s, int32_t t, int32_t ds, int32_t dt, int count,
                         uint32_t* out);
int blendNormalAvx2(const uint32_t* src, uint32_t* dst, int count, uint32_t ref);
int blendAddAvx2(const uint32_t* src, uint32_t* dst, int count, uint32_t ref, bool test);
int modulateConstAvx2(const uint32_t* src, uint32_t* out, int count, uint32_t colour);
int copyOpaqueAvx2(const uint32_t* src, uint32_t* dst, int count);

// Whether the stage reads the texture at all (colour or alpha from it).
bool stateReadsTexture(const DrawState& st);

}  // namespace plat
