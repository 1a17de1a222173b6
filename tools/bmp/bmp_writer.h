// SPDX-License-Identifier: MIT
// Windows bitmap files: the data generator writes its pictures with this,
// the tests and the fuzzers' seeds their hand-made ones.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace tilkana::bmp {

struct Format {
  int bits = 24;  // 1, 4 or 8 with a palette; 24 or 32 without
  // Each pixel takes the nearest of these colours (0xRRGGBB, at most 2^bits).
  std::vector<uint32_t> palette;
  bool topDown = false;  // rows from the top, as a negative height says
};

// BITMAPFILEHEADER + BITMAPINFOHEADER, uncompressed rows padded to four
// bytes, 96 dpi. `rgb` holds width × height pixels 0xRRGGBB, row by row from
// the top. Throws std::invalid_argument for a depth or palette it cannot write.
std::vector<uint8_t> Encode(int width, int height, std::span<const uint32_t> rgb,
                            const Format& format = {});

}  // namespace tilkana::bmp
