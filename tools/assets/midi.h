// SPDX-License-Identifier: MIT
// Tunes: a small text notation for the melodies, and the Standard MIDI File
// (format 0, General MIDI) it becomes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tilkana::assets {

constexpr int kTicksPerQuarter = 480;
constexpr int kTicksPerUnit = kTicksPerQuarter / 4;  // the notation counts sixteenths
constexpr int kUnitsPerBar = 16;                     // 4/4 throughout

struct Part {
  std::string name;
  int channel = 0;
  int program = 0;  // General MIDI, 0-based
  int volume = 100;
  int pan = 64;
  int reverb = 40;
  bool legato = false;
  struct Note {
    int start = 0, length = 0;  // ticks
    int key = 60, velocity = 90;
  };
  std::vector<Note> notes;
  int length = 0;  // ticks, rests included
};

struct Score {
  int tempo_bpm = 120;
  std::vector<Part> parts;
  int length = 0;  // ticks; every part ends here, on a bar line
};

// Parses the notation; throws std::runtime_error with the line on a mistake,
// including a bar that does not add up or parts of unequal length.
Score ParseScore(const std::string& text);
// Format 0 file whose end-of-track lies exactly at the loop point.
std::vector<uint8_t> EncodeMidi(const Score& score);
double Seconds(const Score& score);

}  // namespace tilkana::assets
