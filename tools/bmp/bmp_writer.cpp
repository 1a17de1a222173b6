// SPDX-License-Identifier: MIT
// BMP encoding: BITMAPFILEHEADER + BITMAPINFOHEADER, bottom-up rows padded
// to four bytes.
#include "bmp_writer.h"

#include <filesystem>
#include <fstream>
#include <limits>
#include <stdexcept>

namespace tilkana::assets {
namespace {

void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(v & 0xFF);
  out.push_back((v >> 8) & 0xFF);
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

std::vector<uint8_t> Header(int w, int h, int bits, int colours, uint32_t image_bytes) {
  const uint32_t offset = 14 + 40 + 4 * colours;
  std::vector<uint8_t> out;
  out.push_back('B');
  out.push_back('M');
  Put32(out, offset + image_bytes);
  Put32(out, 0);
  Put32(out, offset);
  Put32(out, 40);
  Put32(out, static_cast<uint32_t>(w));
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

}  // namespace

std::vector<uint8_t> EncodeBmp24(const Canvas& c) {
  const int stride = (c.Width() * 3 + 3) & ~3;
  std::vector<uint8_t> out = Header(c.Width(), c.Height(), 24, 0, stride * c.Height());
  for (int y = c.Height() - 1; y >= 0; --y) {
    for (int x = 0; x < c.Width(); ++x) {
      const Rgb p = c.At(x, y);
      out.push_back(p & 0xFF);
      out.push_back((p >> 8) & 0xFF);
      out.push_back((p >> 16) & 0xFF);
    }
    for (int pad = c.Width() * 3; pad < stride; ++pad) out.push_back(0);
  }
  return out;
}

std::vector<uint8_t> EncodeBmp8(const Canvas& c, const std::vector<Rgb>& palette) {
  if (palette.empty() || palette.size() > 256) throw std::runtime_error("bad palette size");
  const int stride = (c.Width() + 3) & ~3;
  std::vector<uint8_t> out = Header(c.Width(), c.Height(), 8, 256, stride * c.Height());
  for (size_t i = 0; i < 256; ++i) {
    const Rgb p = i < palette.size() ? palette[i] : 0;
    Put32(out, p & 0xFFFFFF);  // blue, green, red, reserved
  }
  auto nearest = [&](Rgb p) {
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
    return static_cast<uint8_t>(best);
  };
  for (int y = c.Height() - 1; y >= 0; --y) {
    for (int x = 0; x < c.Width(); ++x) out.push_back(nearest(c.At(x, y)));
    for (int pad = c.Width(); pad < stride; ++pad) out.push_back(0);
  }
  return out;
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  const std::filesystem::path p(path);
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
  std::ofstream f(p, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!f) throw std::runtime_error("cannot write " + path);
}

}  // namespace tilkana::assets
