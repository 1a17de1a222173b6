// SPDX-License-Identifier: MIT
// Synthesised sound effects: a mono sample buffer, a few voices with
// envelopes, and the 16-bit PCM WAV file they end up in.
#pragma once

#include <cstdint>
#include <vector>

namespace tilkana::assets {

constexpr int kSampleRate = 22050;

struct Tone {
  double start = 0;     // seconds
  double length = 0.1;  // seconds, attack and release included
  double freq = 440;    // Hz at the start
  double freq_end = 0;  // Hz at the end, 0 for a steady pitch
  double amp = 0.5;
  double attack = 0.005;               // seconds
  double decay = 0;                    // exponential decay rate per second, 0 for none
  double release = 0.02;               // seconds of fade at the end
  std::vector<double> harmonics{1.0};  // amplitude of partials 1, 2, 3...
  double vibrato = 0;                  // depth in semitones, at 5.5 Hz
};

class Sound {
 public:
  explicit Sound(double seconds);
  void Add(const Tone& t);
  // White noise through a one-pole low-pass; colour 0..1 (0 darkest).
  void Noise(double start, double length, double amp, double colour, uint32_t seed);
  // Scales so the whole sound, played on both speakers, has the given
  // loudness in LUFS (K-weighted, EBU R128) over its length.
  void NormalizeLoudness(double lufs);
  double Loudness() const;
  double PeakDb() const;
  std::vector<uint8_t> EncodeWav() const;

 private:
  std::vector<double> s_;
};

// The six effects of the game, 00.wav to 05.wav.
std::vector<uint8_t> Effect(int index);

}  // namespace tilkana::assets
