// The renderer core over the software device: format probing, device creation fallbacks, the state
// cache and mode word, device loss and the full-screen switch, and the fatal failures.
#include "gfx/renderer.h"
#include "gfx/draw.h"
#include "gfx/gfx_support.h"
#include "gfx/sprite.h"
#include "platform/device.h"
#include "platform/msgbox.h"
#include "platform/window.h"

using namespace gfxtest;

namespace {

// Runs the renderer against a simulated adapter and compares its choices, its device calls and the
// resulting pixels with fixed values. Most tests change plat::adapterConfig() first and then call
// grInit again, because a change to the adapter shows in the formats and present parameters after
// the next grInit. Drawing tests go from grBeginFrame through the draw calls to a flush, a flip or
// a direct pixel read. The adapter settings and the current device are global state shared with
// the renderer, so the order of setup, grInit and checks matters.
class RendererTest : public GfxTest {};

// Gives the bit of one format in the adapter's textureFormats mask, counted from FMT_R8G8B8 as bit
// 0. The format must not lie below FMT_R8G8B8 or more than 31 above it, or the shift is undefined.
uint32_t formatBit(int format) {
    return 1u << (format - plat::FMT_R8G8B8);
}

TEST_F(RendererTest, TrueColourDesktopPicksThirtyTwoBitFormats) {
    const plat::PresentParams& pp = plat::currentDevice()->presentParams();
    EXPECT_EQ(pp.backBufferFormat, plat::FMT_X8R8G8B8);
    EXPECT_EQ(pp.windowed, 1);
    EXPECT_EQ(grBackBufferBits(), 32);
    EXPECT_EQ(fmtAlpha.format, plat::FMT_A8R8G8B8);
    EXPECT_EQ(fmtMask.format, plat::FMT_A8R8G8B8);
    EXPECT_EQ(fmtColor.format, plat::FMT_R8G8B8);  // the last supported candidate wins
    // Without three-byte textures the colour format stays X8R8G8B8.
    plat::adapterConfig().textureFormats = ~formatBit(plat::FMT_R8G8B8);
    // Probing has to run again to see the reduced mask; the fourth argument 0 keeps the device
    // windowed.
    grInit(640, 480, 16, 0, nullptr);
    EXPECT_EQ(fmtColor.format, plat::FMT_X8R8G8B8);
    EXPECT_EQ(fmtColor.bytesPerPixel, 4);
}

TEST_F(RendererTest, SixteenBitDeviceFormats) {
    plat::adapterConfig().desktop.format = plat::FMT_R5G6B5;
    grInit(640, 480, 16, 1, nullptr);
    EXPECT_EQ(plat::currentDevice()->presentParams().backBufferFormat, plat::FMT_R5G6B5);
    EXPECT_EQ(grBackBufferBits(), 16);
    EXPECT_EQ(fmtColor.format, plat::FMT_R5G6B5);
    EXPECT_EQ(fmtAlpha.format, plat::FMT_A4R4G4B4);
    EXPECT_EQ(fmtMask.format, plat::FMT_A1R5G5B5);
    // The three five-bit colour fields fill bits 0 to 14, which leaves bit 15 for the single alpha
    // bit.
    EXPECT_EQ(fmtMask.alphaShift, 15);
    // Clearing one bit leaves the other formats on offer, so the mask format falls back to the
    // four-bit alpha format that fmtAlpha already uses.
    plat::adapterConfig().textureFormats = ~formatBit(plat::FMT_A1R5G5B5);
    grInit(640, 480, 16, 1, nullptr);
    EXPECT_EQ(fmtMask.format, plat::FMT_A4R4G4B4);
}

// A desktop at 100 on a device that reaches 100 asks for 85, and a desktop at 60 keeps 60. A
// desktop at 100 on a device limited to 60 asks for 0, which in Direct3D means the default rate.
TEST_F(RendererTest, FullScreenRefreshRate) {
    struct Case {
        int desktop, deviceMax, asked;
    } cases[] = {{100, 100, 85}, {60, 60, 60}, {100, 60, 0}};
    for (const Case& c : cases) {
        plat::adapterConfig().desktop.refreshRate = c.desktop;
        plat::adapterConfig().maxRefreshRate = c.deviceMax;
        grInit(640, 480, 32, 1, nullptr);
        ASSERT_TRUE(plat::currentDevice());
        EXPECT_EQ(plat::currentDevice()->presentParams().fullScreenRefreshRate, c.asked) << c.desktop;
        EXPECT_EQ(plat::currentDevice()->presentParams().windowed, 0);
    }
    EXPECT_EQ(grRequestedFullScreen(), 1);
}

TEST_F(RendererTest, RepeatedQuadsCostNoStateCalls) {
    writeTga("s.tga", 8, 8, std::vector<uint32_t>(64, 0xFFFFFFFFu), 32);
    Sprite* s = grLoadSprite("s.tga", nullptr, 0);
    grBeginFrame();
    grDrawSprite(0, 0, s, 0);
    // Quads are batched, so the first one must be flushed before the counter is read; otherwise
    // its own state calls could be counted against the second quad.
    grFlushQuads();
    const int before = plat::currentDevice()->stateCalls();
    grDrawSprite(20, 0, s, 0);
    grFlushQuads();
    EXPECT_EQ(plat::currentDevice()->stateCalls(), before);
}

TEST_F(RendererTest, VertexRingWrapsAfterSixtyFourQuads) {
    grBeginFrame();
    // Seventy quads go six past the wrap at 64. They are 4 pixels wide and 8 apart, and the last
    // ends at x = 556, so none overlaps another or leaves the 640-pixel frame.
    for (int i = 0; i < 70; ++i) grFillRect(i * 8, 0, i * 8 + 4, 4, 0xFFFFFFFFu);
    grFlushQuads();
    // The early quads are checked too, since a wrap that overwrote vertices not yet drawn would
    // lose those and not the late ones.
    for (int i = 0; i < 70; ++i) EXPECT_EQ(pixel(i * 8 + 1, 1), 0xFFFFFFFFu) << i;
}

TEST_F(RendererTest, UnknownBlendByteKeepsTheBlend) {
    writeTga("g.tga", 4, 4, std::vector<uint32_t>(16, 0xFF204060u), 32);
    Sprite* s = grLoadSprite("g.tga", nullptr, 0);
    grBeginFrame();
    grFillRect(0, 0, 40, 10, 0xFF101010u);
    // Added to the grey backdrop, 0x204060 + 0x101010 gives 0x305070.
    grDrawSpriteFx(kModeAdd, 0, 0, s, 0xFFFFFFFFu, 0);            // additive
    // The lower three bytes equal those of kModeAdd and the top byte is 0x00 instead of 0x1F. It
    // must follow the additive sprite directly, because the blend it keeps is the one set last.
    grDrawSpriteFx(0x00010202, 10, 0, s, 0xFFFFFFFFu, 0);         // still additive
    // With alpha 0xFF the normal blend replaces the backdrop, so 0x204060 comes out unchanged and
    // shows that additive blending was left again.
    grDrawSpriteFx(kModeTextureAlpha, 20, 0, s, 0xFFFFFFFFu, 0);  // normal
    EXPECT_EQ(pixel(1, 1), 0xFF305070u);
    EXPECT_EQ(pixel(11, 1), 0xFF305070u);
    EXPECT_EQ(pixel(21, 1), 0xFF204060u);
}

// Needs no device, hence no fixture. The additive words differ from their normal partners in the
// top byte alone: kModeTinted is 0x1E010404 and kModeAddTinted is 0x1F010404.
TEST(ModeWord, NamedModesAreTheDocumentedWords) {
    struct Case {
        ModeWord named, word;
    } cases[] = {
        {kModeOpaque, 0x1E010201}, {kModeTextureAlpha, 0x1E010202}, {kModeFaded, 0x1E010204},
        {kModeTinted, 0x1E010404}, {kModeVertexColour, 0x1E010303}, {kModeVertexOpaque, 0x1E010301},
        {kModeAdd, 0x1F010202},    {kModeAddTinted, 0x1F010404},    {kModeAddColourInAlpha, 0x1F010302},
    };
    for (const Case& c : cases) EXPECT_EQ(c.named, c.word) << std::hex << c.word;
    EXPECT_EQ(grModeBlend(kModeAdd), kBlendAdditive);
    EXPECT_EQ(grModeColourOp(kModeVertexColour), plat::TOP_SELECTARG2);
    EXPECT_EQ(grModeAlphaOp(kModeOpaque), plat::TOP_DISABLE);
}

TEST_F(RendererTest, DeviceLossReloadsEverySpriteWithTheSamePixels) {
    writeTga("data/a.tga", 40, 30, std::vector<uint32_t>(1200, 0xC0A05020u), 32);
    // At 300 pixels wide this picture needs two tiles, so the reload has to restore a second tile
    // as well.
    writeTga("data/b.tga", 300, 20, std::vector<uint32_t>(6000, 0xFF00FF80u), 24);
    Sprite* a = grLoadSprite("data/a.tga", nullptr, 0);
    Sprite* b = grLoadSprite("data/b.tga", nullptr, 0);
    grSetSpriteAnim(a, 100, 2);
    // Returns a copy of the shown frame, so that a later comparison does not depend on the
    // renderer's own buffer, which the loss may replace.
    auto drawScene = [&]() {
        grBeginFrame();
        grFillRect(0, 0, 320, 100, 0xFF303030u);
        grDrawSprite(5, 5, a, 0);
        grDrawSprite(0, 50, b, 0);
        grFlip();
        int w, h;
        const uint32_t* f = grReadFrame(&w, &h);
        return std::vector<uint32_t>(f, f + size_t(w) * h);
    };
    const std::vector<uint32_t> before = drawScene();
    plat::Device* oldDevice = plat::currentDevice();
    plat::deviceSimulateLoss();
    // Nothing is reloaded by hand here: drawing the next frame has to notice the loss and recover
    // by itself.
    const std::vector<uint32_t> after = drawScene();
    EXPECT_NE(plat::currentDevice(), nullptr);
    // Callers keep their Sprite pointers over a loss, so the reload must refill the same object
    // and not register a new one.
    EXPECT_EQ(spriteFind("data/a.tga"), a);
    EXPECT_EQ(a->frames, 2);
    // The file has 30 rows and the sprite two frames, so 30 / 2 = 15 shows that the layout was
    // applied again after the reload.
    EXPECT_EQ(a->height, 15);
    EXPECT_TRUE(a->tiles[0].page && b->tiles[1].page);
    EXPECT_TRUE(before == after);
    (void)oldDevice;
    // The full-screen switch goes the same way.
    grInit(640, 480, 16, 1, nullptr);
    EXPECT_TRUE(drawScene() == before);
}

TEST_F(RendererTest, NoDrawingWithoutDevice) {
    // From here on there is no device, and each call below has to return without touching one.
    grDone();
    grBeginFrame();
    grFillRect(0, 0, 10, 10, 0xFFFFFFFFu);
    grDrawLine(0, 0, 5, 5, 0xFFFFFFFFu);
    grFlip();
    EXPECT_EQ(grReadFrame(nullptr, nullptr), nullptr);
    EXPECT_FALSE(grSaveScreenshot("x.png"));
    grInit(640, 480, 16, 0, nullptr);
}

TEST_F(RendererTest, ScreenshotIsAPng) {
    grBeginFrame();
    grFillRect(0, 0, 10, 10, 0xFFFF0000u);
    ASSERT_TRUE(grSaveScreenshot("shot.png"));
    const std::string png = testsupport::readFile("shot.png");
    // A PNG file starts with an eight-byte signature, so a real picture must be longer. The check
    // also keeps substr below within the string.
    ASSERT_GT(png.size(), 8u);
    // Byte 0 of the signature is not a letter; the name follows in bytes 1 to 3.
    EXPECT_EQ(png.substr(1, 3), "PNG");
}

TEST_F(RendererTest, DebugTextIsLaidOverThePicture) {
    grBeginFrame();
    grDebugText(10, 10, "Hi 60", 0xFF00FF00u);
    grFlip();
    int lit = 0;
    for (int y = 10; y < 17; ++y)
        for (int x = 10; x < 40; ++x) lit += pixel(x, y) == 0xFF00FF00u;
    // The loops look at 7 rows of 30 pixels, 210 in all. A lower bound on the lit ones proves that
    // text is there without fixing the shape of the glyphs.
    EXPECT_GT(lit, 20);
    grBeginFrame();
    grFlip();
    EXPECT_EQ(pixel(10, 10), 0xFF000000u);  // shown once
}

using RendererDeathTest = RendererTest;

// Each case runs in a child process, so its broken adapter settings do not reach the next case or
// the other tests. The exit code is 0 even though start-up failed.
TEST_F(RendererDeathTest, FatalFailuresEndWithAnErrorBox) {
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    struct Case {
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*setup)();
        const char* message;
    } cases[] = {
        {[] { plat::adapterConfig().libraryPresent = false; },
         "The program need DirectX 8.0 or higher version"},
        {[] { plat::adapterConfig().textureOpCaps = plat::TEXOPCAPS_MODULATE; },
         "Video card compatible with DirectX 8.0 or higher version not found"},
        {[] { plat::adapterConfig().desktop.format = plat::FMT_A4R4G4B4; },  // a mode nothing can render into
         "The program needs video hardware supported DirectX 8.0 or higher version"},
    };
    for (const Case& c : cases) {
        // The death test matches the child's stderr against a regular expression, which is why the
        // brackets around Error are escaped. The message hook is cleared first so that the text is
        // not caught by a hook.
        EXPECT_EXIT(
            {
                plat::setMessageBoxHook(nullptr);
                c.setup();
                plat::adapterConfig().backBufferFormats = 0;
                grInit(640, 480, 16, 1, nullptr);
            },
            ::testing::ExitedWithCode(0), std::string("\\[Error\\] ") + c.message);
    }
}

}  // namespace

namespace {

LRESULT testWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return plat::defWindowProc(hwnd, message, wParam, lParam);
}

TEST_F(RendererTest, SwitchesAGameWindowBetweenWindowedAndFullScreen) {
    ASSERT_TRUE(plat::videoInit());
    plat::registerClass("gfxtest", testWindowProc);
    // Created at 320 by 200, so a client width of 640 later can come only from grInit.
    HWND window = plat::createWindow("gfxtest", "test", WS_POPUP | WS_VISIBLE, 0, 0, 320, 200);
    ASSERT_TRUE(window);
    grInit(640, 480, 16, 0, window);
    RECT client{};
    ASSERT_TRUE(plat::getClientRect(window, &client));
    EXPECT_EQ(client.right - client.left, 640);  // sized for the back buffer
    EXPECT_EQ(plat::currentDevice()->presentParams().deviceWindow, window);
    grBeginFrame();
    grFillRect(0, 0, 8, 8, 0xFFFFFFFFu);
    grFlip();
    grInit(640, 480, 16, 1, window);  // the Alt+Enter switch
    EXPECT_EQ(plat::currentDevice()->presentParams().windowed, 0);
    grBeginFrame();
    grFlip();
    // The renderer is moved off the window before the window is destroyed, so no device is left
    // presenting into a dead handle.
    grInit(640, 480, 16, 0, nullptr);
    plat::destroyWindow(window);
    // Windows does not unregister a class while a window of it exists, so this comes after
    // destroyWindow.
    plat::unregisterClass("gfxtest");
}

}  // namespace
