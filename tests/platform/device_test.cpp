// The software device on its own: fill rule, texture formats, blending and lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/device.h"

using namespace plat;

namespace {

// Draws small scenes on a software device with a 64 by 32 back buffer and compares the resulting
// pixels with colours worked out by hand or with a second drawing. SetUp leaves a scene open over
// an opaque black frame, with one vertex buffer and one index buffer ready. A test sets its render
// states, writes corners into the vertex buffer, draws, and reads the result through at() or
// frame(). The device is created anew for every test, so states set in one do not carry into the
// next. TearDown closes the scene that SetUp, or the test itself, left open.
class DeviceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The settings are assigned through the returned reference and outlive this call, so they
        // go back to their defaults before the library is loaded and a device made.
        adapterConfig() = AdapterConfig{};
        adapterConfig().desktopFromSystem = false;
        ASSERT_TRUE(deviceLibraryLoad());
        d3d = direct3DCreate(120);
        ASSERT_TRUE(d3d);
        PresentParams pp{};
        pp.backBufferWidth = 64;
        // The tests count on this size: at() and the copies of whole frames take 64 pixels to a
        // row and 32 rows, so a change here has to be made there too.
        pp.backBufferHeight = 32;
        pp.backBufferFormat = FMT_X8R8G8B8;
        pp.windowed = 1;
        ASSERT_EQ(d3d->createDevice(0, nullptr, CREATE_HARDWARE_VERTEXPROCESSING, &pp, &dev), DEV_OK);
        // Room for 256 vertices of 32 bytes; BadCallsAreRefused depends on that limit.
        dev->createVertexBuffer(256 * 32, USAGE_DYNAMIC, 0x1C4, POOL_DEFAULT, &vb);
        dev->createIndexBuffer(12, USAGE_WRITEONLY, FMT_INDEX16, POOL_MANAGED, &ib);
        uint8_t* mem;
        ib->lock(0, 12, &mem, 0);
        // Two triangles that share the edge between corners 1 and 2. Six 16-bit indices fill the
        // 12 bytes exactly, which is why a third triangle must be refused.
        const uint16_t idx[6] = {0, 1, 2, 1, 3, 2};
        memcpy(mem, idx, 12);
        ib->unlock();
        dev->setRenderState(RS_SHADEMODE, SHADE_GOURAUD);
        dev->setRenderState(RS_LASTPIXEL, 1);
        dev->setTextureStageState(0, TSS_MAGFILTER, TEXF_LINEAR);
        dev->setTextureStageState(0, TSS_ADDRESSU, TADDRESS_CLAMP);
        dev->setTextureStageState(0, TSS_ADDRESSV, TADDRESS_CLAMP);
        dev->setViewport(Viewport{0, 0, 64, 32, 0, 1});
        dev->beginScene();
        // Additive tests start from this black, so a colour read back is the sum of what was drawn
        // over it.
        dev->clear(0, nullptr, CLEAR_TARGET, 0xFF000000u, 1, 0);
    }
    void TearDown() override {
        dev->endScene();
        vb->release();
        ib->release();
        dev->release();
        deviceLibraryFree();
    }
    // A colour-only quad with the game's corner order (top-left, bottom-left, top-right, bottom-right).
    void quad(float x0, float y0, float x1, float y1, uint32_t colour) {
        // Four corners of 32 bytes make the 128 locked here. The same buffer is rewritten for each
        // quad, with a discard, so an earlier quad must not change when a later one overwrites its
        // corners.
        uint8_t* mem;
        vb->lock(0, 128, &mem, LOCK_DISCARD);
        Vertex* v = reinterpret_cast<Vertex*>(mem);
        v[0] = {x0, y0, 0.5f, 0.5f, colour, 0, 0, 0};
        v[1] = {x0, y1, 0.5f, 0.5f, colour, 0, 0, 1};
        v[2] = {x1, y0, 0.5f, 0.5f, colour, 0, 1, 0};
        v[3] = {x1, y1, 0.5f, 0.5f, colour, 0, 1, 1};
        vb->unlock();
        dev->setStreamSource(0, vb, 32);
        dev->setIndices(ib, 0);
        dev->drawIndexedPrimitive(PT_TRIANGLELIST, 0, 4, 0, 2);
    }
    // Goes through frame() for each pixel, so a read shows the drawing issued up to then.
    uint32_t at(int x, int y) const { return dev->frame()[y * 64 + x]; }
    // Takes the vertex colour alone and adds it to the frame with both factors one. A pixel
    // covered twice shows double the colour, 0x10 becoming 0x20, and a pixel missed stays black.
    void additiveColour() {
        dev->setTextureStageState(0, TSS_COLOROP, TOP_SELECTARG2);
        dev->setTextureStageState(0, TSS_ALPHAOP, TOP_SELECTARG2);
        dev->setRenderState(RS_ALPHABLENDENABLE, 1);
        dev->setRenderState(RS_SRCBLEND, BLEND_ONE);
        dev->setRenderState(RS_DESTBLEND, BLEND_ONE);
    }

    Direct3D* d3d = nullptr;
    Device* dev = nullptr;
    VertexBuffer* vb = nullptr;
    IndexBuffer* ib = nullptr;
};

TEST_F(DeviceTest, TopLeftRuleLeavesNoGapAndNoOverlap) {
    // Quads sharing edges at fractional and half-pixel positions, added on top of each other: every
    // covered pixel is lit exactly once.
    additiveColour();
    quad(2.5f, 1.3f, 10.25f, 9.5f, 0xFF101010u);
    quad(10.25f, 1.3f, 20.5f, 9.5f, 0xFF101010u);
    quad(2.5f, 9.5f, 20.5f, 15.7f, 0xFF101010u);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x) {
            // Pixel centres lie at whole coordinates. In x, 2.5 to 10.25 covers 3 to 10 and 10.25
            // to 20.5 covers 11 to 20; in y, 1.3 to 9.5 covers 2 to 9 and 9.5 to 15.7 covers 10 to
            // 15. Together that is one block without a gap.
            bool inside = x >= 3 && x <= 20 && y >= 2 && y <= 15;
            ASSERT_EQ(at(x, y), inside ? 0xFF101010u : 0xFF000000u) << x << "," << y;
        }
}

TEST_F(DeviceTest, RotatedQuadHasNoSeam) {
    // A rotated square drawn additively: its two triangles meet on the diagonal without overlap.
    additiveColour();
    uint8_t* mem;
    vb->lock(0, 128, &mem, LOCK_DISCARD);
    Vertex* v = reinterpret_cast<Vertex*>(mem);
    const uint32_t c = 0xFF202020u;
    v[0] = {16.0f, 2.3f, 0.5f, 0.5f, c, 0, 0, 0};   // top
    v[1] = {5.7f, 16.0f, 0.5f, 0.5f, c, 0, 0, 1};   // left
    v[2] = {29.1f, 13.0f, 0.5f, 0.5f, c, 0, 1, 0};  // right
    v[3] = {18.9f, 27.4f, 0.5f, 0.5f, c, 0, 1, 1};  // bottom (not a parallelogram: two triangles)
    vb->unlock();
    dev->setStreamSource(0, vb, 32);
    dev->setIndices(ib, 0);
    dev->drawIndexedPrimitive(PT_TRIANGLELIST, 0, 4, 0, 2);
    int lit = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) {
            // A pixel drawn by both triangles would read 0xFF404040 and stop the test here.
            ASSERT_TRUE(at(x, y) == 0xFF000000u || at(x, y) == 0xFF202020u) << x << "," << y;
            lit += at(x, y) != 0xFF000000u;
        }
    // The shape has an area of about 298 pixels, so this asks for roughly half of it and rules out
    // a frame left nearly empty.
    EXPECT_GT(lit, 150);
}

TEST_F(DeviceTest, BilinearClampAtThePageBorderMatchesRepeatedEdgeTexels) {
    // A rotated, filtered quad reading past the page's border clamps there: it must look the same as
    // the same texels drawn from inside a page whose border texels are repeated outwards. The cases
    // cover small and large footprints and spans of many lengths, so every sampling path takes part.
    auto pattern = [](int x, int y) {
        return uint32_t((x * 37 + y * 11) & 255) << 24 | uint32_t((x * 53) & 255) << 16 |
               uint32_t((y * 71) & 255) << 8 | uint32_t(((x ^ y) * 29) & 255);
    };
    // A page whose texel (x, y) is the pattern's at (x - dx, y - dy), clamped to the pattern page.
    auto page = [&](int dx, int dy) {
        Texture* t = nullptr;
        // EXPECT rather than ASSERT, because a lambda that returns a value cannot use the bare
        // return in a fatal assertion.
        EXPECT_EQ(dev->createTexture(256, 256, 1, 0, FMT_A8R8G8B8, POOL_MANAGED, &t), DEV_OK);
        LockedRect lr{};
        EXPECT_EQ(t->lockRect(&lr), DEV_OK);
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x)
                static_cast<uint32_t*>(lr.bits)[y * 256 + x] =
                    pattern(std::clamp(x - dx, 0, 255), std::clamp(y - dy, 0, 255));
        t->unlockRect();
        return t;
    };
    dev->setTextureStageState(0, TSS_COLOROP, TOP_SELECTARG1);
    dev->setTextureStageState(0, TSS_ALPHAOP, TOP_SELECTARG1);
    auto draw = [&](Texture* t, float u0, float v0, float size) {
        dev->clear(0, nullptr, CLEAR_TARGET, 0xFF000000u, 1, 0);
        dev->setTexture(0, t);
        // A square of side 22 turned by 0.4 radians reaches about 14.4 pixels from its centre each
        // way, so it spans y from 1.8 to 30.6 and fits the 32 rows uncut.
        const double a = 0.4, h = 11, cx = 32.3, cy = 16.2;
        auto corner = [&](double sx, double sy, float u, float v) {
            return Vertex{float(cx + sx * h * std::cos(a) - sy * h * std::sin(a)),
                          float(cy + sx * h * std::sin(a) + sy * h * std::cos(a)),
                          0.5f,
                          0.5f,
                          0xFFFFFFFFu,
                          0,
                          u / 256,
                          v / 256};
        };
        uint8_t* mem;
        vb->lock(0, 128, &mem, LOCK_DISCARD);
        Vertex* v = reinterpret_cast<Vertex*>(mem);
        v[0] = corner(-1, -1, u0, v0);
        v[1] = corner(-1, 1, u0, v0 + size);
        v[2] = corner(1, -1, u0 + size, v0);
        v[3] = corner(1, 1, u0 + size, v0 + size);
        vb->unlock();
        dev->setStreamSource(0, vb, 32);
        dev->setIndices(ib, 0);
        dev->drawIndexedPrimitive(PT_TRIANGLELIST, 0, 4, 0, 2);
        // Copied out because the next draw clears the frame, and the two pictures are compared
        // afterwards.
        return std::vector<uint32_t>(dev->frame(), dev->frame() + 64 * 32);
    };
    // The sizes give about 0.45, 1.8 and 4.1 texels per pixel on the 22-pixel square. In the first
    // case u runs from -3 to 7 on the pattern page and from 97 to 107 on the shifted one, where
    // columns 97 to 99 repeat the pattern's column 0.
    struct Case {
        float u0, v0, size;  // texels of the pattern page the quad maps
        int dx, dy;          // where the same texels lie inside the other page
    } cases[] = {{-3, -2, 10, 100, 100},
                 {-2, -5, 40, 100, 100},
                 {-4, -3, 90, 100, 100},
                 {220, 214, 40, -100, -100},
                 {-2, 250, 44, 100, -100}};
    Texture* pattern0 = page(0, 0);
    for (const Case& c : cases) {
        Texture* shifted = page(c.dx, c.dy);
        const std::vector<uint32_t> border = draw(pattern0, c.u0, c.v0, c.size);
        const std::vector<uint32_t> inside = draw(shifted, c.u0 + c.dx, c.v0 + c.dy, c.size);
        int lit = 0;
        for (int i = 0; i < 64 * 32; ++i) {
            lit += border[size_t(i)] != 0xFF000000u;
            // Only the three colour channels are compared, each to within 2; the alpha byte is
            // left out.
            for (int sh = 0; sh < 24; sh += 8)
                ASSERT_LE(
                    std::abs(int((border[size_t(i)] >> sh) & 255) - int((inside[size_t(i)] >> sh) & 255)), 2)
                    << "case " << c.u0 << "," << c.v0 << " pixel " << i % 64 << "," << i / 64;
        }
        EXPECT_GT(lit, 300);
        // Unbound before its release, so the device is not left with a released page as its
        // current texture.
        dev->setTexture(0, nullptr);
        shifted->release();
    }
    pattern0->release();
}

TEST_F(DeviceTest, TexturesOfEveryFormatSampleAsArgb) {
    // Texel bytes stand in memory order, lowest first. For A4R4G4B4, 5A C3 is the word 0xC35A, and
    // each four-bit channel is repeated to fill eight: C gives CC, 3 gives 33. Formats without
    // alpha must read as opaque, even X8R8G8B8 with a stored top byte of 0.
    struct Case {
        int format;
        std::vector<uint8_t> texel;
        uint32_t argb;
    } cases[] = {{FMT_R8G8B8, {0x30, 0x20, 0x10}, 0xFF102030u},
                 {FMT_A8R8G8B8, {0x30, 0x20, 0x10, 0x80}, 0x80102030u},
                 {FMT_X8R8G8B8, {0x30, 0x20, 0x10, 0x00}, 0xFF102030u},
                 {FMT_R5G6B5, {0xFF, 0xFF}, 0xFFFFFFFFu},
                 {FMT_R5G6B5, {0x1F, 0x00}, 0xFF0000FFu},
                 {FMT_X1R5G5B5, {0x00, 0x7C}, 0xFFFF0000u},
                 {FMT_A1R5G5B5, {0xE0, 0x03}, 0x0000FF00u},
                 {FMT_A4R4G4B4, {0x5A, 0xC3}, 0xCC3355AAu}};
    for (const Case& c : cases) {
        Texture* t = nullptr;
        ASSERT_EQ(dev->createTexture(256, 256, 1, 0, c.format, POOL_MANAGED, &t), DEV_OK) << c.format;
        LockedRect lr{};
        ASSERT_EQ(t->lockRect(&lr), DEV_OK);
        EXPECT_EQ(lr.pitch, 256 * int(c.texel.size()));
        // One texel in row 3, column 5, away from the origin, so a wrong pitch or texel size
        // shows. With three bytes per texel the offset is 768 * 3 + 15 = 2319.
        memcpy(static_cast<uint8_t*>(lr.bits) + lr.pitch * 3 + 5 * c.texel.size(), c.texel.data(),
               c.texel.size());
        t->unlockRect();
        // argb() has to come before the size check: it is the read that leaves the page held as
        // four bytes per texel, which the next lock turns back into the written format.
        EXPECT_EQ(t->argb()[3 * 256 + 5], c.argb) << c.format;
        // Drawn, the page holds its texels once, as drawn; written again, it gives back what was written.
        EXPECT_EQ(t->heldBytes(), 256u * 256 * 4) << c.format;
        ASSERT_EQ(t->lockRect(&lr), DEV_OK);
        EXPECT_EQ(t->heldBytes(), 256u * 256 * c.texel.size()) << c.format;
        EXPECT_EQ(memcmp(static_cast<uint8_t*>(lr.bits) + lr.pitch * 3 + 5 * c.texel.size(), c.texel.data(),
                         c.texel.size()),
                  0)
            << c.format;
        t->unlockRect();
        t->release();
    }
    Texture* none = nullptr;
    // A page of another size is refused, so there is nothing to release.
    EXPECT_NE(dev->createTexture(128, 128, 1, 0, FMT_A8R8G8B8, POOL_MANAGED, &none), DEV_OK);
}

TEST_F(DeviceTest, LineStripDrawsEachPixelOnceAndTheLastWhenAsked) {
    additiveColour();
    uint8_t* mem;
    vb->lock(0, 3 * 32, &mem, LOCK_DISCARD);
    Vertex* v = reinterpret_cast<Vertex*>(mem);
    v[0] = {2, 2, 0.5f, 0.5f, 0xFF404040u, 0, 0, 0};
    v[1] = {10, 2, 0.5f, 0.5f, 0xFF404040u, 0, 0, 0};
    v[2] = {10, 8, 0.5f, 0.5f, 0xFF404040u, 0, 0, 0};
    vb->unlock();
    dev->setStreamSource(0, vb, 32);
    // Two segments from three vertices, meeting at (10, 2). Drawn additively, that corner would
    // read 0xFF808080 if both segments lit it.
    dev->drawPrimitive(PT_LINESTRIP, 0, 2);
    for (int x = 2; x <= 10; ++x) EXPECT_EQ(at(x, 2), 0xFF404040u) << x;
    // The end point (10, 8) is lit because SetUp turned RS_LASTPIXEL on.
    for (int y = 3; y <= 8; ++y) EXPECT_EQ(at(10, y), 0xFF404040u) << y;
    EXPECT_EQ(at(11, 2), 0xFF000000u);
    EXPECT_EQ(at(10, 9), 0xFF000000u);
}

// A frame repeating the last one is left standing, but never over what changed outside its commands:
// texels, text laid over the frame, a line drawn straight into it.
TEST_F(DeviceTest, AStillFrameIsDrawnAgainWhenSomethingOutsideItsCommandsChanged) {
    Texture* t = nullptr;
    ASSERT_EQ(dev->createTexture(256, 256, 1, 0, FMT_A8R8G8B8, POOL_MANAGED, &t), DEV_OK);
    // One colour over the whole page, so filtering cannot alter the value and the middle of the
    // quad must match it exactly.
    auto paint = [&](uint32_t argb) {
        LockedRect lr{};
        ASSERT_EQ(t->lockRect(&lr), DEV_OK);
        std::fill_n(static_cast<uint32_t*>(lr.bits), 256 * 256, argb);
        t->unlockRect();
    };
    paint(0xFF204060u);
    dev->setTextureStageState(0, TSS_COLOROP, TOP_SELECTARG1);
    dev->setTextureStageState(0, TSS_ALPHAOP, TOP_SELECTARG1);
    // The still screen: cleared, one textured quad; optionally a line across its top row.
    auto frame = [&](bool line) {
        // Closes the scene left open by SetUp or by the previous call; the new one stays open for
        // TearDown.
        dev->endScene();
        dev->beginScene();
        dev->clear(0, nullptr, CLEAR_TARGET, 0xFF000000u, 1, 0);
        dev->setTexture(0, t);
        quad(8, 8, 24, 24, 0xFFFFFFFFu);
        dev->setTexture(0, nullptr);
        if (line) {
            uint8_t* mem;
            vb->lock(0, 64, &mem, LOCK_DISCARD);
            Vertex* v = reinterpret_cast<Vertex*>(mem);
            v[0] = {0, 0, 0.5f, 0.5f, 0xFFFFFFFFu, 0, 0, 0};
            v[1] = {40, 0, 0.5f, 0.5f, 0xFFFFFFFFu, 0, 0, 0};
            vb->unlock();
            dev->setStreamSource(0, vb, 32);
            dev->drawPrimitive(PT_LINESTRIP, 0, 1);
        }
        // The pixels are requested for the effect alone, so each call ends with a finished frame
        // for the next one to repeat.
        dev->frame();
    };
    frame(false);
    EXPECT_EQ(at(16, 16), 0xFF204060u);
    frame(false);  // the same again: left standing, the same pixels
    EXPECT_EQ(at(16, 16), 0xFF204060u);
    EXPECT_EQ(at(2, 2), 0xFF000000u);

    paint(0xFF00FF00u);
    frame(false);
    EXPECT_EQ(at(16, 16), 0xFF00FF00u) << "new texels under the same commands";

    // Writes one pixel inside the quad without any drawing call. The following frame issues the
    // same commands as before, so the green comes back only if it is really drawn again.
    dev->frameForOverlay()[16 * 64 + 16] = 0xFFFFFFFFu;
    frame(false);
    EXPECT_EQ(at(16, 16), 0xFF00FF00u) << "text laid over the last frame stayed";

    frame(true);
    // On the line, which runs from x 0 to 40, and outside the quad, so afterwards only the clear
    // can turn it black.
    EXPECT_EQ(at(30, 0), 0xFFFFFFFFu);
    frame(false);
    EXPECT_EQ(at(30, 0), 0xFF000000u) << "the last frame's line stayed";
    t->release();
}

TEST_F(DeviceTest, BadCallsAreRefused) {
    dev->setStreamSource(0, vb, 32);
    dev->setIndices(ib, 0);
    // Three triangles need nine indices and the buffer holds six.
    EXPECT_NE(dev->drawIndexedPrimitive(PT_TRIANGLELIST, 0, 4, 0, 3), DEV_OK);  // more indices than there are
    // Ten joined segments need eleven vertices, 250 to 260, while the last in the buffer is 255.
    EXPECT_NE(dev->drawPrimitive(PT_LINESTRIP, 250, 10), DEV_OK);
    // The base is added to each index, so 0 to 3 become 300 to 303.
    dev->setIndices(ib, 300);  // indices beyond the vertex buffer
    EXPECT_NE(dev->drawIndexedPrimitive(PT_TRIANGLELIST, 0, 4, 0, 2), DEV_OK);
}

TEST_F(DeviceTest, LostDeviceReportsItUntilReleased) {
    EXPECT_EQ(dev->testCooperativeLevel(), DEV_OK);
    // Takes no device argument, yet the existing device must report the loss from both calls
    // below.
    deviceSimulateLoss();
    EXPECT_NE(dev->testCooperativeLevel(), DEV_OK);
    EXPECT_EQ(dev->present(nullptr, nullptr, nullptr, nullptr), DEV_ERR_DEVICELOST);
}

}  // namespace
