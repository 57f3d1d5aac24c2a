// The rasterizer's shortcuts (sprites 1:1 between texel centres, stretched rectangles sampled by column,
// faded and tinted texture stages) give exactly the pixels of the general path, borders included.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/raster.h"
#include "platform/raster_bands.h"

using namespace plat;

namespace {

struct Texture {
    int w = 64, h = 32;
    std::vector<uint32_t> texels;
    Texture() : texels(size_t(w) * h) {
        uint32_t r = 12345;
        for (uint32_t& t : texels) t = r = r * 1103515245u + 12345u;
    }
    DrawState state(bool clamp) const {
        DrawState st;
        st.texture = texels.data();
        st.texWidth = w, st.texHeight = h;
        st.clampU = st.clampV = clamp;
        return st;
    }
};

// Each sample alone, through the general bilinear path (no step along the span to take a shortcut on).
std::vector<uint32_t> onePerPixel(const DrawState& st, int32_t s, int32_t t, int32_t ds, int count) {
    std::vector<uint32_t> out(static_cast<size_t>(count));
    uint32_t one[1];
    for (int i = 0; i < count; ++i)
        out[size_t(i)] = *sampleSpan(st, int32_t(uint32_t(s) + uint32_t(ds) * uint32_t(i)), t, 0, 0, 1, one);
    return out;
}

std::vector<uint32_t> span(const uint32_t* p, int count) {
    return std::vector<uint32_t>(p, p + count);
}

constexpr int32_t kTexel = 65536;

TEST(RasterPaths, SamplesOneTexelApartMatchTheGeneralPath) {
    const Texture tex;
    auto scratch = std::make_unique<SpanScratch>();
    struct Case {
        double s, t;
        int count;
    } cases[] = {{3.25, 4.5, 20},
                 {0.75, 0.0625, 61},
                 {10.5, 7.0, 1},
                 {20.125, 9.875, 9},
                 // past the borders: left, right, bottom
                 {-0.5, 3.5, 12},
                 {50.5, 3.5, 13},
                 {5.5, 30.5, 16}};
    for (const Case& c : cases)
        for (bool clamp : {true, false}) {
            const DrawState st = tex.state(clamp);
            const int32_t s = int32_t(c.s * kTexel), t = int32_t(c.t * kTexel);
            EXPECT_EQ(span(sampleSpan(st, s, t, kTexel, 0, c.count, scratch->texels), c.count),
                      onePerPixel(st, s, t, kTexel, c.count))
                << "s " << c.s << " t " << c.t << " count " << c.count << " clamp " << clamp;
        }
}

TEST(RasterPaths, StretchedRowsSampledByColumnMatchTheGeneralPath) {
    const Texture tex;
    auto scratch = std::make_unique<SpanScratch>();
    struct Case {
        double s, ds;
        int count;
    } cases[] = {{2.3, 0.8, 40},    // magnified
                 {1.1, 1.25, 40},   // shrunk
                 {-0.1, 0.8, 80},   // starting left of the texture, ending right of it
                 {-3.7, 0.37, 9},   // all left of it but the end
                 {70.2, 0.5, 20},   // all right of it
                 {0.4, 3.3, 300}};  // far past the right border
    for (const Case& c : cases)
        for (bool clamp : {true, false}) {
            const DrawState st = tex.state(clamp);
            const int32_t s = int32_t(c.s * kTexel), ds = int32_t(c.ds * kTexel);
            ASSERT_TRUE(prepareColumns(st, s, ds, c.count, *scratch)) << c.s;
            for (double t : {-1.3, -0.5, 0.0, 0.25, 13.6, 30.5, 31.0, 33.2}) {
                const int32_t ti = int32_t(t * kTexel);
                EXPECT_EQ(span(sampleColumns(st, s, ti, ds, c.count, *scratch), c.count),
                          onePerPixel(st, s, ti, ds, c.count))
                    << "s " << c.s << " ds " << c.ds << " t " << t << " clamp " << clamp;
            }
        }
    // Rows the columns cannot serve are left to the general path.
    const DrawState st = tex.state(true);
    EXPECT_FALSE(prepareColumns(st, 0, -kTexel / 2, 40, *scratch));          // mirrored
    EXPECT_FALSE(prepareColumns(st, 0, kTexel, 40, *scratch));               // 1:1
    EXPECT_FALSE(prepareColumns(st, 0x7FFF0000, kTexel / 2, 40, *scratch));  // steps wrap around
}

TEST(RasterPaths, FadedAndTintedStagesMatchThePerPixelStage) {
    const Texture tex;
    auto scratch = std::make_unique<SpanScratch>();
    const int count = 37;
    const uint32_t* texels = tex.texels.data();
    for (uint32_t colourOp : {TOP_SELECTARG1, TOP_MODULATE})
        for (uint32_t alphaOp : {TOP_SELECTARG1, TOP_MODULATE})
            for (uint32_t diffuse : {0x80FFFFFFu, 0xFF102070u, 0x4020C0E0u, 0u}) {
                DrawState st = tex.state(true);
                st.colorOp = colourOp, st.alphaOp = alphaOp;
                st.blend = true;
                std::vector<uint32_t> fast(tex.texels.begin() + 100, tex.texels.begin() + 100 + count),
                    general = fast;
                SpanInput constant{texels, nullptr, diffuse, nullptr, 0};
                shadeSpan(st, constant, *scratch, fast.data(), count);
                // The same colour given per pixel takes the general stage.
                const std::vector<uint32_t> perPixel(size_t(count), diffuse);
                SpanInput varying{texels, perPixel.data(), 0, nullptr, 0};
                shadeSpan(st, varying, *scratch, general.data(), count);
                EXPECT_EQ(fast, general)
                    << "ops " << colourOp << "/" << alphaOp << " diffuse " << std::hex << diffuse;
            }
}

TEST(RasterPaths, TilesDrawnTogetherMatchTilesDrawnOneByOne) {
    // A stretched, tinted tile added over the frame again and again, moved by whole pixels, clipped at
    // the frame's edges, with a moved-by-a-fraction and a differently coloured one among them: drawn in
    // one go (later tiles reuse the first's rows) or each alone, on one thread or two.
    const Texture tex;
    auto tile = [&](RasterQueue& q, int k) {
        RasterCommand& c = q.push();
        c.kind = RasterCommand::Quad;
        c.state = tex.state(true);
        c.state.colorOp = c.state.alphaOp = TOP_MODULATE;
        c.state.blend = c.state.alphaTest = true;
        c.state.srcBlend = c.state.destBlend = BLEND_ONE;
        c.state.clipX1 = 160, c.state.clipY1 = 120;
        // Columns: clipped on the left and on the right to the same width, and two whole ones.
        const float xs[4] = {-10.5f, 109.5f, 40.5f, 70.5f};
        const float x = xs[k % 4] + (k == 5 ? 0.25f : 0), y = float(k / 4 * 50 - 9) - 0.5f;
        const uint32_t colour = k == 6 ? 0xFF80FF40u : 0xFF102070u;
        const float u0 = 2.0f / 64, v0 = 3.0f / 32, u1 = 42.0f / 64, v1 = 30.0f / 32;
        c.v[0] = {x, y, 0.5f, 1, colour, 0, u0, v0};
        c.v[1] = {x, y + 60, 0.5f, 1, colour, 0, u0, v1};
        c.v[2] = {x + 60, y, 0.5f, 1, colour, 0, u1, v0};
        c.v[3] = {x + 60, y + 60, 0.5f, 1, colour, 0, u1, v1};
    };
    const std::vector<uint32_t> black(160 * 120, 0xFF000000u);
    auto queue = std::make_unique<RasterQueue>(64);
    std::vector<uint32_t> alone = black;
    for (int round = 0; round < 2; ++round)  // twice, so that two threads have enough to share
        for (int k = 0; k < 12; ++k) {
            tile(*queue, k);
            queue->run(RasterTarget{alone.data(), 160, 120});
        }
    ASSERT_NE(alone, black);
    for (int threads : {1, 2}) {
        std::vector<uint32_t> together = black;
        queue->setThreads(threads);
        for (int round = 0; round < 2; ++round)
            for (int k = 0; k < 12; ++k) tile(*queue, k);
        queue->run(RasterTarget{together.data(), 160, 120});
        EXPECT_EQ(together, alone) << threads << " threads";
    }
}

TEST(RasterPaths, SpritesOneToOneBlendAsTheGeneralPolygonPath) {
    // Sprites on pixel centres, as quads (rows blended straight from the texture when the stage passes
    // it on) and as two triangles (the general path), over a busy frame; the last one reads past the
    // texture's bottom, where the rows are clamped.
    const Texture tex;
    struct Case {
        uint32_t diffuse, colourOp, alphaOp;
        bool blend, add;
        float v0;
    } cases[] = {{0xFFFFFFFFu, TOP_SELECTARG1, TOP_SELECTARG1, true, false, 0},
                 {0xFFFFFFFFu, TOP_MODULATE, TOP_MODULATE, true, true, 5},
                 {0x80FFFFFFu, TOP_SELECTARG1, TOP_MODULATE, true, false, 5},
                 {0xFFFFFFFFu, TOP_SELECTARG1, TOP_SELECTARG1, false, false, 7},
                 {0xFFFFFFFFu, TOP_SELECTARG1, TOP_SELECTARG1, true, false, 20}};
    for (const Case& c : cases) {
        std::vector<uint32_t> frames[2];
        for (int asTriangles : {0, 1}) {
            std::vector<uint32_t>& f = frames[asTriangles];
            f = tex.texels;  // 64 x 32 of noise to blend onto
            auto queue = std::make_unique<RasterQueue>(4);
            DrawState st = tex.state(true);
            st.colorOp = c.colourOp, st.alphaOp = c.alphaOp, st.blend = c.blend;
            if (c.add) st.srcBlend = st.destBlend = BLEND_ONE;
            st.clipX1 = 64, st.clipY1 = 32;
            const float x = 7.5f, y = 3.5f, w = 40, h = 20, u0 = 3.0f / 64, u1 = 43.0f / 64, v0 = c.v0 / 32,
                        v1 = (c.v0 + 20) / 32;
            const Vertex tl{x, y, 0.5f, 1, c.diffuse, 0, u0, v0}, bl{x, y + h, 0.5f, 1, c.diffuse, 0, u0, v1},
                tr{x + w, y, 0.5f, 1, c.diffuse, 0, u1, v0}, br{x + w, y + h, 0.5f, 1, c.diffuse, 0, u1, v1};
            RasterCommand& q = queue->push();
            q.state = st;
            if (asTriangles) {
                q.kind = RasterCommand::Triangle;
                q.v[0] = tl, q.v[1] = bl, q.v[2] = tr;
                RasterCommand& r = queue->push();
                r.state = st;
                r.kind = RasterCommand::Triangle;
                r.v[0] = bl, r.v[1] = br, r.v[2] = tr;
            } else {
                q.kind = RasterCommand::Quad;
                q.v[0] = tl, q.v[1] = bl, q.v[2] = tr, q.v[3] = br;
            }
            queue->run(RasterTarget{f.data(), 64, 32});
        }
        EXPECT_EQ(frames[0], frames[1]) << "diffuse " << std::hex << c.diffuse << " v0 " << c.v0;
        EXPECT_NE(frames[0], tex.texels);
    }
}

TEST(RasterPaths, ClearsShowWhereverTheOpaquePictureAfterThemLeavesAGap) {
    // A clear followed by opaque tiles is dropped when the tiles cover it; wherever a gap, an overlap
    // hiding a gap, a blended tile or a tile reaching short of the pixel centres leaves it showing, the
    // frame is the one drawn over the clear colour.
    const Texture tex;
    struct Piece {
        float x0, y0, x1, y1;
        bool blend;
    };
    const uint32_t red = 0xFFFF0000u;
    auto draw = [&](const std::vector<Piece>& pieces, bool clear) {
        std::vector<uint32_t> f(64 * 32, clear ? 0xFF123456u : red);
        auto queue = std::make_unique<RasterQueue>(8);
        if (clear) {
            RasterCommand& c = queue->push();
            c.kind = RasterCommand::Clear;
            c.state = DrawState{};
            c.state.clipY1 = 32;
            c.colour = red;
            c.x0 = 0, c.y0 = 0, c.x1 = 64, c.y1 = 32;
        }
        for (const Piece& p : pieces) {
            RasterCommand& c = queue->push();
            c.kind = RasterCommand::Quad;
            c.state = tex.state(true);
            c.state.blend = p.blend;
            c.state.clipX1 = 64, c.state.clipY1 = 32;
            auto corner = [&](float x, float y) {
                return Vertex{x - 0.5f, y - 0.5f, 0.5f, 1, 0xFFFFFFFFu, 0, x / 64, y / 32};
            };
            c.v[0] = corner(p.x0, p.y0), c.v[1] = corner(p.x0, p.y1), c.v[2] = corner(p.x1, p.y0),
            c.v[3] = corner(p.x1, p.y1);
        }
        queue->run(RasterTarget{f.data(), 64, 32});
        return f;
    };
    struct Case {
        std::vector<Piece> pieces;
        int reds;  // pixels left the clear's colour
    } cases[] = {
        // four tiles, one reaching past the frame
        {{{0, 0, 40, 20, false}, {40, 0, 70, 20, false}, {0, 20, 30, 32, false}, {30, 20, 64, 32, false}}, 0},
        {{{0, 0, 40, 32, false}, {41, 0, 64, 32, false}}, 32},      // a column left open
        {{{0, 0, 64, 16, false}, {0, 10, 64, 26, false}}, 64 * 6},  // sizes add up, but two overlap
        {{{0, 0, 63.5f, 32, false}}, 32},                           // half a pixel short at the right
        {{{0, 0, 64, 32, true}}, -1},                               // blended over all of it
    };
    for (const Case& c : cases) {
        const std::vector<uint32_t> cleared = draw(c.pieces, true);
        EXPECT_EQ(cleared, draw(c.pieces, false)) << c.pieces.size() << " pieces, " << c.reds;
        if (c.reds >= 0) {
            EXPECT_EQ(std::count(cleared.begin(), cleared.end(), red), c.reds);
        }
    }
}

}  // namespace
