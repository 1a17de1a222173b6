// SPDX-License-Identifier: MIT
// At 3× a frame is nine times the bytes: each four source pixels become whole
// vectors stored straight into every target row, never read back.
#include "platform/sdl/pixel_scale.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tilkana {

namespace {

// Each pass turns four source pixels into N vectors holding one enlarged row, then stores those
// same vectors into all N target rows. Rows are pitch pixels apart, so pitch must be at least N *
// count or they overwrite each other.
template <int N>
void Widen(const uint32_t* src, int count, uint32_t* dst, size_t pitch) {
  int x = 0;
#if defined(__SSE2__)
  for (; x + 4 <= count; x += 4) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
    __m128i o[N];
    if constexpr (N == 2) {
      o[0] = _mm_unpacklo_epi32(v, v);
      o[1] = _mm_unpackhi_epi32(v, v);
    } else if constexpr (N == 3) {
      // _MM_SHUFFLE names the highest lane first, so pixels a b c d become aaab, bbcc, cddd in
      // memory.
      o[0] = _mm_shuffle_epi32(v, _MM_SHUFFLE(1, 0, 0, 0));
      o[1] = _mm_shuffle_epi32(v, _MM_SHUFFLE(2, 2, 1, 1));
      o[2] = _mm_shuffle_epi32(v, _MM_SHUFFLE(3, 3, 3, 2));
    } else {
      o[0] = _mm_shuffle_epi32(v, _MM_SHUFFLE(0, 0, 0, 0));
      o[1] = _mm_shuffle_epi32(v, _MM_SHUFFLE(1, 1, 1, 1));
      o[2] = _mm_shuffle_epi32(v, _MM_SHUFFLE(2, 2, 2, 2));
      o[3] = _mm_shuffle_epi32(v, _MM_SHUFFLE(3, 3, 3, 3));
    }
    for (int r = 0; r < N; ++r) {
      auto* out = reinterpret_cast<__m128i*>(dst + r * pitch + static_cast<size_t>(N) * x);
      for (int k = 0; k < N; ++k) _mm_storeu_si128(out + k, o[k]);
    }
  }
#endif
  // Finishes the last count % 4 pixels: of 10, the vectors take 8 and this takes 2. Without SSE2,
  // x is still 0 and it does them all.
  for (; x < count; ++x)
    for (int r = 0; r < N; ++r)
      for (int k = 0; k < N; ++k) dst[r * pitch + static_cast<size_t>(N) * x + k] = src[x];
}

}  // namespace

void ScaleSpan(const uint32_t* src, int count, int n, uint32_t* dst, size_t pitch) {
  switch (n) {
    case 1: std::memcpy(dst, src, static_cast<size_t>(count) * sizeof *src); break;
    case 2: Widen<2>(src, count, dst, pitch); break;
    case 3: Widen<3>(src, count, dst, pitch); break;
    // Any n outside 1 to 3 writes 4×4 blocks, so callers must check the range first.
    default: Widen<4>(src, count, dst, pitch); break;
  }
}

}  // namespace tilkana
