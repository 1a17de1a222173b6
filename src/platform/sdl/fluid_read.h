// SPDX-License-Identifier: MIT
// FluidSynth's own verdict on a tune, asked before the tune may play.
#pragma once

#include <cstdint>
#include <string_view>

namespace tilkana {

// Loads the tune into a silent FluidSynth player of its own, played once:
// true when FluidSynth read it and found the same last tick as CheckMidi.
// A tune it cannot load, or loads without its tracks, would make its loop
// retry for ever on the audio thread.
bool SynthReadsTune(std::string_view smf, uint32_t lastTick);

}  // namespace tilkana
