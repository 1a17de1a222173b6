// How long one pass of a Standard MIDI File lasts, from its own events.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tilkana {

// Milliseconds from the first tick to the last event (end of track
// included) of the longest track, following every tempo change of every
// track. nullopt when the bytes are no MIDI file or the division is SMPTE.
std::optional<uint32_t> MidiLengthMs(std::string_view smf);

// The same for a file; nullopt also when it cannot be read.
std::optional<uint32_t> MidiFileLengthMs(const std::string& path);

}  // namespace tilkana
