// Span shading with no texture bound: a stage that reads the texture reads opaque white.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/device.h"
#include "platform/raster.h"

TEST(ShadeSpan, NoTextureReadsAsOpaqueWhite) {
    struct Case {
        uint32_t op;
        bool blend;
        uint32_t expected;
    } cases[] = {
        {plat::TOP_SELECTARG1, false, 0xFFFFFFFFu},
        {plat::TOP_SELECTARG1, true, 0xFFFFFFFFu},
        {plat::TOP_MODULATE, false, 0xFF336699u},
        {plat::TOP_MODULATE, true, 0xFF336699u},
    };
    auto scratch = std::make_unique<plat::SpanScratch>();
    for (const Case& c : cases) {
        plat::DrawState st;
        st.colorOp = st.alphaOp = c.op;
        st.blend = c.blend;
        plat::SpanInput in{};
        in.constDiffuse = c.op == plat::TOP_MODULATE ? 0xFF336699u : 0xFFFFFFFFu;
        std::vector<uint32_t> dst(21, 0xFF000000u);  // long enough for the eight-pixel loops and a tail
        plat::shadeSpan(st, in, *scratch, dst.data(), int(dst.size()));
        for (uint32_t px : dst) EXPECT_EQ(px, c.expected) << c.op << " blend " << c.blend;
    }
}
