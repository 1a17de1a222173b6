// SPDX-License-Identifier: MIT
// Additive synthesis with simple envelopes, and the WAV container.
#include "wav.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <stdexcept>

#include <ebur128.h>

namespace tilkana::assets {

// Builds an effect by summing voices into a buffer of silence whose length is fixed here. Add and
// Noise mix on top of what is there and drop whatever runs past the end. NormalizeLoudness
// measures the whole mix and scales it, so it belongs after the last voice. EncodeWav leaves the
// buffer as it is and clips only the samples it writes.
Sound::Sound(double seconds) : s_(static_cast<size_t>(seconds * kSampleRate), 0.0) {}

void Sound::Add(const Tone& t) {
  const size_t first = static_cast<size_t>(t.start * kSampleRate);
  const size_t n = static_cast<size_t>(t.length * kSampleRate);
  double phase = 0;
  for (size_t i = 0; i < n && first + i < s_.size(); ++i) {
    const double time = static_cast<double>(i) / kSampleRate;
    const double u = time / t.length;
    // The glide is even in pitch, not in Hz: from 440 to 880 the halfway point is 440 * sqrt(2),
    // about 622 Hz.
    double f = t.freq_end > 0 ? t.freq * std::pow(t.freq_end / t.freq, u) : t.freq;
    if (t.vibrato > 0)
      f *= std::pow(2.0, t.vibrato / 12 * std::sin(2 * std::numbers::pi * 5.5 * time));
    // Summed step by step, so the wave stays continuous while f changes under a glide or vibrato.
    phase += 2 * std::numbers::pi * f / kSampleRate;
    double v = 0;
    for (size_t h = 0; h < t.harmonics.size(); ++h) {
      // Partials above Nyquist would fold back as noise.
      if (f * static_cast<double>(h + 1) >= kSampleRate / 2.0) break;
      v += t.harmonics[h] * std::sin(phase * static_cast<double>(h + 1));
    }
    double env = 1;
    // An attack of 0 never enters this branch, so there is no division by zero.
    if (time < t.attack) env = time / t.attack;
    if (t.decay > 0) env *= std::exp(-t.decay * time);
    const double left = t.length - time;
    if (left < t.release) env *= left / t.release;
    s_[first + i] += t.amp * env * v;
  }
}

void Sound::Noise(double start, double length, double amp, double colour, uint32_t seed) {
  const size_t first = static_cast<size_t>(start * kSampleRate);
  const size_t n = static_cast<size_t>(length * kSampleRate);
  uint32_t state = seed;
  double lp = 0;
  for (size_t i = 0; i < n && first + i < s_.size(); ++i) {
    // Wraps modulo 2^32, and the same seed gives the same noise on each run.
    state = state * 1664525u + 1013904223u;
    const double white = static_cast<double>(state >> 8) / (1u << 24) * 2 - 1;
    // At colour 1 the factor is 1 and the noise passes unfiltered; at 0 each sample moves only a
    // twentieth of the way.
    lp += (white - lp) * (0.05 + 0.95 * colour);
    const double u = static_cast<double>(i) / static_cast<double>(n);
    // Fades in over the first fiftieth, which avoids a click, then falls in a straight line to
    // nothing.
    s_[first + i] += amp * lp * (1 - u) * std::min(1.0, u * 50);
  }
}

double Sound::Loudness() const {
  const unsigned long ms = static_cast<unsigned long>(s_.size() * 1000 / kSampleRate);
  std::unique_ptr<ebur128_state, void (*)(ebur128_state*)> meter(
      ebur128_init(1, kSampleRate, EBUR128_MODE_M), [](ebur128_state* st) { ebur128_destroy(&st); });
  // Setting a value the meter already has is reported as "no change", which is no failure here.
  auto ok = [](int e) { return e == EBUR128_SUCCESS || e == EBUR128_ERROR_NO_CHANGE; };
  // The mono file sounds from both speakers.
  if (!meter || ms == 0 || !ok(ebur128_set_channel(meter.get(), 0, EBUR128_DUAL_MONO)) ||
      !ok(ebur128_set_max_window(meter.get(), std::max(ms, 400ul))) ||
      !ok(ebur128_add_frames_double(meter.get(), s_.data(), s_.size())))
    throw std::runtime_error("cannot measure an effect's loudness");
  double lufs = -HUGE_VAL;
  ebur128_loudness_window(meter.get(), ms, &lufs);
  return lufs;
}

void Sound::NormalizeLoudness(double lufs) {
  const double now = Loudness();
  // Silence measures as minus infinity and has no usable gain, so it stays as it is.
  if (!std::isfinite(now)) return;
  const double gain = std::pow(10.0, (lufs - now) / 20);
  for (double& v : s_) v *= gain;
}

double Sound::PeakDb() const {
  double peak = 0;
  for (double v : s_) peak = std::max(peak, std::fabs(v));
  // The floor makes silence read -180 dB instead of minus infinity.
  return 20 * std::log10(std::max(peak, 1e-9));
}

std::vector<uint8_t> Sound::EncodeWav() const {
  std::vector<uint8_t> out;
  out.reserve(44 + s_.size() * 2);
  auto put16 = [&](uint32_t v) {
    out.push_back(v & 0xFF);
    out.push_back((v >> 8) & 0xFF);
  };
  auto put32 = [&](uint32_t v) {
    put16(v & 0xFFFF);
    put16(v >> 16);
  };
  auto tag = [&](const char* t) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(t[i]));
  };
  const uint32_t data = static_cast<uint32_t>(s_.size() * 2);
  tag("RIFF");
  // The size leaves out the tag and this field itself: 44 header bytes less 8.
  put32(36 + data);
  tag("WAVE");
  tag("fmt ");
  put32(16);
  put16(1);  // PCM
  put16(1);  // mono
  put32(kSampleRate);
  put32(kSampleRate * 2);
  put16(2);
  put16(16);
  tag("data");
  put32(data);
  for (double v : s_) {
    // Clamped before scaling, so the result lies within ±32767 and fits 16 bits.
    const long q = std::lround(std::clamp(v, -1.0, 1.0) * 32767);
    put16(static_cast<uint32_t>(static_cast<int16_t>(q)) & 0xFFFF);
  }
  return out;
}

}  // namespace tilkana::assets
