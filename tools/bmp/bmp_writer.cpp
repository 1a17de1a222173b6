// SPDX-License-Identifier: MIT
#include "bmp/bmp_writer.h"

#include <limits>
#include <stdexcept>

namespace tilkana::bmp {
namespace {

// Builds the file front to back in one byte vector: headers, then the palette, then the rows.
// Put16 and Put32 write the low byte first, as the format wants, whatever the machine's own order.
// Encode checks its arguments before anything is written, and Header and Nearest rely on that.
void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(v & 0xFF);
  out.push_back((v >> 8) & 0xFF);
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

std::vector<uint8_t> Header(int w, int h, int bits, int colours, uint32_t image_bytes) {
  // Pixels start after both headers and a full palette: with 4 bits that is 14 + 40 + 4 * 16 =
  // 118.
  const uint32_t offset = 14 + 40 + 4 * colours;
  std::vector<uint8_t> out;
  out.push_back('B');
  out.push_back('M');
  Put32(out, offset + image_bytes);
  Put32(out, 0);
  Put32(out, offset);
  Put32(out, 40);
  Put32(out, static_cast<uint32_t>(w));
  // A negative height wraps to its two's complement, so -2 is stored as 0xFFFFFFFE.
  Put32(out, static_cast<uint32_t>(h));
  Put16(out, 1);
  Put16(out, bits);
  Put32(out, 0);  // BI_RGB
  Put32(out, image_bytes);
  Put32(out, 3780);  // 96 dpi
  Put32(out, 3780);
  Put32(out, colours);
  Put32(out, 0);
  return out;
}

// The first of the palette's colours nearest to p.
uint32_t Nearest(const std::vector<uint32_t>& palette, uint32_t p) {
  int best = 0;
  long best_d = std::numeric_limits<long>::max();
  for (size_t i = 0; i < palette.size(); ++i) {
    long d = 0;
    for (int shift : {16, 8, 0}) {
      const long e = static_cast<long>((p >> shift) & 0xFF) - ((palette[i] >> shift) & 0xFF);
      d += e * e;
    }
    if (d < best_d) {
      best_d = d;
      best = static_cast<int>(i);
    }
  }
  return static_cast<uint32_t>(best);
}

}  // namespace

std::vector<uint8_t> Encode(int width, int height, std::span<const uint32_t> rgb,
                            const Format& format) {
  const int bits = format.bits;
  const bool indexed = bits == 1 || bits == 4 || bits == 8;
  if (!indexed && bits != 24 && bits != 32) throw std::invalid_argument("bad bit depth");
  if (width < 0 || height < 0 || rgb.size() != static_cast<size_t>(width) * height)
    throw std::invalid_argument("bad picture size");
  const size_t colours = indexed ? size_t{1} << bits : 0;
  // An empty palette must be refused, since Nearest would still answer with index 0.
  if (indexed && (format.palette.empty() || format.palette.size() > colours))
    throw std::invalid_argument("bad palette size");
  // Rounds the bits up to whole 32-bit words: 3 pixels of 24 bits are 72 bits, so 3 words or 12
  // bytes.
  const int stride = (width * bits + 31) / 32 * 4;
  std::vector<uint8_t> out =
      Header(width, format.topDown ? -height : height, bits, static_cast<int>(colours),
             static_cast<uint32_t>(stride) * height);
  // Unused entries are written as black, because the header's offset counts the full table.
  for (size_t i = 0; i < colours; ++i)
    Put32(out, i < format.palette.size() ? format.palette[i] & 0xFFFFFF : 0);  // b, g, r, 0
  for (int r = 0; r < height; ++r) {
    const int y = format.topDown ? r : height - 1 - r;
    const size_t rowStart = out.size();
    // The new bytes are zero, which sets the padding and lets indexed pixels be OR-ed in. The row
    // pointer is taken afterwards, as resizing may move the data.
    out.resize(rowStart + stride, 0);
    uint8_t* row = out.data() + rowStart;
    for (int x = 0; x < width; ++x) {
      const uint32_t p = rgb[static_cast<size_t>(y) * width + x];
      if (indexed) {
        const int bit = x * bits;
        // The leftmost pixel takes the highest bits. With 4 bits, x = 0 shifts by 4 and x = 1 by
        // 0, both in byte 0.
        row[bit / 8] |= static_cast<uint8_t>(Nearest(format.palette, p) << (8 - bits - bit % 8));
      } else {
        uint8_t* px = row + x * (bits / 8);
        px[0] = p & 0xFF;
        px[1] = (p >> 8) & 0xFF;
        px[2] = (p >> 16) & 0xFF;  // a 32-bit pixel's fourth byte stays 0
      }
    }
  }
  return out;
}

}  // namespace tilkana::bmp
