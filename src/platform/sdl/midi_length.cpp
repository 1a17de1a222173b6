// SPDX-License-Identifier: MIT
// Walks the tracks of a MIDI file for its last tick and its tempo map, and
// refuses any file whose tracks do not read through within its bounds or
// that FluidSynth would fail to load (each rule below was tried on 2.3.1).
// The music player needs the length because FluidSynth's own end report
// comes seconds after the last note, far too late for a seamless loop.
#include "platform/sdl/midi_length.h"

#include <algorithm>
#include <map>

namespace tilkana {

namespace {

constexpr uint32_t kDefaultTempo = 500000;  // microseconds per quarter note: 120 bpm
constexpr uint32_t kTrackId = 0x4D54726B;   // "MTrk"
// FluidSynth reads the track count's low byte as a signed char: from 128
// on it loads no track at all, and its loop then spins.
constexpr uint32_t kMaxTracks = 127;

class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  bool AtEnd() const { return pos_ >= bytes_.size(); }
  size_t Left() const { return bytes_.size() - pos_; }
  bool Byte(uint8_t& b) {
    if (AtEnd()) return false;
    b = static_cast<uint8_t>(bytes_[pos_++]);
    return true;
  }
  bool Peek(uint8_t& b) const {
    if (AtEnd()) return false;
    b = static_cast<uint8_t>(bytes_[pos_]);
    return true;
  }
  bool BigEndian(int n, uint32_t& v) {
    if (Left() < static_cast<size_t>(n)) return false;
    v = 0;
    for (int i = 0; i < n; ++i) v = v << 8 | static_cast<uint8_t>(bytes_[pos_++]);
    return true;
  }
  // Variable-length quantity: at most four bytes of seven bits.
  bool Vlq(uint32_t& v) {
    v = 0;
    for (int i = 0; i < 4; ++i) {
      uint8_t b;
      if (!Byte(b)) return false;
      v = v << 7 | (b & 0x7F);
      if (!(b & 0x80)) return true;
    }
    return false;
  }
  bool Take(uint32_t n, std::string_view& out) {
    if (Left() < n) return false;
    out = bytes_.substr(pos_, n);
    pos_ += n;
    return true;
  }

 private:
  std::string_view bytes_;
  size_t pos_ = 0;
};

struct MetaLength {
  uint8_t type;
  uint32_t length;
  const char* name;
};
constexpr MetaLength kMetaLengths[] = {{0x2F, 0, "an end of track"},
                                       {0x51, 3, "a tempo event"},
                                       {0x54, 5, "an SMPTE offset"},
                                       {0x58, 4, "a time signature"},
                                       {0x59, 2, "a key signature"}};

// Reads one track's events through to its end of track; gives its last
// tick and adds its tempo changes. An empty text on success.
std::string ReadTrack(std::string_view data, uint64_t& last,
                      std::multimap<uint64_t, uint32_t>& tempos) {
  Reader r(data);
  uint64_t tick = 0;
  uint8_t running = 0;
  for (;;) {
    uint32_t delta;
    uint8_t status;
    if (!r.Vlq(delta) || !r.Peek(status)) return "a track ends before its end-of-track event";
    tick += delta;
    if (status & 0x80) {
      r.Byte(status);
    } else if (running != 0) {
      status = running;  // running status: the byte read next is data
    } else {
      return "a data byte without a status";
    }
    if (status == 0xFF) {
      uint8_t type;
      uint32_t len;
      std::string_view body;
      if (!r.Byte(type) || !r.Vlq(len) || !r.Take(len, body))
        return "a meta event runs past its track";
      running = 0;
      last = tick;
      // FluidSynth refuses these meta events at any other length.
      for (const MetaLength& m : kMetaLengths)
        if (type == m.type && len != m.length)
          return std::string(m.name) + " of " + std::to_string(len) + " bytes";
      if (type == 0x51) {
        const uint32_t t = static_cast<uint8_t>(body[0]) << 16 |
                           static_cast<uint8_t>(body[1]) << 8 | static_cast<uint8_t>(body[2]);
        if (t == 0) return "a tempo of zero";
        tempos.emplace(tick, t);
      } else if (type == 0x2F) {
        return "";
      }
    } else if (status == 0xF7) {
      return "an F7 escape, which the synthesizer cannot read";
    } else if (status == 0xF0) {
      uint32_t len;
      std::string_view body;
      if (!r.Vlq(len) || !r.Take(len, body)) return "a system exclusive event runs past its track";
      running = 0;
      last = tick;
    } else if (status >= 0xF0) {
      return "a system message that has no place in a file";
    } else {
      const int kind = status >> 4;
      const uint32_t dataBytes = (kind == 0xC || kind == 0xD) ? 1 : 2;
      std::string_view body;
      if (!r.Take(dataBytes, body)) return "a channel event runs past its track";
      for (char c : body)
        if (static_cast<uint8_t>(c) & 0x80) return "a channel event cut short";
      running = status;
      last = tick;
    }
  }
}

}  // namespace

MidiCheck CheckMidi(std::string_view smf) {
  const auto damaged = [](std::string why) { return MidiCheck{std::move(why), std::nullopt, 0}; };
  Reader r(smf);
  uint32_t magic, headerLen, format, tracks, division;
  if (!r.BigEndian(4, magic) || magic != 0x4D546864) return damaged("not a MIDI file");
  std::string_view header;
  if (!r.BigEndian(4, headerLen) || headerLen < 6 || !r.Take(headerLen, header))
    return damaged("the header is cut short");
  // FluidSynth reads exactly six header bytes and takes what follows for a track.
  if (headerLen != 6) return damaged("a header of " + std::to_string(headerLen) + " bytes");
  Reader h(header);
  h.BigEndian(2, format);
  h.BigEndian(2, tracks);
  h.BigEndian(2, division);
  if (format > 2) return damaged("unknown format " + std::to_string(format));
  if (tracks == 0) return damaged("no tracks");
  if (tracks > kMaxTracks)
    return damaged(std::to_string(tracks) + " tracks, more than the synthesizer plays");
  // Separate sequences, which the synthesizer would sound all at once.
  if (format == 2 && tracks > 1)
    return damaged("format 2 with " + std::to_string(tracks) + " sequences");
  if (division & 0x8000) return damaged("SMPTE time division, which the synthesizer cannot play");
  if (division == 0) return damaged("a time division of zero");

  std::multimap<uint64_t, uint32_t> tempos;
  uint64_t lastTick = 0;
  uint32_t found = 0;
  while (found < tracks) {
    uint32_t id = 0, len = 0;
    std::string_view chunk;
    if (!r.BigEndian(4, id) || !r.BigEndian(4, len))
      return damaged(std::to_string(tracks) + " tracks declared, " + std::to_string(found) +
                     " in the file");
    if (!r.Take(len, chunk))
      return damaged(id == kTrackId ? "track " + std::to_string(found + 1) + " is cut short"
                                    : "a chunk runs past the end of the file");
    // The format says to skip unknown chunks; FluidSynth fails on one
    // before its last track (and never reads past that track).
    if (id != kTrackId)
      return damaged("a chunk other than a track before track " + std::to_string(found + 1));
    ++found;
    uint64_t last = 0;
    const std::string why = ReadTrack(chunk, last, tempos);
    if (!why.empty()) return damaged("track " + std::to_string(found) + ": " + why);
    lastTick = std::max(lastTick, last);
  }

  // FluidSynth's loop spins on a tune that ends where it starts.
  if (lastTick == 0) return damaged("nothing but events at its very start");
  if (lastTick > INT32_MAX) return damaged("longer than the synthesizer counts");

  // Sum the time of each stretch between tempo changes up to the last tick.
  double micros = 0;
  uint64_t at = 0;
  uint32_t tempo = kDefaultTempo;
  for (const auto& [tick, t] : tempos) {
    if (tick >= lastTick) break;
    micros += static_cast<double>(tick - at) * tempo / division;
    at = tick;
    tempo = t;
  }
  micros += static_cast<double>(lastTick - at) * tempo / division;
  return MidiCheck{"", static_cast<uint32_t>(std::min<double>(micros / 1000, UINT32_MAX)),
                   static_cast<uint32_t>(lastTick)};
}

std::optional<uint32_t> MidiLengthMs(std::string_view smf) { return CheckMidi(smf).lengthMs; }

}  // namespace tilkana
