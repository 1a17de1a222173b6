// SPDX-License-Identifier: MIT
// Tunes and effects from any bytes: the checks that stand between a file
// and the mixer must read within the bytes and agree with themselves.
#pragma once

#include <string_view>

#include "fuzz_check.h"
#include "platform/sdl/midi_length.h"
#include "platform/sdl/wave_check.h"

namespace tilkana::fuzz {

inline void FuzzSound(Bytes bytes) {
  const std::string_view s(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  const MidiCheck tune = CheckMidi(s);
  Require(tune.fault.empty() == tune.lengthMs.has_value(), "a length exactly for a whole tune");
  (void)WaveProblem(s);
}

}  // namespace tilkana::fuzz
