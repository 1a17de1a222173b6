// Walks the tracks of a MIDI file for its last tick and its tempo map. The
// music player needs the length because FluidSynth's own end report comes
// seconds after the last note, far too late for a seamless loop.
#include "platform/sdl/midi_length.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>

namespace tilkana {

namespace {

constexpr uint32_t kDefaultTempo = 500000;  // microseconds per quarter note: 120 bpm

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
  bool Skip(uint32_t n) {
    if (Left() < n) return false;
    pos_ += n;
    return true;
  }
  std::string_view Take(uint32_t n) {
    n = static_cast<uint32_t>(std::min<size_t>(n, Left()));
    std::string_view s = bytes_.substr(pos_, n);
    pos_ += n;
    return s;
  }

 private:
  std::string_view bytes_;
  size_t pos_ = 0;
};

// Reads one track's events; returns its last tick and adds its tempo
// changes. A track cut short counts up to its last whole event.
uint64_t ReadTrack(std::string_view data, std::multimap<uint64_t, uint32_t>& tempos) {
  Reader r(data);
  uint64_t tick = 0, last = 0;
  uint8_t running = 0;
  while (!r.AtEnd()) {
    uint32_t delta;
    uint8_t status;
    if (!r.Vlq(delta) || !r.Peek(status)) break;
    tick += delta;
    if (status & 0x80) {
      r.Byte(status);
    } else if (running != 0) {
      status = running;  // running status: the byte read next is data
    } else {
      break;
    }
    if (status == 0xFF) {
      uint8_t type;
      uint32_t len;
      if (!r.Byte(type) || !r.Vlq(len)) break;
      std::string_view body = r.Take(len);
      if (body.size() < len) break;
      running = 0;
      last = tick;
      if (type == 0x51 && len >= 3) {
        const uint32_t t = static_cast<uint8_t>(body[0]) << 16 |
                           static_cast<uint8_t>(body[1]) << 8 | static_cast<uint8_t>(body[2]);
        tempos.emplace(tick, t);
      } else if (type == 0x2F) {
        break;
      }
    } else if (status == 0xF0 || status == 0xF7) {
      uint32_t len;
      if (!r.Vlq(len) || !r.Skip(len)) break;
      running = 0;
      last = tick;
    } else if (status >= 0xF0) {
      break;  // system common and real-time messages have no place in a file
    } else {
      const int kind = status >> 4;
      const uint32_t dataBytes = (kind == 0xC || kind == 0xD) ? 1 : 2;
      if (!r.Skip(dataBytes)) break;
      running = status;
      last = tick;
    }
  }
  return last;
}

}  // namespace

std::optional<uint32_t> MidiLengthMs(std::string_view smf) {
  Reader r(smf);
  uint32_t magic, headerLen, format, tracks, division;
  if (!r.BigEndian(4, magic) || magic != 0x4D546864 || !r.BigEndian(4, headerLen) ||
      headerLen < 6 || !r.BigEndian(2, format) || !r.BigEndian(2, tracks) ||
      !r.BigEndian(2, division) || !r.Skip(headerLen - 6))
    return std::nullopt;
  (void)format;
  if (division == 0 || (division & 0x8000)) return std::nullopt;

  std::multimap<uint64_t, uint32_t> tempos;
  uint64_t lastTick = 0;
  uint32_t found = 0;
  while (found < tracks && r.Left() >= 8) {
    uint32_t id = 0, len = 0;
    r.BigEndian(4, id);
    r.BigEndian(4, len);
    std::string_view chunk = r.Take(len);
    if (id != 0x4D54726B) continue;  // unknown chunks are skipped, as the format asks
    ++found;
    lastTick = std::max(lastTick, ReadTrack(chunk, tempos));
  }
  if (found == 0) return std::nullopt;

  // Sum the time of each stretch between tempo changes up to the last tick.
  uint64_t micros = 0, at = 0;
  uint32_t tempo = kDefaultTempo;
  for (const auto& [tick, t] : tempos) {
    if (tick >= lastTick) break;
    micros += (tick - at) * tempo / division;
    at = tick;
    tempo = t;
  }
  micros += (lastTick - at) * tempo / division;
  return static_cast<uint32_t>(std::min<uint64_t>(micros / 1000, UINT32_MAX));
}

std::optional<uint32_t> MidiFileLengthMs(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return MidiLengthMs(bytes);
}

}  // namespace tilkana
