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

// The four channels spread over 64 bits, 16 a channel, so one multiply
// weighs them all.
inline uint64_t Spread(uint32_t p) {
  return (p | static_cast<uint64_t>(p) << 24) & 0x00FF00FF00FF00FFull;
}
inline uint32_t Pack(uint64_t v) {
  v &= 0x00FF00FF00FF00FFull;
  return static_cast<uint32_t>(v | v >> 24);
}
// p and q spread, w of 256 towards q: still spread, 8 bits a channel.
inline uint64_t Mix(uint64_t p, uint64_t q, int w) {
  return ((p * static_cast<uint64_t>(256 - w) + q * static_cast<uint64_t>(w)) >> 8) &
         0x00FF00FF00FF00FFull;
}

}  // namespace

void SmoothScale::BlendRow(const uint32_t* a, const uint32_t* b, int wy, int x0, int x1,
                           uint32_t* out) const {
  for (int x = x0; x < x1; ++x) {
    const Tap t = cols_[x];
    uint64_t v = Spread(a[t.from]);
    if (t.weight > 0) v = Mix(v, Spread(a[t.from + 1]), t.weight);
    if (wy > 0) {
      uint64_t u = Spread(b[t.from]);
      if (t.weight > 0) u = Mix(u, Spread(b[t.from + 1]), t.weight);
      v = Mix(v, u, wy);
    }
    *out++ = Pack(v);
  }
}

}  // namespace tilkana
