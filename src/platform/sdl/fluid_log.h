// SPDX-License-Identifier: MIT
// FluidSynth's messages, which it writes from the audio thread, kept to a few.
#pragma once

namespace tilkana {

// Takes over FluidSynth's log (one setting for the whole process, so it
// covers the synthesizer SDL_mixer makes): the first few messages reach
// stderr, the rest are counted and dropped.
void ThrottleFluidSynthLog();

}  // namespace tilkana
