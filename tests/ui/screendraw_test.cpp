// A screen's drawing order: its backdrop, the school of fish over it, then its widgets and their words.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/ini.h"
#include "gfx/gfx_support.h"
#include "gfx/renderer.h"
#include "gfx/sprite.h"
#include "support/test_support.h"
#include "ui/dialogscreen.h"
#include "ui/fishlayer.h"

using gfxtest::GfxTest;
using gfxtest::pixel;
using gfxtest::writeTga;

namespace {

// The cast makes the product size_t before the multiplication, so it is not computed in int.
void solid(const std::string& path, int w, int h, uint32_t argb) {
    writeTga(path, w, h, std::vector<uint32_t>(size_t(w) * h, argb));
}

// The layout has to be loaded first: addWidget names just the section "ok", and the file it
// belongs to comes from loadLayout.
struct BlueScreen : DialogScreen {
    BlueScreen() {
        loadLayout("screen.ini");
        addWidget("ok", 1);
    }
};

// Puts one kind of fish into a layer and hands that layer to the screens through the global
// fishLayer. The tests then place fish by hand, so their positions are known to the pixel.
class ScreenDrawTest : public GfxTest {
  protected:
    void SetUp() override {
        GfxTest::SetUp();
        iniFreeAll();
        solid("back.tga", 640, 480, 0xFF102060);
        solid("ok.tga", 100, 40, 0xFFC03020);
        solid("fish.tga", 48, 32, 0xFF30D040);
        testsupport::writeFile("screen.ini",
                               "[main]\nnormal=back.tga\nx=0\ny=0\n"
                               "[ok]\ntype=sprite\nx=100\ny=100\nnormal=ok.tga\nactive=ok.tga\n");
        fish = grLoadSprite("fish.tga", nullptr, 0);
        Sprite* glow = nullptr;
        // setKinds takes arrays, so the addresses of two single pointers serve as arrays of one
        // kind, whose glow picture is null.
        layer.setKinds(1, &fish, &glow);
        layer.setEnabled(true);
        fishLayer = &layer;
    }
    void TearDown() override {
        // The global is cleared first, so that nothing can reach the layer once its fish picture
        // is freed.
        fishLayer = nullptr;
        grFreeSprite(fish);
        iniFreeAll();
        GfxTest::TearDown();
    }
    // Fills the next slot of the layer's parallel arrays directly. The coordinates are the fish's
    // top left corner in whole pixels, turned into fixed point; there is no check against the
    // arrays' size.
    void place(int x, int y) {
        const int i = layer.count++;
        layer.pos[i] = {fxFromInt(x), fxFromInt(y)};
        layer.body[i] = fish;
        layer.frameTime[i] = fxFromInt(1);
    }
    Sprite* fish = nullptr;
    FishLayer layer;
};

TEST_F(ScreenDrawTest, FishSwimOverTheBackdropAndBehindTheWidgets) {
    BlueScreen screen;
    place(120, 110);  // half over the button
    place(300, 300);  // over the backdrop alone
    grBeginFrame();
    screen.draw();
    EXPECT_EQ(pixel(130, 120), 0xFFC03020u);  // the button hides the fish
    EXPECT_EQ(pixel(150, 135), 0xFFC03020u);
    // The button covers rows 100 to 139 and the 32-pixel fish rows 110 to 141, so two rows of it
    // stick out below.
    EXPECT_EQ(pixel(150, 141), 0xFF30D040u);  // the rest of that fish shows below the button
    EXPECT_EQ(pixel(320, 310), 0xFF30D040u);
    EXPECT_EQ(pixel(20, 20), 0xFF102060u);
    // The compared area spans x 90 to 229 and y 90 to 169: the button and the first fish, without
    // the second.
    EXPECT_TRUE(gfxtest::matchesGolden("fish_behind_button", 90, 90, 140, 80));
    screen.destroy(0);
}

}  // namespace
