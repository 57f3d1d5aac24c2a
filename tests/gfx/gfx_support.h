#pragma once
// Helpers of the graphics tests: a renderer on the headless device in a scratch folder, TGA fixtures
// written from pixels, captured message boxes and golden-image comparison.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "support/test_support.h"

namespace gfxtest {

struct Box {
    std::string text, caption;
};

// Each test gets a fresh renderer (640 x 480, windowed) and a scratch working folder.
class GfxTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    std::vector<Box> boxes;
    std::unique_ptr<testsupport::ScratchDir> dir;
};

// A TGA file from 0xAARRGGBB pixels, written at the given depth (24 drops alpha, 32 keeps it).
void writeTga(const std::string& path, int w, int h, const std::vector<uint32_t>& argb, int bpp = 32,
              bool topDown = true);
// An 8-bit TGA with the given palette (blue, green, red per entry; empty = no colour map).
void writeTga8(const std::string& path, int w, int h, const std::vector<uint8_t>& indices,
               const std::vector<uint8_t>& palette, bool topDown = true);
std::string tgaBytes(int w, int h, int bpp, uint8_t descriptor, const std::vector<uint8_t>& pixels,
                     const std::vector<uint8_t>& palette = {});

// Pixel of the current back buffer.
uint32_t pixel(int x, int y);
// Compares a region of the back buffer with tests/golden/<name>.png (each channel within `tolerance`);
// GOLDEN_UPDATE=1 rewrites the file instead.
::testing::AssertionResult matchesGolden(const std::string& name, int x, int y, int w, int h,
                                         int tolerance = 2);

}  // namespace gfxtest
