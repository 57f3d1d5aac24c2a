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

// Scratch memory for one rasterizing thread, allocated once with the device. It starts and ends on cache
// lines of its own: a line shared with another thread's scratch, or with fields that thread reads on every
// command, would move between the processors on every span written (measured: both threads at half speed).
struct alignas(64) SpanScratch {
    static constexpr int kMax = 2048;
    alignas(16) uint32_t texels[kMax];
    alignas(16) uint32_t diffuse[kMax];
    alignas(16) uint32_t specular[kMax];
    // The texels a small quad reads near the texture's border, with the clamped texels laid out around
    // them, so that every sample is an interior one.
    static constexpr int kFootprint = 64;
    alignas(16) uint32_t footprint[kFootprint * kFootprint];
    // Which texels the footprint holds: [footprintX0, + footprintW) x [footprintY0, + footprintH) of
    // footprintTexture (none when null), kept for the next polygon reading inside them.
    const uint32_t* footprintTexture = nullptr;
    int footprintTexWidth = 0, footprintTexHeight = 0;
    int footprintX0 = 0, footprintY0 = 0, footprintW = 0, footprintH = 0;
    // A stretched rectangle's rows: where each pixel reads across (texel column << 8 | weight), the
    // same on every row, and a row's texel columns already lerped down.
    alignas(16) uint32_t columnSteps[kMax];
    alignas(16) uint32_t columnTexels[kMax + 8];
    int columnFirst = 0, columnCount = 0;
    // A stretched rectangle's staged rows [tileRowFirst, tileRowEnd) (counted from its top row), kept
    // for the same rectangle drawn again moved by whole pixels: a tiled overlay samples one tile.
    struct TileKey {
        const uint32_t* texture;
        int texWidth, texHeight, count;
        uint32_t colorOp, alphaOp, diffuse[2], specular[2];
        bool linear, clampU, clampV, blend, alphaTest, specularOn, gouraud;
        float u[2], v[2];
        double width, height, left, top;  // size, first pixel centre and top row from the corner
    };
    static constexpr int kTilePixels = 256 * 256;
    TileKey tileKey{};
    int tileRowFirst = 0, tileRowEnd = 0;
    alignas(16) uint32_t tileTexels[kTilePixels];
};

void rasterTriangle(const RasterTarget& target, const DrawState& st, SpanScratch& scratch, const Vertex& a,
                    const Vertex& b, const Vertex& c);
// The quad of two triangles (tl, bl, tr) and (bl, br, tr) in one pass when it is a parallelogram with
// one linear mapping; false (nothing drawn) otherwise.
bool rasterQuad(const RasterTarget& target, const DrawState& st, SpanScratch& scratch, const Vertex& tl,
                const Vertex& bl, const Vertex& tr, const Vertex& br);
// Whether the quad is drawn as a screen-aligned rectangle that writes every pixel of [x0, x1) x [y0, y1)
// (within its scissor) without reading the frame.
bool quadFillsRect(const DrawState& st, const Vertex& tl, const Vertex& bl, const Vertex& tr,
                   const Vertex& br, int* x0, int* y0, int* x1, int* y1);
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
// The two halves of shadeSpan: the texture stage and specular add (the source pixels, in the scratch or
// straight from the input), and the alpha test and blend into the frame.
const uint32_t* stageSpan(const DrawState& st, const SpanInput& in, SpanScratch& scratch, int count);
void blendSpan(const DrawState& st, const uint32_t* src, uint32_t* dst, int count);
// Whether the stage passes the texels on unchanged with this constant diffuse and specular colour.
bool stagePassesTexture(const DrawState& st, uint32_t diffuse, uint32_t specular);

// A screen-aligned rectangle's rows read the texture at the same s on every row: prepareColumns works out
// each pixel's column and weight once (false when that does not pay or a sample would need clamping), and
// sampleColumns then samples one row at t like sampleSpan would, bit for bit.
bool prepareColumns(const DrawState& st, int32_t s, int32_t ds, int count, SpanScratch& scratch);
const uint32_t* sampleColumns(const DrawState& st, int32_t s, int32_t t, int32_t ds, int count,
                              SpanScratch& scratch);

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
// Samples one texel apart with the same weights fx, fy (0..255) for all: texel i lerped down from row0 to
// row1 and across to texel i + 1. Reads count + 1 texels of each row.
int bilinearRowAvx2(const uint32_t* row0, const uint32_t* row1, uint32_t fx, uint32_t fy, int count,
                    uint32_t* out);
// Texels of two rows lerped down by fy (0..255).
int lerpRowsAvx2(const uint32_t* row0, const uint32_t* row1, uint32_t fy, int count, uint32_t* out);
// Per pixel, the texel at steps[i] >> 8 lerped across to the next by steps[i] & 255.
int lerpAcrossAvx2(const uint32_t* texels, const uint32_t* steps, int count, uint32_t* out);
int blendNormalAvx2(const uint32_t* src, uint32_t* dst, int count, uint32_t ref);
int blendAddAvx2(const uint32_t* src, uint32_t* dst, int count, uint32_t ref, bool test);
int modulateConstAvx2(const uint32_t* src, uint32_t* out, int count, uint32_t colour);
int copyOpaqueAvx2(const uint32_t* src, uint32_t* dst, int count);

// Whether the stage reads the texture at all (colour or alpha from it).
bool stateReadsTexture(const DrawState& st);

}  // namespace plat
