// SPDX-License-Identifier: MIT
#include "platform/sdl/wave_check.h"

namespace tilkana {

namespace {

uint32_t Le(std::string_view b, size_t at, int n) {
  uint32_t v = 0;
  for (int i = n - 1; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(b[at + i]);
  return v;
}

// A file cut a little short still plays what it has; a length far beyond
// the file is a lie.
constexpr uint64_t kShortBy = 64 * 1024;

}  // namespace

std::string WaveProblem(std::string_view b) {
  if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE")
    return "not a RIFF wave file";
  uint32_t rate = 0, channels = 0, bits = 0, format = 0;
  bool haveFormat = false;
  size_t at = 12;
  while (at + 8 <= b.size()) {
    const std::string_view id = b.substr(at, 4);
    const uint64_t len = Le(b, at + 4, 4);
    const size_t body = at + 8;
    const uint64_t left = b.size() - body;
    if (id == "fmt ") {
      if (len < 16 || left < 16) return "a short format chunk";
      format = Le(b, body, 2);
      channels = Le(b, body + 2, 2);
      rate = Le(b, body + 4, 4);
      bits = Le(b, body + 14, 2);
      haveFormat = true;
      if (format != 1 && format != 2 && format != 3 && format != 6 && format != 7 &&
          format != 0x11 && format != 0xFFFE)
        return "unknown sample format " + std::to_string(format);
      if (channels < 1 || channels > 8) return std::to_string(channels) + " channels";
      if (rate < 4000 || rate > 192000) return "a sample rate of " + std::to_string(rate) + " Hz";
      if (bits < 4 || bits > 64) return std::to_string(bits) + " bits a sample";
    } else if (id == "data") {
      if (!haveFormat) return "sound data before its format";
      if (len > left + kShortBy) return "a data length far beyond the file";
      const uint64_t bytes = len < left ? len : left;
      const uint64_t ms = bytes * 8 * 1000 / (static_cast<uint64_t>(rate) * channels * bits);
      if (ms > kMaxEffectMs) return "longer than " + std::to_string(kMaxEffectMs) + " ms";
      return "";
    } else if (len > left) {
      return "a chunk runs past the file";
    }
    at = body + len + (len & 1);
  }
  return "no sound data";
}

}  // namespace tilkana
