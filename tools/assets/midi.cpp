// SPDX-License-Identifier: MIT
// Standard MIDI File writing: one track holding every channel, so the end of
// the track is the loop point for all of them at once.
#include "midi.h"

#include <algorithm>
#include <tuple>

namespace tilkana::assets {
namespace {

struct Event {
  int tick;
  int order;  // at one tick: set-up first, then note-offs, then note-ons
  std::vector<uint8_t> bytes;
};

void PutVarLen(std::vector<uint8_t>& out, uint32_t v) {
  uint8_t buf[5];
  int n = 0;
  buf[n++] = v & 0x7F;
  while (v >>= 7) buf[n++] = static_cast<uint8_t>((v & 0x7F) | 0x80);
  while (n--) out.push_back(buf[n]);
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back((v >> s) & 0xFF);
}

}  // namespace

std::vector<uint8_t> EncodeMidi(const Score& score) {
  std::vector<Event> ev;
  const uint32_t us_per_quarter = 60000000u / static_cast<uint32_t>(score.tempo_bpm);
  ev.push_back({0,
                0,
                {0xFF, 0x51, 0x03, static_cast<uint8_t>(us_per_quarter >> 16),
                 static_cast<uint8_t>(us_per_quarter >> 8), static_cast<uint8_t>(us_per_quarter)}});
  ev.push_back({0, 0, {0xFF, 0x58, 0x04, 4, 2, 24, 8}});  // 4/4
  for (const Part& p : score.parts) {
    const uint8_t ch = static_cast<uint8_t>(p.channel & 0x0F);
    if (p.channel != 9)
      ev.push_back({0, 1, {static_cast<uint8_t>(0xC0 | ch), static_cast<uint8_t>(p.program)}});
    ev.push_back({0, 1, {static_cast<uint8_t>(0xB0 | ch), 7, static_cast<uint8_t>(p.volume)}});
    ev.push_back({0, 1, {static_cast<uint8_t>(0xB0 | ch), 10, static_cast<uint8_t>(p.pan)}});
    ev.push_back({0, 1, {static_cast<uint8_t>(0xB0 | ch), 91, static_cast<uint8_t>(p.reverb)}});
    for (const Part::Note& n : p.notes) {
      // Detached notes leave a breath before the next; drums are short hits.
      int gate = p.legato ? n.length : std::max(n.length - n.length / 8, 30);
      if (p.channel == 9) gate = std::min(n.length, 60);
      const uint8_t key = static_cast<uint8_t>(n.key), vel = static_cast<uint8_t>(n.velocity);
      ev.push_back({n.start, 3, {static_cast<uint8_t>(0x90 | ch), key, vel}});
      ev.push_back({n.start + gate, 2, {static_cast<uint8_t>(0x80 | ch), key, 64}});
    }
  }
  std::stable_sort(ev.begin(), ev.end(), [](const Event& a, const Event& b) {
    return std::tie(a.tick, a.order) < std::tie(b.tick, b.order);
  });

  std::vector<uint8_t> track;
  int now = 0;
  for (const Event& e : ev) {
    PutVarLen(track, static_cast<uint32_t>(e.tick - now));
    now = e.tick;
    track.insert(track.end(), e.bytes.begin(), e.bytes.end());
  }
  // End of track exactly at the bar line where the tune starts over.
  PutVarLen(track, static_cast<uint32_t>(score.length - now));
  track.insert(track.end(), {0xFF, 0x2F, 0x00});

  std::vector<uint8_t> out{'M', 'T', 'h', 'd'};
  Put32(out, 6);
  out.insert(out.end(), {0, 0, 0, 1, static_cast<uint8_t>(kTicksPerQuarter >> 8),
                         static_cast<uint8_t>(kTicksPerQuarter & 0xFF)});
  out.insert(out.end(), {'M', 'T', 'r', 'k'});
  Put32(out, static_cast<uint32_t>(track.size()));
  out.insert(out.end(), track.begin(), track.end());
  return out;
}

}  // namespace tilkana::assets
