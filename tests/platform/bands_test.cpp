// The frame drawn in bands on two threads is the frame drawn by one, pixel for pixel.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/raster_bands.h"

using namespace plat;

namespace {

std::vector<uint32_t> texture() {
    std::vector<uint32_t> t(256 * 256);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            t[size_t(y) * 256 + x] = uint32_t((x * 7 + y * 3) & 255) << 24 | uint32_t(x) << 16 |
                                     uint32_t(y) << 8 | uint32_t((x ^ y) & 255);
    return t;
}

// Rotated, stretched and 1:1 quads and lone triangles, blended, additive, alpha-tested and Gouraud,
// many of them across the edges between bands.
// `clear`: first a clear of the whole frame; `nudge` moves one quad's corner.
void record(RasterQueue& q, const uint32_t* tex, bool clear = true, float nudge = 0) {
    if (clear) {
        RasterCommand& c = q.push();
        c.kind = RasterCommand::Clear;
        c.state = DrawState{};
        c.state.clipY1 = 480;
        c.colour = 0xFF102030u;
        c.x0 = 0, c.y0 = 0, c.x1 = 640, c.y1 = 480;
    }
    for (int i = 0; i < 120; ++i) {
        RasterCommand& c = q.push();
        c.state = DrawState{};
        c.state.texture = tex;
        c.state.texWidth = c.state.texHeight = 256;
        c.state.clipX1 = 640, c.state.clipY1 = 480;
        c.state.blend = i % 3 != 0;
        if (i % 5 == 1) c.state.srcBlend = c.state.destBlend = BLEND_ONE;
        c.state.alphaTest = i % 7 == 2;
        c.state.alphaRef = 40;
        c.state.linear = i % 4 != 3;
        const float cx = float((i * 97) % 640), cy = float((i * 61) % 480), r = float(8 + i % 40);
        const double a = i * 0.37;
        auto corner = [&](int k, float u, float v) {
            const double ang = a + M_PI * (1.25 + 0.5 * k);
            return Vertex{float(cx + r * std::cos(ang)),
                          float(cy + r * std::sin(ang)),
                          0.5f,
                          1,
                          0xFF000000u | uint32_t(i * 40503u),
                          0,
                          u,
                          v};
        };
        if (i % 4 == 0) {
            c.kind = RasterCommand::Triangle;
            c.v[0] = corner(0, 0, 0), c.v[1] = corner(1, 1, 0), c.v[2] = corner(3, 0, 1);
            c.v[1].diffuse = 0x80FF0000u;
        } else {
            c.kind = RasterCommand::Quad;  // top-left, bottom-left, top-right, bottom-right
            c.v[0] = corner(0, 0, 0), c.v[1] = corner(3, 0, 0.5f), c.v[2] = corner(1, 0.5f, 0),
            c.v[3] = corner(2, 0.5f, 0.5f);
            if (i == 61) c.v[0].x += nudge;
            if (i % 4 == 2)  // axis-aligned 1:1
                for (int k = 0; k < 4; ++k) {
                    c.v[k].x = std::floor(cx) - 0.5f + ((k >> 1) ? 32 : 0);
                    c.v[k].y = std::floor(cy) - 0.5f + ((k & 1) ? 32 : 0);
                    c.v[k].u = (k >> 1) ? 32.f / 256 : 0;
                    c.v[k].v = (k & 1) ? 32.f / 256 : 0;
                }
        }
    }
}

TEST(RasterBands, TwoThreadsDrawTheSamePixelsAsOne) {
    const std::vector<uint32_t> tex = texture();
    std::vector<uint32_t> frames[2];
    for (int threads : {1, 2}) {
        std::vector<uint32_t>& f = frames[threads - 1];
        f.assign(640 * 480, 0);
        // Six draws over one frame (blending onto what the last left), two on each new queue: a new
        // queue draws with two threads whatever the machine's load, and its second draw finds the
        // worker started (woken as the draw is recorded).
        for (int round = 0; round < 3; ++round) {
            RasterQueue q(256);
            q.setThreads(threads);
            q.setSkipRepeats(false);  // the second draw is the first again
            for (int draw = 0; draw < 2; ++draw) {
                record(q, tex.data());
                q.run(RasterTarget{f.data(), 640, 480});
            }
        }
    }
    int differ = 0;
    for (size_t i = 0; i < frames[0].size(); ++i) differ += frames[0][i] != frames[1][i];
    EXPECT_EQ(differ, 0);
    // The scene really is drawn, not two empty frames alike.
    int drawn = 0;
    for (uint32_t p : frames[0]) drawn += p != 0xFF102030u;
    EXPECT_GT(drawn, 640 * 480 / 4);
}

// An opaque picture over the whole frame, hiding the clear before it.
void recordBackdrop(RasterQueue& q) {
    RasterCommand& c = q.push();
    c.kind = RasterCommand::Quad;
    c.state = DrawState{};
    c.state.clipX1 = 640, c.state.clipY1 = 480;
    const float x[4] = {-0.5f, -0.5f, 639.5f, 639.5f}, y[4] = {-0.5f, 479.5f, -0.5f, 479.5f};
    for (int k = 0; k < 4; ++k) c.v[k] = Vertex{x[k], y[k], 0.5f, 1, 0xFF405060u, 0, 0, 0};
    int x0, y0, x1, y1;
    EXPECT_TRUE(quadFillsRect(c.state, c.v[0], c.v[1], c.v[2], c.v[3], &x0, &y0, &x1, &y1));
}

// Which draws repeat the last one and are left standing: only the same commands over the same target,
// cleared in full first (else the picture would depend on what the target held before).
TEST(RasterBands, OnlyAClearedRepeatOverTheSameTargetIsLeftStanding) {
    const std::vector<uint32_t> tex = texture();
    enum Change { None, Backdrop, NoClear, Nudge, OtherTarget, Forgotten, SkipOff };
    struct Case {
        const char* what;
        Change change;
        bool leftStanding;
    } cases[] = {
        {"the same draw again", None, true},    {"the same over a backdrop hiding the clear", Backdrop, true},
        {"no clear first", NoClear, false},     {"one corner moved by a pixel", Nudge, false},
        {"another target", OtherTarget, false}, {"the target changed outside the queue", Forgotten, false},
        {"skipping turned off", SkipOff, false}};
    for (const Case& c : cases)
        for (int threads : {1, 2}) {
            RasterQueue q(256);
            q.setThreads(threads);
            std::vector<uint32_t> frame(640 * 480, 0), other(640 * 480, 0);
            auto draw = [&](std::vector<uint32_t>& target, float nudge) {
                if (c.change != NoClear) {
                    RasterCommand& clear = q.push();
                    clear = RasterCommand{};
                    clear.kind = RasterCommand::Clear;
                    clear.state.clipY1 = 480;
                    clear.colour = 0xFF000000u;
                    clear.x1 = 640, clear.y1 = 480;
                }
                if (c.change == Backdrop) recordBackdrop(q);
                record(q, tex.data(), false, nudge);
                return q.run(RasterTarget{target.data(), 640, 480});
            };
            EXPECT_TRUE(draw(frame, 0)) << c.what;
            const std::vector<uint32_t> first = frame;
            if (c.change == Forgotten) q.forgetLastDraw();
            if (c.change == SkipOff) q.setSkipRepeats(false);
            const bool drawn = draw(c.change == OtherTarget ? other : frame, c.change == Nudge ? 1.f : 0.f);
            EXPECT_EQ(drawn, !c.leftStanding) << c.what << ", threads " << threads;
            EXPECT_EQ(q.repeatsSkipped(), c.leftStanding ? 1 : 0) << c.what;
            // Drawn again over itself, the additive quads add up: leaving it standing would be wrong.
            if (c.change == NoClear) {
                EXPECT_NE(frame, first);
            }
            if (c.leftStanding) {
                EXPECT_EQ(frame, first);
            }
            if (c.change == OtherTarget) {
                EXPECT_EQ(other, first) << "the other target drawn as the first";
            }
        }
}

// The bands cover every row once, in order, whatever the frame's height and wherever the threads met.
TEST(RasterBands, BandsCoverEveryRowOnceAroundWhereTheThreadsMet) {
    for (int height : {1, 2, 5, 47, 48, 480, 1080})
        for (int meet : {-1, 0, 1, height / 3, height / 2, height - 1, height, height + 7}) {
            int tops[RasterQueue::kMostBands + 1];
            const int bands = bandsAround(height, meet, tops);
            ASSERT_GE(bands, 1) << height << " " << meet;
            ASSERT_LE(bands, RasterQueue::kMostBands);
            EXPECT_EQ(tops[0], 0);
            EXPECT_EQ(tops[bands], height) << height << " " << meet;
            for (int k = 0; k < bands; ++k) EXPECT_LT(tops[k], tops[k + 1]) << height << " " << meet;
            // Small bands where the threads met (or near the edge they met at), a large one each side.
            if (height >= 480) {
                EXPECT_EQ(bands, 6);
                EXPECT_LE(tops[5] - tops[1], height / 4);
            }
        }
    int tops[RasterQueue::kMostBands + 1];
    bandsAround(480, 300, tops);
    EXPECT_EQ(tops[3], 300) << "the middle edge where they met";
}

// Small rotated quads reading past the texture's border: drawn in one go they share the clamped texels
// copied for the ones before them, and must come out as if each were drawn alone.
void recordBorderQuad(RasterQueue& q, const uint32_t* tex, int i) {
    RasterCommand& c = q.push();
    c.kind = RasterCommand::Quad;
    c.state = DrawState{};
    c.state.texture = tex;
    c.state.texWidth = c.state.texHeight = 256;
    c.state.clipX1 = 640, c.state.clipY1 = 480;
    c.state.blend = true;
    // Near the top-left, top-right or bottom-left corner (one after the other: the same rows of texels
    // and other columns, or the other way round); 20 to 34 texels across.
    const float size = float(20 + i % 15) / 256, off = float(i % 4) / 256;
    const float u0 = i % 3 == 1 ? 1 - size - off : off, v0 = i % 3 == 2 ? 1 - size - off : off;
    const float cx = float(20 + (i * 53) % 600), cy = float(20 + (i * 37) % 440), r = float(10 + i % 9);
    const double a = i * 0.61;
    auto corner = [&](int k, float u, float v) {
        const double ang = a + M_PI * (1.25 + 0.5 * k);
        return Vertex{
            float(cx + r * std::cos(ang)), float(cy + r * std::sin(ang)), 0.5f, 1, 0xFFFFFFFFu, 0, u, v};
    };
    c.v[0] = corner(0, u0, v0), c.v[1] = corner(3, u0, v0 + size), c.v[2] = corner(1, u0 + size, v0),
    c.v[3] = corner(2, u0 + size, v0 + size);
}

TEST(RasterBands, QuadsAtATexturesBorderDrawAsIfEachWereAlone) {
    std::vector<uint32_t> tex = texture();
    constexpr int kQuads = 60;
    std::vector<uint32_t> alone(640 * 480, 0xFF000000u);
    RasterQueue single(16);
    for (int i = 0; i < kQuads; ++i) {
        recordBorderQuad(single, tex.data(), i);
        single.run(RasterTarget{alone.data(), 640, 480});
    }
    for (int threads : {1, 2}) {
        std::vector<uint32_t> together(640 * 480, 0xFF000000u);
        RasterQueue q(kQuads);
        q.setThreads(threads);
        for (int i = 0; i < kQuads; ++i) recordBorderQuad(q, tex.data(), i);
        q.run(RasterTarget{together.data(), 640, 480});
        int differ = 0;
        for (size_t i = 0; i < alone.size(); ++i) differ += alone[i] != together[i];
        EXPECT_EQ(differ, 0) << threads << " thread(s)";
    }
    // Texels changed between two draws are read anew, not taken from the copy the first draw made.
    constexpr int kTurned = 5;  // a quad drawn turned, so the copy is used
    std::vector<uint32_t> before(640 * 480, 0xFF000000u), after(640 * 480, 0xFF000000u),
        fresh(640 * 480, 0xFF000000u);
    recordBorderQuad(single, tex.data(), kTurned);
    single.run(RasterTarget{before.data(), 640, 480});
    for (uint32_t& t : tex) t = ~t;
    recordBorderQuad(single, tex.data(), kTurned);
    single.run(RasterTarget{after.data(), 640, 480});
    RasterQueue other(16);
    recordBorderQuad(other, tex.data(), kTurned);
    other.run(RasterTarget{fresh.data(), 640, 480});
    EXPECT_NE(before, after);
    EXPECT_EQ(after, fresh);
}

// Two threads are given up only when draws keep coming late, and tried again after a while.
TEST(RasterBands, OneThreadAfterRepeatedLateDrawsOnly) {
    constexpr int64_t kWork = 900000;
    // 'o': a draw in the time of its work plus the slack; 'L': later than that.
    struct Case {
        const char* draws;
        bool alone;
    } cases[] = {
        {"L", false},           {"LL", true},          {"LoooooooL", false}, {"LooooooL", true},
        {"ooooooooooL", false}, {"oooLooooooL", true}, {"", false},
    };
    for (const Case& c : cases) {
        SoloJudge judge;
        for (const char* d = c.draws; *d; ++d)
            judge.twoThreadDraw(kWork + SoloJudge::kSlackNs + (*d == 'L'), kWork);
        EXPECT_EQ(judge.drawAlone(), c.alone) << c.draws;
    }
    // The fallback lasts its number of draws, then two threads again with the late draws forgotten.
    SoloJudge judge;
    judge.twoThreadDraw(kWork * 3, kWork);
    judge.twoThreadDraw(kWork * 3, kWork);
    int alone = 0;
    while (judge.drawAlone()) ++alone;
    EXPECT_EQ(alone, SoloJudge::kSoloDraws);
    judge.twoThreadDraw(kWork * 3, kWork);
    EXPECT_FALSE(judge.drawAlone());
}

}  // namespace
