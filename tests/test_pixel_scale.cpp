// SPDX-License-Identifier: MIT
#include "platform/sdl/pixel_scale.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tilkana {
namespace {

struct SpanCase {
  int n, count, from;  // factor, pixels, first source pixel
};

class ScaleSpanTest : public testing::TestWithParam<SpanCase> {};

// Every source pixel becomes an n×n block in the right rows and columns, and
// nothing outside the span's n rows is touched (the vector path stores four
// pixels at a time, so the tails and odd starts matter).
TEST_P(ScaleSpanTest, WritesWholeBlocksAndNothingElse) {
  const auto [n, count, from] = GetParam();
  std::vector<uint32_t> src(32);
  for (size_t i = 0; i < src.size(); ++i) src[i] = 0xFF000000u | static_cast<uint32_t>(i * 0x010203);
  constexpr uint32_t kGuard = 0xDEADBEEF;
  const size_t pitch = static_cast<size_t>(n) * count + 7;
  std::vector<uint32_t> dst(pitch * (n + 2), kGuard);
  uint32_t* origin = dst.data() + pitch + 3;  // a guard row above, three guard pixels left
  ScaleSpan(src.data() + from, count, n, origin, pitch);
  for (size_t i = 0; i < dst.size(); ++i) {
    const long off = static_cast<long>(i) - (origin - dst.data());
    const long row = off >= 0 ? off / static_cast<long>(pitch) : -1;
    const long col = off >= 0 ? off % static_cast<long>(pitch) : -1;
    const bool inside = row >= 0 && row < n && col >= 0 && col < static_cast<long>(n) * count;
    const uint32_t want = inside ? src[static_cast<size_t>(from + col / n)] : kGuard;
    ASSERT_EQ(dst[i], want) << "row " << row << " col " << col;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Factors, ScaleSpanTest,
    testing::Values(SpanCase{1, 9, 1}, SpanCase{2, 0, 0}, SpanCase{2, 1, 5}, SpanCase{2, 8, 0},
                    SpanCase{2, 11, 3}, SpanCase{3, 3, 0}, SpanCase{3, 4, 1}, SpanCase{3, 13, 7},
                    SpanCase{4, 5, 2}, SpanCase{4, 16, 0}, SpanCase{4, 19, 1}),
    [](const testing::TestParamInfo<SpanCase>& info) {
      return "x" + std::to_string(info.param.n) + "_" + std::to_string(info.param.count) +
             "px_from" + std::to_string(info.param.from);
    });

}  // namespace
}  // namespace tilkana
