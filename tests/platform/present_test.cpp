// Presenting the frame: every way of presenting shows exactly the frame's pixels at 1:1 and takes in only
// frames that changed; the window surface with our scaler shows the same picture as a renderer scaling it,
// at the window sizes players have, bars included.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/picturescale.h"
#include "platform/present.h"

using namespace plat;

namespace {

constexpr int kW = 64, kH = 48;

std::vector<uint32_t> noise(uint32_t seed) {
    std::vector<uint32_t> f(kW * kH);
    for (size_t i = 0; i < f.size(); ++i)
        f[i] = 0xFF000000u | (uint32_t(i * 2654435761u) >> 8 ^ seed * 0x10101u);
    return f;
}

// What scaling must keep sharp: hard edges of blocks and lines next to smooth gradients.
std::vector<uint32_t> picture() {
    std::vector<uint32_t> f(kW * kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const bool block = ((x / 8) ^ (y / 8)) & 1, line = x == 40 || y == 30;
            const uint32_t r = block ? 230 : 20, g = uint32_t(x * 4), b = line ? 255 : uint32_t(y * 5);
            f[size_t(y) * kW + x] = 0xFF000000u | r << 16 | g << 8 | b;
        }
    return f;
}

class Present : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError(); }
    static void TearDownTestSuite() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
    void TearDown() override { SDL_SetHint(SDL_HINT_RENDER_DRIVER, ""); }
    // The window's whole output after presenting `frame` letterboxed into ww x wh.
    std::vector<uint32_t> shown(PresentWay way, const std::vector<uint32_t>& frame, int ww, int wh) {
        SDL_Window* w = SDL_CreateWindow("present", 0, 0, ww, wh, SDL_WINDOW_HIDDEN);
        EXPECT_TRUE(w) << SDL_GetError();
        std::vector<uint32_t> out(size_t(ww) * wh);
        {
            Presenter p(w, kW, kH, way);
            p.setPacing(false);
            EXPECT_EQ(p.way(), way);
            int pw = ww, ph = ww * kH / kW;
            if (ph > wh) ph = wh, pw = wh * kW / kH;
            // Something else first, so the window holds no leftovers where the bars go.
            p.present(noise(3).data(), 0, 0, ww, wh);
            p.present(frame.data(), (ww - pw) / 2, (wh - ph) / 2, pw, ph);
            // Read as the whole window: the picture's rectangle widened to the output.
            p.present(frame.data(), 0, 0, ww, wh);
            p.present(frame.data(), (ww - pw) / 2, (wh - ph) / 2, pw, ph);
            std::vector<uint32_t> inner(size_t(pw) * ph);
            EXPECT_TRUE(p.readBack(inner.data(), pw, ph));
            out.assign(out.size(), 0xFF000000u);
            for (int y = 0; y < ph; ++y)
                std::copy_n(&inner[size_t(y) * pw], pw, &out[size_t((wh - ph) / 2 + y) * ww + (ww - pw) / 2]);
            if (way == PresentWay::WindowSurface) {
                // The bars are the surface's own pixels: read them where they are.
                SDL_Surface* s = SDL_GetWindowSurface(w);
                for (int y = 0; y < wh; ++y)
                    for (int x = 0; x < ww; ++x) {
                        const bool inside = x >= (ww - pw) / 2 && x < (ww + pw) / 2 && y >= (wh - ph) / 2 &&
                                            y < (wh + ph) / 2;
                        if (!inside)
                            out[size_t(y) * ww + x] =
                                static_cast<uint32_t*>(s->pixels)[size_t(y) * (s->pitch / 4) + x] |
                                0xFF000000u;
                    }
            }
        }
        SDL_DestroyWindow(w);
        return out;
    }
};

TEST_F(Present, EveryWayShowsTheFramesPixelsAndTakesInOnlyChanges) {
    const std::vector<uint32_t> first = noise(1), second = noise(2);
    struct Way {
        PresentWay way;
        const char* driver;
    };
    std::vector<Way> ways = {{PresentWay::WindowSurface, ""}};
    for (int d = 0; d < SDL_GetNumRenderDrivers(); ++d) {
        SDL_RendererInfo info;
        ASSERT_EQ(SDL_GetRenderDriverInfo(d, &info), 0);
        ways.push_back({PresentWay::Renderer, info.name});
    }
    int tried = 0;
    for (const Way& way : ways) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, way.driver);
        SDL_Window* w = SDL_CreateWindow("present", 0, 0, kW, kH, SDL_WINDOW_HIDDEN);
        ASSERT_TRUE(w) << SDL_GetError();
        {
            Presenter p(w, kW, kH, way.way);
            p.setPacing(false);
            const std::string name = p.rendererName();
            if (!p.ready() || (*way.driver && name != way.driver)) {
                SDL_DestroyWindow(w);
                continue;  // not available here (a GL renderer without a display)
            }
            ++tried;
            std::vector<uint32_t> seen(first.size());
            p.present(first.data(), 0, 0, kW, kH);
            ASSERT_TRUE(p.readBack(seen.data(), kW, kH)) << name;
            EXPECT_EQ(seen, first) << name;
            p.present(first.data(), 0, 0, kW, kH);
            EXPECT_EQ(p.uploads(), 1) << name << ": the same frame was taken in again";
            EXPECT_EQ(p.presents(), 1) << name;
            p.present(second.data(), 0, 0, kW, kH);
            EXPECT_EQ(p.uploads(), 2) << name;
            ASSERT_TRUE(p.readBack(seen.data(), kW, kH)) << name;
            EXPECT_EQ(seen, second) << name;
            // The same frame in a new place is shown again without taking it in.
            p.present(second.data(), 0, 0, kW / 2, kH / 2);
            EXPECT_EQ(p.uploads(), 2) << name;
            EXPECT_EQ(p.presents(), 3) << name;
        }
        SDL_DestroyWindow(w);
    }
    EXPECT_GT(tried, 1);
}

// Without a GPU here (SDL's dummy driver), the cheapest way is the window surface.
TEST_F(Present, WithoutAGpuTheWindowSurfaceIsChosen) {
    SDL_Window* w = SDL_CreateWindow("present", 0, 0, kW, kH, SDL_WINDOW_HIDDEN);
    ASSERT_TRUE(w);
    {
        Presenter p(w, kW, kH);
        EXPECT_EQ(p.way(), PresentWay::WindowSurface);
        EXPECT_STREQ(p.rendererName(), "window surface");
    }
    SDL_DestroyWindow(w);
}

// The window sizes players have: 1:1, a maximised window (1.5x, 2x) and a wide full screen with bars
// (2.25x). SDL's renderer scales bilinearly as a GPU does; ours may round a channel differently by a
// step or two, never more, and draws the same edges: no softer, no harder.
TEST_F(Present, TheWindowSurfaceShowsWhatARendererShowsAtEveryScale) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    const std::vector<uint32_t> frame = picture();
    struct Size {
        int w, h, tolerance;
    } sizes[] = {{kW, kH, 0}, {kW * 3 / 2, kH * 3 / 2, 2}, {kW * 2, kH * 2, 2}, {kW * 3, kH * 9 / 4, 2}};
    for (const Size& size : sizes) {
        const std::vector<uint32_t> ours = shown(PresentWay::WindowSurface, frame, size.w, size.h);
        const std::vector<uint32_t> theirs = shown(PresentWay::Renderer, frame, size.w, size.h);
        int worst = 0;
        double edgesOurs = 0, edgesTheirs = 0;
        for (size_t i = 0; i < ours.size(); ++i) {
            for (int s = 0; s < 24; s += 8) {
                const int a = int(ours[i] >> s & 255), b = int(theirs[i] >> s & 255);
                worst = std::max(worst, std::abs(a - b));
                if (i % size_t(size.w) + 1 < size_t(size.w)) {
                    edgesOurs += std::abs(a - int(ours[i + 1] >> s & 255));
                    edgesTheirs += std::abs(b - int(theirs[i + 1] >> s & 255));
                }
            }
        }
        EXPECT_LE(worst, size.tolerance) << size.w << " x " << size.h;
        EXPECT_NEAR(edgesOurs, edgesTheirs, edgesTheirs * 0.01) << size.w << " x " << size.h;
    }
}

// The scaler's own edges: a picture scaled to itself is a copy, and a single column or row is spread
// evenly without reading past the picture.
TEST(PictureScaler, CopiesAtOneToOneAndClampsAtTheEdges) {
    PictureScaler scaler;
    const std::vector<uint32_t> frame = picture();
    std::vector<uint32_t> out(size_t(kW + 5) * kH, 0);
    scaler.scale(frame.data(), kW, kH, out.data(), kW + 5, kW, kH);
    for (int y = 0; y < kH; ++y)
        EXPECT_TRUE(
            std::equal(&frame[size_t(y) * kW], &frame[size_t(y) * kW] + kW, &out[size_t(y) * (kW + 5)]));
    const uint32_t column[3] = {0xFF000000u, 0xFF808080u, 0xFFFFFFFFu};
    std::vector<uint32_t> tall(4 * 12);
    scaler.scale(column, 1, 3, tall.data(), 4, 4, 12);
    EXPECT_EQ(tall.front(), 0xFF000000u);
    EXPECT_EQ(tall.back(), 0xFFFFFFFFu);
    for (int y = 1; y < 12; ++y) EXPECT_GE(tall[size_t(y) * 4] & 255, tall[size_t(y - 1) * 4] & 255) << y;
}

}  // namespace
