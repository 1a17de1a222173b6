// SPDX-License-Identifier: MIT
// The generated game data: picture sizes and a few probed pixels of known
// atlas regions, the effects' length and headroom, the tunes' loop point.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "gfx/logo.h"

namespace tilkana {
namespace {

// The name is appended directly, so TILKANA_DATA_DIR has to end in a slash. A file that cannot be
// opened gives an empty vector, which the readers below turn into an empty result.
std::vector<uint8_t> ReadAll(const std::string& name) {
  std::ifstream f(std::string(TILKANA_DATA_DIR) + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// Little-endian, so it starts from the highest byte: 34 12 reads as 0x1234. b.at throws on a
// truncated file instead of reading past its end.
uint32_t Le(const std::vector<uint8_t>& b, size_t at, int n) {
  uint32_t v = 0;
  for (int i = n - 1; i >= 0; --i) v = (v << 8) | b.at(at + i);
  return v;
}

// Just enough of a BMP reader for the files we write: 24-bit or 8-bit,
// uncompressed, bottom-up.
struct Picture {
  int w = 0, h = 0, bits = 0;
  std::vector<uint32_t> px;  // 0xRRGGBB
  // Only the flat index is checked: an x beyond the width lands in a later row instead of
  // throwing, which is why tests check the width before probing.
  uint32_t At(int x, int y) const { return px.at(static_cast<size_t>(y) * w + x); }
};

Picture Decode(const std::vector<uint8_t>& b) {
  Picture p;
  // Too short a file or a wrong signature returns bits as 0, and the tests' checks on bits or
  // width then stop before any pixel is read.
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return p;
  const uint32_t offset = Le(b, 10, 4);
  p.w = static_cast<int>(Le(b, 18, 4));
  p.h = static_cast<int>(Le(b, 22, 4));
  p.bits = static_cast<int>(Le(b, 28, 2));
  // BMP rows are padded to a multiple of four bytes: 5 pixels at 24 bits are 15 bytes and take 16.
  const size_t stride = (static_cast<size_t>(p.w) * p.bits / 8 + 3) & ~size_t{3};
  p.px.resize(static_cast<size_t>(p.w) * p.h);
  for (int y = 0; y < p.h; ++y) {
    // The file stores the bottom row first, so picture row 0 is read from the last stored row.
    const size_t row = offset + stride * static_cast<size_t>(p.h - 1 - y);
    for (int x = 0; x < p.w; ++x) {
      size_t at = row + static_cast<size_t>(x) * 3;
      // The palette follows the 14-byte file header and the 40-byte info header, four bytes to an
      // entry. Entries and 24-bit pixels both begin blue, green, red, so the same three-byte read
      // gives 0xRRGGBB for either.
      if (p.bits == 8) at = 54 + 4 * static_cast<size_t>(b.at(row + x));  // palette entry
      p.px[static_cast<size_t>(y) * p.w + x] = Le(b, at, 3);
    }
  }
  return p;
}

Picture Load(const std::string& name) { return Decode(ReadAll(name)); }

struct Region {
  int x, y, w, h;
};

// Pixels come out row by row, so two cuts of the same size compare equal exactly when the pictures
// match.
std::vector<uint32_t> Cut(const Picture& p, Region r) {
  std::vector<uint32_t> out;
  for (int y = r.y; y < r.y + r.h; ++y)
    for (int x = r.x; x < r.x + r.w; ++x) out.push_back(p.At(x, y));
  return out;
}

// The region must not be empty, since its first pixel is the reference for the rest.
bool Plain(const Picture& p, Region r) {
  const std::vector<uint32_t> c = Cut(p, r);
  for (uint32_t v : c)
    if (v != c.front()) return false;
  return true;
}

// The usual luma weights add up to 1, so the result runs from 0 for black to 255 for white.
double Luma(uint32_t c) {
  return 0.299 * (c >> 16 & 0xFF) + 0.587 * (c >> 8 & 0xFF) + 0.114 * (c & 0xFF);
}

constexpr uint32_t kKey = 0x00FF00;

struct SizeCase {
  const char* file;
  int min_w, min_h;
  // When false, the sizes are lower bounds and the sheet may be larger.
  bool exact;
};

TEST(GameData, PicturesHaveTheSizesTheAtlasReads) {
  const SizeCase cases[] = {{"lc/mo00.lc", 424, 584, false},
                            {"lc/mo01.lc", 120, 152, false},
                            {"lc/mo02.lc", 360, 540, false},
                            {"lc/mo03.lc", 640, 480, true},
                            {"lc/title.lc", 640, 480, true}};
  for (const SizeCase& c : cases) {
    const Picture p = Load(c.file);
    SCOPED_TRACE(c.file);
    ASSERT_EQ(p.bits, 24);
    EXPECT_GE(p.w, c.min_w);
    EXPECT_GE(p.h, c.min_h);
    if (c.exact) {
      EXPECT_EQ(p.w, c.min_w);
      EXPECT_EQ(p.h, c.min_h);
    }
  }
}

TEST(GameData, SpritesAreKeyedWithoutAGreenFringe) {
  const Picture s = Load("lc/mo01.lc");
  ASSERT_GE(s.w, 120);
  // Corners of the sheet away from the frame, the frame's and the cursor's
  // interiors, and the middle of the circle are all transparent.
  for (auto [x, y] : {std::pair{119, 0}, {0, 151}, {119, 151}, {30, 30}, {30, 122}})
    EXPECT_EQ(s.At(x, y), kKey) << x << "," << y;
  EXPECT_TRUE(Plain(s, {6, 6, 48, 48}));
  EXPECT_EQ(s.At(6, 6), kKey);
  for (int y = 60; y < 92; ++y)
    for (int x = 8; x < 72; ++x) ASSERT_EQ(s.At(x, y), kKey) << "cursor interior " << x << "," << y;
  // Drawn parts: the frame's edge, the cursor's arrows, the ring, the cross.
  for (auto [x, y] : {std::pair{30, 0}, {2, 76}, {77, 76}, {30, 95}, {90, 122}})
    EXPECT_NE(s.At(x, y), kKey) << x << "," << y;
  // Edges are smoothed against what lies beneath, never against the key:
  // nothing greenish but the key itself.
  for (uint32_t c : s.px) {
    if (c == kKey) continue;
    const int r = c >> 16 & 0xFF, g = c >> 8 & 0xFF, b = c & 0xFF;
    // Green has to lead both other channels by more than 40 to fail, so yellow or cyan edges,
    // where one of them keeps up with green, pass.
    ASSERT_FALSE(g > r + 40 && g > b + 40) << std::hex << c;
  }
}

TEST(GameData, GlyphStripsAreDistinct) {
  const Picture p = Load("lc/mo00.lc");
  ASSERT_GE(p.w, 424);
  std::vector<std::vector<uint32_t>> digits, letters;
  for (int d = 0; d < 10; ++d) digits.push_back(Cut(p, {16 * d, 360, 16, 32}));
  // Thirty glyphs lie in two rows of 15: glyph 28 is at column 13 of the second row, (208, 424),
  // the cell checked for blankness below.
  for (int g = 0; g < 30; ++g)
    letters.push_back(Cut(p, {(g % 15) * 16, 392 + (g / 15) * 32, 16, 32}));
  for (int a = 0; a < 10; ++a)
    for (int b = a + 1; b < 10; ++b) EXPECT_NE(digits[a], digits[b]) << a << " vs " << b;
  for (int a = 0; a < 30; ++a)
    for (int b = a + 1; b < 30; ++b) EXPECT_NE(letters[a], letters[b]) << a << " vs " << b;
  // 28 is the blank: the strip's plain ground.
  EXPECT_TRUE(Plain(p, {13 * 16, 424, 16, 32}));
  EXPECT_FALSE(Plain(p, {14 * 16, 424, 16, 32}));
}

TEST(GameData, SharedColumnsAndRowsStayPlain) {
  const Picture p = Load("lc/mo00.lc");
  ASSERT_GE(p.w, 424);
  // The last pixel of the minimum 424×584 sheet serves as the reference for the plain ground.
  const uint32_t ground = p.At(423, 583);
  // Off and on values are 45 apart and copied 48 wide.
  for (int x0 : {141, 237}) {
    // A value copied from x = 96 covers columns 96 to 143 and its neighbour starts at 141, so
    // columns 141 to 143 show in both. Anything drawn there would appear at the edge of the wrong
    // value.
    for (int y = 520; y < 552; ++y)
      for (int x = x0; x < x0 + 3; ++x) ASSERT_EQ(p.At(x, y), ground) << x << "," << y;
  }
  EXPECT_NE(Cut(p, {96, 520, 48, 32}), Cut(p, {141, 520, 48, 32}));
  EXPECT_NE(Cut(p, {192, 520, 48, 32}), Cut(p, {237, 520, 48, 32}));
  // The fourth level caption and the exit caption share four rows.
  for (int y = 424; y < 428; ++y)
    for (int x = 360; x < 384; ++x) ASSERT_EQ(p.At(x, y), ground) << x << "," << y;
  // Every caption region holds something.
  const Region captions[] = {{160, 360, 80, 32}, {256, 424, 64, 32}, {320, 428, 64, 28},
                             {256, 456, 64, 32}, {320, 456, 80, 32}, {0, 552, 64, 32},
                             {320, 488, 96, 32}, {320, 520, 96, 32}, {0, 520, 32, 32},
                             {32, 520, 32, 32},  {64, 520, 32, 32}};
  for (const Region& r : captions) EXPECT_FALSE(Plain(p, r)) << r.x << "," << r.y;
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(Plain(p, {48 * i, 456, 48, 32})) << "place " << i;
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(Plain(p, {64 * i, 488, 64, 32})) << "item " << i;
  for (int l = 0; l < 4; ++l) EXPECT_FALSE(Plain(p, {360, 300 + 32 * l, 64, 28})) << "level " << l;
}

TEST(GameData, PanelPaperIsLightAndQuiet) {
  const Picture p = Load("lc/mo00.lc");
  ASSERT_GE(p.w, 424);
  double sum = 0, darkest = 255;
  for (uint32_t c : Cut(p, {0, 0, 360, 360})) {
    sum += Luma(c);
    // The average alone would hide a few dark specks, so the darkest pixel is bounded as well.
    darkest = std::min(darkest, Luma(c));
  }
  // The hidden kanji is drawn black on it: it must stay light everywhere.
  EXPECT_GT(sum / (360 * 360), 220);
  EXPECT_GT(darkest, 150);
  // The candidate box is light inside too.
  EXPECT_GT(Luma(p.At(270, 390)), 220);
}

TEST(GameData, LogoIsA300By50PaletteBitmap) {
  const std::vector<uint8_t> bytes(kLogoBmp, kLogoBmp + kLogoBmpSize);
  const Picture logo = Decode(bytes);
  // This depth makes Decode look each pixel up in the palette, so the checks below compare colours
  // and not indices.
  ASSERT_EQ(logo.bits, 8);
  EXPECT_EQ(logo.w, 300);
  EXPECT_EQ(logo.h, 50);
  EXPECT_EQ(logo.At(0, 0), 0u);  // on black
  EXPECT_FALSE(Plain(logo, {0, 0, 300, 50}));
}

struct Wave {
  int rate = 0, channels = 0, bits = 0;
  std::vector<int16_t> samples;
  // Samples are not divided by the channel count, so this is a duration for mono data only. A rate
  // of 0 gives 0 seconds, which fails the minimum length.
  double Seconds() const { return rate ? static_cast<double>(samples.size()) / rate : 0; }
};

Wave ReadWave(const std::string& name) {
  const std::vector<uint8_t> b = ReadAll(name);
  Wave w;
  if (b.size() < 44 || std::string(b.begin(), b.begin() + 4) != "RIFF") return w;
  // Skips the RIFF tag, the size and the form type, to the first chunk.
  size_t at = 12;
  while (at + 8 <= b.size()) {
    const std::string id(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at) + 4);
    const uint32_t len = Le(b, at + 4, 4);
    // Format tag 1 is plain PCM. With another tag the fields stay 0 and the check for 16 bits
    // fails.
    if (id == "fmt " && Le(b, at + 8, 2) == 1) {
      w.channels = static_cast<int>(Le(b, at + 10, 2));
      w.rate = static_cast<int>(Le(b, at + 12, 4));
      w.bits = static_cast<int>(Le(b, at + 22, 2));
    } else if (id == "data") {
      // The second bound keeps both bytes of a sample inside the file even when the chunk claims
      // more than is there.
      for (size_t i = 0; i + 1 < len && at + 9 + i < b.size(); i += 2)
        w.samples.push_back(static_cast<int16_t>(Le(b, at + 8 + i, 2)));
    }
    // Chunks start on even offsets, so an odd length is followed by a pad byte: a chunk of 5 bytes
    // advances by 8 + 5 + 1 = 14.
    at += 8 + len + (len & 1);
  }
  return w;
}

TEST(GameData, EffectsAreShortDistinctAndUnclipped) {
  const double max_seconds[] = {0.1, 1.0, 1.0, 1.0, 2.0, 2.0};
  std::vector<std::vector<int16_t>> all;
  for (int i = 0; i < 6; ++i) {
    const std::string name = "snd/0" + std::to_string(i) + ".wav";
    SCOPED_TRACE(name);
    const Wave w = ReadWave(name);
    ASSERT_EQ(w.bits, 16);
    EXPECT_EQ(w.channels, 1);
    EXPECT_GT(w.Seconds(), 0.02);
    EXPECT_LT(w.Seconds(), max_seconds[i]);
    int peak = 0;
    for (int16_t s : w.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    // The factor is about 0.891, which puts the limit at 29203.
    EXPECT_LE(peak, static_cast<int>(32767 * std::pow(10.0, -1.0 / 20)));  // -1 dBFS
    EXPECT_GT(peak, 1000);                                                 // not silent
    all.push_back(w.samples);
  }
  for (int a = 0; a < 6; ++a)
    for (int b = a + 1; b < 6; ++b) EXPECT_NE(all[a], all[b]);
}

// Walks a format 0/1 MIDI file's tracks and gathers what the loop needs.
struct TuneFacts {
  int division = 0;
  // Microseconds per quarter note; MIDI assumes this value, 120 beats a minute, until a tempo
  // event sets another.
  uint32_t tempo = 500000;
  uint32_t end_tick = 0;  // the latest end-of-track
  uint32_t last_note_off = 0;
  int program_changes = 0;
  int notes = 0;
  bool ok = false;
};

TuneFacts ReadTune(const std::string& name) {
  const std::vector<uint8_t> b = ReadAll(name);
  TuneFacts t;
  if (b.size() < 14 || std::string(b.begin(), b.begin() + 4) != "MThd") return t;
  // MIDI numbers are big-endian, so Le cannot read them.
  auto be = [&](size_t at, int n) {
    uint32_t v = 0;
    for (int i = 0; i < n; ++i) v = (v << 8) | b.at(at + i);
    return v;
  };
  t.division = static_cast<int>(be(12, 2));
  size_t at = 14;
  bool ended = true;
  while (at + 8 <= b.size()) {
    const size_t stop = at + 8 + be(at + 4, 4);
    at += 8;
    uint32_t tick = 0;
    uint8_t status = 0;
    ended = false;
    while (at < stop) {
      uint32_t delta = 0;
      uint8_t c;
      // A delta time is stored seven bits to a byte, with the high bit set on all but the last:
      // 0x81 0x48 gives 1 × 128 + 72 = 200 ticks.
      do {
        c = b.at(at++);
        delta = (delta << 7) | (c & 0x7F);
      } while (c & 0x80);
      tick += delta;
      // Running status: an event that begins with a data byte reuses the previous status, and that
      // byte must stay unread here.
      if (b.at(at) & 0x80) status = b.at(at++);
      if (status == 0xFF) {
        const uint8_t type = b.at(at++);
        const uint8_t len = b.at(at++);
        if (type == 0x51) t.tempo = be(at, 3);
        if (type == 0x2F) {
          t.end_tick = std::max(t.end_tick, tick);
          // The end-of-track event has to finish exactly where the chunk's declared length does; a
          // mismatch clears the flag.
          ended = at + len == stop;
        }
        at += len;
        continue;
      }
      const int kind = status >> 4;
      if (kind == 0xC) ++t.program_changes;
      // A note-on with velocity 0 is a note-off by the MIDI standard, so it counts towards
      // last_note_off and not as a note.
      if (kind == 0x9 && b.at(at + 1) > 0) ++t.notes;
      if (kind == 0x8 || (kind == 0x9 && b.at(at + 1) == 0))
        t.last_note_off = std::max(t.last_note_off, tick);
      // Program change and channel pressure carry one data byte, the other channel messages two. A
      // wrong step here would misread everything after it in the track.
      at += (kind == 0xC || kind == 0xD) ? 1 : 2;
    }
    at = stop;
  }
  t.ok = ended;
  return t;
}

TEST(GameData, TunesLoopOnABarLine) {
  for (const char* name : {"mus/01g.mid", "mus/01.mid"}) {
    SCOPED_TRACE(name);
    const TuneFacts t = ReadTune(name);
    ASSERT_TRUE(t.ok);
    ASSERT_GT(t.division, 0);
    // A bar is taken as four quarter notes: at 480 ticks to the quarter it is 1920 ticks.
    const uint32_t bar = 4u * static_cast<uint32_t>(t.division);
    EXPECT_EQ(t.end_tick % bar, 0u);
    // The last note sounds into the last bar, so the end adds no silence.
    EXPECT_GT(t.last_note_off, t.end_tick - bar);
    EXPECT_LE(t.last_note_off, t.end_tick);
    // Ticks over division are quarter notes, and tempo is microseconds for each: 61440 ticks at
    // 480 and 500000 are 128 quarters, or 64 seconds. One tempo is applied to the whole tune.
    const double seconds = static_cast<double>(t.end_tick) / t.division * t.tempo / 1e6;
    // Long enough not to wear thin over a round.
    EXPECT_GE(seconds, 60.0);
    EXPECT_GT(t.program_changes, 1);
    EXPECT_GT(t.notes, 100);
  }
}

}  // namespace
}  // namespace tilkana
