// SPDX-License-Identifier: MIT
// A look at a wave file's header before the mixer converts it: SDL_mixer
// resamples the whole effect to the device's rate in one go, so a header
// that lies about the rate or the length costs gigabytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tilkana {

// The longest effect the game plays; its own last a second or two.
constexpr uint32_t kMaxEffectMs = 5000;

struct WaveCheck {
  std::string fault;  // empty when the effect may go to the mixer
  // How long the sound SDL will decode lasts, at most: exact for PCM,
  // float and companded samples, an upper bound for ADPCM.
  uint32_t ms = 0;
};

// Judges the chunks SDL's loader will use, found the way it walks them by
// default: the first format chunk, the first data chunk, the search bounded
// by the RIFF size and stopping as soon as both are found; a format chunk
// after the data fails there. (A player's SDL_WAVE_* hints can only make
// SDL search further after what this refused, or decode less.)
WaveCheck CheckWave(std::string_view bytes);

// Why a RIFF wave file is not one to hand the mixer, or "" when it is.
std::string WaveProblem(std::string_view bytes);

}  // namespace tilkana
