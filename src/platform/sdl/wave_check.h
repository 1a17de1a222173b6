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

// Why a RIFF wave file is not one to hand the mixer, or "" when it is.
std::string WaveProblem(std::string_view bytes);

}  // namespace tilkana
