// SPDX-License-Identifier: MIT
// Reading a Standard MIDI File through before the synthesizer sees it, and
// how long one pass of it lasts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tilkana {

struct MidiCheck {
  std::string fault;  // empty when every track reads through to its end
  // Milliseconds from the first tick to the last event (end of track
  // included) of the longest track, following every tempo change of every
  // track; nullopt for a damaged file.
  std::optional<uint32_t> lengthMs;
};

// Every declared track must lie wholly in the file and read through to its
// end-of-track event; a damaged tune makes FluidSynth spin on its audio
// thread, so nothing less may reach it.
MidiCheck CheckMidi(std::string_view smf);

// CheckMidi's length alone.
std::optional<uint32_t> MidiLengthMs(std::string_view smf);

}  // namespace tilkana
