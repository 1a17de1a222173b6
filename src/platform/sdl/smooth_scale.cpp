// SPDX-License-Identifier: MIT
#include "platform/sdl/smooth_scale.h"

#include <algorithm>
#include <cmath>

namespace tilkana {

std::vector<SmoothScale::Tap> SmoothScale::Taps(int source, int target) {
  std::vector<Tap> taps(static_cast<size_t>(target));
  const int n = (target + source - 1) / source;  // the whole factor up
  const int wide = n * source;
  for (int t = 0; t < target; ++t) {
    // The target pixel's centre in the enlarged picture.
    const double e = (t + 0.5) * wide / target - 0.5;
    const int i0 = std::clamp(static_cast<int>(std::floor(e)), 0, wide - 1);
    const int i1 = std::min(i0 + 1, wide - 1);
    const int s0 = i0 / n, s1 = i1 / n;
    int w = 0;
    if (s1 != s0) w = std::clamp(static_cast<int>(std::lround((e - i0) * 256)), 0, 256);
    taps[t] = w == 256 ? Tap{s1, 0} : Tap{s0, w};
  }
  return taps;
}

void SmoothScale::Prepare(int sw, int sh, int tw, int th) {
  sw_ = sw;
  sh_ = sh;
  cols_ = Taps(sw, tw);
  rows_ = Taps(sh, th);
}

std::pair<int, int> SmoothScale::Span(const std::vector<Tap>& taps, int lo, int hi) {
  // Taps run forward: the first that reaches lo, the first that starts at hi.
  const auto first = std::partition_point(taps.begin(), taps.end(), [lo](const Tap& t) {
    return t.from + (t.weight > 0 ? 1 : 0) < lo;
  });
  const auto last =
      std::partition_point(first, taps.end(), [hi](const Tap& t) { return t.from < hi; });
  return {static_cast<int>(first - taps.begin()), static_cast<int>(last - taps.begin())};
}

namespace {

inline uint32_t Mix(uint32_t p, uint32_t q, int w) {
  if (w == 0 || p == q) return p;
  const uint32_t rb = (((p & 0xFF00FF) * (256 - w) + (q & 0xFF00FF) * w) >> 8) & 0xFF00FF;
  const uint32_t ag = ((((p >> 8) & 0xFF00FF) * (256 - w) + ((q >> 8) & 0xFF00FF) * w)) & 0xFF00FF00;
  return rb | ag;
}

}  // namespace

void SmoothScale::BlendRow(const uint32_t* a, const uint32_t* b, int wy, int x0, int x1,
                           uint32_t* out) const {
  for (int x = x0; x < x1; ++x) {
    const Tap t = cols_[x];
    const int next = t.weight > 0 ? t.from + 1 : t.from;
    *out++ = Mix(Mix(a[t.from], a[next], t.weight), Mix(b[t.from], b[next], t.weight), wy);
  }
}

}  // namespace tilkana
