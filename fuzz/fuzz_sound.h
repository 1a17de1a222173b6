// SPDX-License-Identifier: MIT
// Tunes and effects from any bytes: the checks that stand between a file
// and the mixer must read within the bytes, agree with themselves, and
// agree with the libraries that play what they pass: FluidSynth reads a
// passed tune to the same last tick, SDL decodes no longer an effect than
// the check judged.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string_view>

#include "fuzz_check.h"
#include "platform/sdl/fluid_read.h"
#include "platform/sdl/midi_length.h"
#include "platform/sdl/wave_check.h"

namespace tilkana::fuzz {

// How long the sound SDL's own loader decodes lasts, in ms; -1 when it fails.
inline int64_t SdlDecodesMs(std::string_view s) {
  SDL_AudioSpec spec;
  Uint8* buf = nullptr;
  Uint32 len = 0;
  SDL_RWops* rw = SDL_RWFromConstMem(s.data(), static_cast<int>(s.size()));
  if (rw == nullptr || SDL_LoadWAV_RW(rw, 1, &spec, &buf, &len) == nullptr) return -1;
  SDL_FreeWAV(buf);
  const uint64_t frame = spec.channels * (SDL_AUDIO_BITSIZE(spec.format) / 8u);
  return frame == 0 || spec.freq <= 0 ? 0
                                      : static_cast<int64_t>(len * 1000ull / (frame * spec.freq));
}

inline void FuzzSound(Bytes bytes) {
  const std::string_view s(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  const MidiCheck tune = CheckMidi(s);
  Require(tune.fault.empty() == tune.lengthMs.has_value(), "a length exactly for a whole tune");
  // Else FluidSynth's loop would spin on what it read.
  if (tune.fault.empty())
    Require(SynthReadsTune(s, tune.lastTick), "FluidSynth reads a passed tune to its last tick");
  const WaveCheck wave = CheckWave(s);
  if (wave.fault.empty()) {
    Require(wave.ms <= kMaxEffectMs, "a passed effect is short");
    const int64_t decoded = SdlDecodesMs(s);
    Require(decoded <= static_cast<int64_t>(wave.ms), "SDL decodes no longer than judged");
  }
}

}  // namespace tilkana::fuzz
