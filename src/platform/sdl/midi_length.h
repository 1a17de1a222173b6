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
  std::string fault;  // empty when FluidSynth can play every track through
  // Milliseconds from the first tick to the last event (end of track
  // included) of the longest track, following every tempo change of every
  // track; nullopt for a refused file.
  std::optional<uint32_t> lengthMs;
  uint32_t lastTick = 0;  // of the longest track
};

// Refuses every file FluidSynth 2.3 cannot load: it then retries the load
// for ever on the audio thread when the tune loops, and the whole mixer
// stands still. So: a 6-byte header, 1 to 127 tracks, ticks a quarter note
// (no SMPTE time), only track chunks up to the last track, meta events of
// the lengths it insists on, no F7 escapes; and, stricter than FluidSynth,
// every track read through to its end-of-track event within its bounds.
MidiCheck CheckMidi(std::string_view smf);

// CheckMidi's length alone.
std::optional<uint32_t> MidiLengthMs(std::string_view smf);

}  // namespace tilkana
