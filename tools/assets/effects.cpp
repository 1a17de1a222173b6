// SPDX-License-Identifier: MIT
// The six effects: cursor blip, round start, right, wrong, game over, clear.
#include <cmath>
#include <stdexcept>

#include "wav.h"

namespace tilkana::assets {
namespace {

// Effects sit at the music's loudness, so a chime over the tune is heard
// without jumping out; the blip, heard at every cursor move, a little under.
// Measured this way they peak far enough below full scale to add to the
// tune without clipping.
constexpr double kEffectLufs = -19;
constexpr double kBlipLufs = -21;

double Note(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

const std::vector<double> kBell{1.0, 0.0, 0.35, 0.0, 0.12, 0.0, 0.05};
const std::vector<double> kSquare{1.0, 0.0, 0.33, 0.0, 0.2, 0.0, 0.14, 0.0, 0.11};
const std::vector<double> kBrass{1.0, 0.6, 0.45, 0.3, 0.2, 0.12, 0.08};
const std::vector<double> kChime{1.0, 0.5, 0.0, 0.25, 0.0, 0.1};

Sound Blip() {
  Sound s(0.06);
  Tone t;
  t.length = 0.06;
  t.freq = 1400;
  t.freq_end = 1900;
  t.attack = 0.002;
  t.decay = 30;
  t.release = 0.015;
  t.harmonics = {1.0, 0.0, 0.2};
  s.Add(t);
  return s;
}

Sound RoundStart() {
  Sound s(0.65);
  const int notes[] = {72, 76, 79, 84};  // C E G C, rising
  for (int i = 0; i < 4; ++i) {
    Tone t;
    t.start = 0.1 * i;
    t.length = i == 3 ? 0.35 : 0.22;
    t.freq = Note(notes[i]);
    t.amp = 0.35;
    t.decay = i == 3 ? 6 : 10;
    t.release = 0.05;
    t.harmonics = kBell;
    s.Add(t);
  }
  return s;
}

Sound Right() {
  Sound s(0.5);
  const int notes[] = {88, 95};  // E and B, bright
  for (int i = 0; i < 2; ++i) {
    Tone t;
    t.start = 0.07 * i;
    t.length = 0.5 - 0.07 * i;
    t.freq = Note(notes[i]);
    t.amp = 0.4;
    t.attack = 0.002;
    t.decay = 7;
    t.release = 0.08;
    t.harmonics = kChime;
    s.Add(t);
  }
  return s;
}

Sound Wrong() {
  Sound s(0.5);
  for (double f : {98.0, 103.5}) {  // two close pitches beat against each other
    Tone t;
    t.length = 0.5;
    t.freq = f;
    t.freq_end = f * 0.92;
    t.amp = 0.3;
    t.attack = 0.01;
    t.decay = 2;
    t.release = 0.1;
    t.harmonics = kSquare;
    s.Add(t);
  }
  s.Noise(0, 0.08, 0.15, 0.3, 7);
  return s;
}

Sound GameOver() {
  Sound s(1.25);
  const int notes[] = {67, 66, 65, 64};  // G, F sharp, F, E: sliding down
  for (int i = 0; i < 4; ++i) {
    Tone t;
    t.start = 0.22 * i;
    t.length = i == 3 ? 0.58 : 0.24;
    t.freq = Note(notes[i]);
    t.freq_end = i == 3 ? Note(notes[i] - 2) : 0;
    t.amp = 0.35;
    t.attack = 0.01;
    t.decay = i == 3 ? 2.5 : 4;
    t.release = i == 3 ? 0.2 : 0.04;
    t.harmonics = kBrass;
    t.vibrato = i == 3 ? 0.25 : 0;
    s.Add(t);
  }
  return s;
}

Sound Clear() {
  Sound s(1.5);
  struct Step {
    double at, len;
    int note;
  };
  // A short call, then the held chord.
  const Step call[] = {{0.0, 0.12, 72},  {0.13, 0.12, 72}, {0.26, 0.12, 72},
                       {0.39, 0.28, 77}, {0.68, 0.12, 76}, {0.81, 0.12, 77}};
  for (const Step& st : call) {
    Tone t;
    t.start = st.at;
    t.length = st.len;
    t.freq = Note(st.note);
    t.amp = 0.3;
    t.attack = 0.006;
    t.release = 0.03;
    t.harmonics = kBrass;
    s.Add(t);
  }
  for (int n : {72, 76, 79, 84}) {
    Tone t;
    t.start = 0.94;
    t.length = 0.56;
    t.freq = Note(n);
    t.amp = 0.2;
    t.attack = 0.01;
    t.decay = 1.5;
    t.release = 0.2;
    t.harmonics = kBrass;
    t.vibrato = 0.1;
    s.Add(t);
  }
  return s;
}

}  // namespace

std::vector<uint8_t> Effect(int index) {
  Sound s(0);
  switch (index) {
    case 0:
      s = Blip();
      break;
    case 1:
      s = RoundStart();
      break;
    case 2:
      s = Right();
      break;
    case 3:
      s = Wrong();
      break;
    case 4:
      s = GameOver();
      break;
    case 5:
      s = Clear();
      break;
    default:
      throw std::runtime_error("no such effect");
  }
  s.NormalizeLoudness(index == 0 ? kBlipLufs : kEffectLufs);
  return s.EncodeWav();
}

}  // namespace tilkana::assets
