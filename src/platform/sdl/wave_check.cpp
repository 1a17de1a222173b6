// SPDX-License-Identifier: MIT
// The walk mirrors SDL 2.26's WAVE loader, measured on crafted files: a
// check that reads other chunks than the loader once passed a file whose
// last format chunk said 192 kHz while the loader took the first, 4 kHz,
// and resampled half an hour of sound.
#include "platform/sdl/wave_check.h"

#include <algorithm>

namespace tilkana {

namespace {

uint32_t Le(std::string_view b, uint64_t at, int n) {
  uint32_t v = 0;
  for (int i = n - 1; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(b[at + i]);
  return v;
}

// A file cut a little short still plays what it has; a length far beyond
// the file is a lie.
constexpr uint64_t kShortBy = 64 * 1024;
constexpr uint32_t kChunkLimit = 10000;  // SDL gives up after as many
constexpr uint64_t kFormatRead = 1046;   // SDL reads no more of a format chunk

struct Chunk {
  uint64_t pos = 0;  // of its body
  uint64_t len = 0;
  bool found = false;
};

// The tags SDL decodes, and the sample size each needs.
bool Decodable(uint32_t tag, uint32_t bits) {
  switch (tag) {
    case 1:  // PCM
      return bits == 8 || bits == 16 || bits == 24 || bits == 32;
    case 3:  // IEEE float
      return bits == 32;
    case 6:  // A-law
    case 7:  // mu-law
      return bits == 8;
    case 2:     // MS ADPCM
    case 0x11:  // IMA ADPCM
      return bits == 4;
    default:
      return false;
  }
}

// WAVE_FORMAT_EXTENSIBLE names the real tag in a GUID ending in this.
constexpr char kGuidTail[] = "\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71";

}  // namespace

WaveCheck CheckWave(std::string_view b) {
  const auto refused = [](std::string why) { return WaveCheck{std::move(why), 0}; };
  if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE")
    return refused("not a RIFF wave file");
  // The search ends at the RIFF size, or 4 GiB on when that is zero.
  const uint32_t riffLen = Le(b, 4, 4);
  const uint64_t riffEnd = 8 + (riffLen == 0 ? UINT32_MAX : static_cast<uint64_t>(riffLen));

  Chunk current{12, 0, false}, format, data;
  uint32_t count = 0;
  while (riffEnd > current.pos + current.len + (current.len & 1)) {
    if (count++ >= kChunkLimit)
      return refused("more than " + std::to_string(kChunkLimit) + " chunks");
    const uint64_t header = current.pos + current.len + (current.len & 1);
    if (header + 8 > b.size()) break;  // the end of the file
    const std::string_view id = b.substr(header, 4);
    current = Chunk{header + 8, Le(b, header + 4, 4), true};
    if (id == "fmt ") {
      if (data.found && !format.found) return refused("sound data before its format");
      if (!format.found) format = current;
    } else if (id == "data") {
      if (!data.found) data = current;
    }
    if (format.found && data.found) break;
  }
  if (!format.found) return refused("no format chunk");
  if (!data.found) return refused("no sound data");

  const uint64_t fmtHave = std::min({format.len, kFormatRead, b.size() - format.pos});
  if (format.len < 14 || fmtHave < 16) return refused("a short format chunk");
  uint32_t tag = Le(b, format.pos, 2);
  const uint32_t channels = Le(b, format.pos + 2, 2);
  const uint32_t rate = Le(b, format.pos + 4, 4);
  const uint32_t align = Le(b, format.pos + 12, 2);
  const uint32_t bits = Le(b, format.pos + 14, 2);
  if (tag == 0xFFFE) {
    if (fmtHave < 40 || Le(b, format.pos + 16, 2) < 22) return refused("a short extensible format");
    if (b.substr(format.pos + 26, 14) != std::string_view(kGuidTail, 14))
      return refused("an unknown extensible format");
    tag = Le(b, format.pos + 24, 2);
  }
  if (!Decodable(tag, bits))
    return refused("sample format " + std::to_string(tag) + " of " + std::to_string(bits) +
                   " bits");
  if (channels < 1 || channels > 8) return refused(std::to_string(channels) + " channels");
  if (rate < 4000 || rate > 192000)
    return refused("a sample rate of " + std::to_string(rate) + " Hz");
  // SDL 2.26 counts a frame to each block and takes 24-bit samples from
  // beyond the data when blocks are smaller than their samples.
  if (tag != 2 && tag != 0x11 && align != channels * bits / 8)
    return refused("blocks of " + std::to_string(align) + " bytes");

  // SDL reads what there is of the data chunk, however long it says it is.
  const uint64_t left = b.size() - data.pos;
  if (data.len > left + kShortBy) return refused("a data length far beyond the file");
  const uint64_t bytes = std::min(data.len, left);
  const uint64_t ms = bytes * 8 * 1000 / (static_cast<uint64_t>(rate) * channels * bits);
  if (ms > kMaxEffectMs) return refused("longer than " + std::to_string(kMaxEffectMs) + " ms");
  return WaveCheck{"", static_cast<uint32_t>(ms)};
}

std::string WaveProblem(std::string_view bytes) { return CheckWave(bytes).fault; }

}  // namespace tilkana
