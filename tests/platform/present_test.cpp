// Presenting the frame: whichever renderer SDL offers shows exactly the frame's pixels, a frame equal to
// the one shown is not uploaded again, and a changed one is.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/present.h"

using namespace plat;

namespace {

std::vector<uint32_t> pattern(uint32_t seed) {
    std::vector<uint32_t> f(64 * 48);
    for (size_t i = 0; i < f.size(); ++i)
        f[i] = 0xFF000000u | (uint32_t(i * 2654435761u) >> 8 ^ seed * 0x10101u);
    return f;
}

}  // namespace

TEST(Present, EveryRendererShowsTheFramesPixelsAndUploadsOnlyChanges) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    const std::vector<uint32_t> first = pattern(1), second = pattern(2);
    int tried = 0;
    for (int d = 0; d < SDL_GetNumRenderDrivers(); ++d) {
        SDL_RendererInfo info;
        ASSERT_EQ(SDL_GetRenderDriverInfo(d, &info), 0);
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, info.name);
        SDL_Window* w = SDL_CreateWindow("present", 0, 0, 64, 48, SDL_WINDOW_HIDDEN);
        ASSERT_TRUE(w) << SDL_GetError();
        {
            Presenter p(w, 64, 48);
            p.setPacing(false);
            if (!p.ready() || std::string(p.rendererName()) != info.name) {
                SDL_DestroyWindow(w);
                continue;  // not available here (a GL renderer without a display)
            }
            ++tried;
            std::vector<uint32_t> shown(first.size());
            p.present(first.data(), 0, 0, 64, 48);
            ASSERT_TRUE(p.readBack(shown.data(), 64, 48)) << info.name;
            EXPECT_EQ(shown, first) << info.name;
            p.present(first.data(), 0, 0, 64, 48);
            EXPECT_EQ(p.uploads(), 1) << info.name << ": the same frame was uploaded again";
            EXPECT_EQ(p.presents(), 1) << info.name;
            p.present(second.data(), 0, 0, 64, 48);
            EXPECT_EQ(p.uploads(), 2) << info.name;
            ASSERT_TRUE(p.readBack(shown.data(), 64, 48)) << info.name;
            EXPECT_EQ(shown, second) << info.name;
            // The same frame in a new place is shown again without uploading it.
            p.present(second.data(), 0, 0, 32, 24);
            EXPECT_EQ(p.uploads(), 2) << info.name;
            EXPECT_EQ(p.presents(), 3) << info.name;
        }
        SDL_DestroyWindow(w);
    }
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    EXPECT_GT(tried, 0);
}
