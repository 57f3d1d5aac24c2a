#pragma once
// Scaling the picture into a larger window or screen without a GPU: bilinear, sampled at pixel centres the
// way a GPU samples a texture drawn over the same rectangle, so both ways of presenting show the same
// picture. One size in, one size out, and back to a plain copy when they are equal.
#include <cstdint>
#include <vector>

namespace plat {

class PictureScaler {
  public:
    // Writes `src` (srcW x srcH pixels 0x??RRGGBB) scaled to dstW x dstH into `dst`, whose rows are
    // `dstPitch` pixels apart. The tables are made again only when a size changes.
    void scale(const uint32_t* src, int srcW, int srcH, uint32_t* dst, int dstPitch, int dstW, int dstH);

  private:
    void prepare(int srcW, int srcH, int dstW, int dstH);

    int srcW_ = 0, srcH_ = 0, dstW_ = 0, dstH_ = 0;
    std::vector<int32_t> colX_;   // per output column: the left source pixel
    std::vector<uint16_t> colW_;  // per output column: 256 - w, w for each of 4 channels, twice (8 weights)
    std::vector<int32_t> rowY_;   // per output row: the upper source row
    std::vector<uint16_t> rowW_;  // per output row: the weight of the lower row, 0..256
    std::vector<uint32_t> between_;  // one source row blended between two, with its last pixel repeated
};

}  // namespace plat
