// SPDX-License-Identifier: MIT
// The tunes' synthesizer: FluidSynth rendering into SDL_mixer's music hook.
// SDL_mixer's own MIDI player lets FluidSynth reset the synthesizer each
// time a tune loops: the reverb and chorus start again from nothing while
// the last notes still ring (and a note still held is cut), a dip of a few
// milliseconds, a click at every loop point. This one loops without the
// reset, and ends with a short fade instead of a cut.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace tilkana {

class FluidMusic {
 public:
  // How long a stop takes to fall silent.
  static constexpr int kFadeMs = 40;

  // Takes over the mixer's music output; the mixer must be open.
  FluidMusic();
  ~FluidMusic();
  FluidMusic(const FluidMusic&) = delete;
  FluidMusic& operator=(const FluidMusic&) = delete;

  // Keeps the tune (read through by CheckMidi) for the next Play. The
  // synthesizer and its sound fonts are made once, by the first load.
  // Empty, or why the tune cannot sound.
  std::string Load(std::string_view smf, uint32_t lastTick);
  // From the start: looping, or once. False when FluidSynth would not start.
  bool Play(bool loop);
  // Fades out over kFadeMs, then falls silent.
  void FadeOut();
  // Silent at once.
  void Halt();
  // Whether it still sounds (the fade included).
  bool Sounding() const;
  // Called on the audio thread when a play without loop has ended.
  void (*onEnd)() = nullptr;

  struct State;  // the synthesizer and what the audio thread reads

 private:
  std::unique_ptr<State> s_;
};

}  // namespace tilkana
