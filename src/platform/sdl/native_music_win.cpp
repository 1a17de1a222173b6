// SPDX-License-Identifier: MIT
// Music on Windows: SDL_mixer hands the tune to Windows' own MIDI
// synthesizer (the General MIDI set every Windows has), as the original
// game played it through MCI. No sound font to find or load.
#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <string>

#include "platform/sdl/fluid_music.h"
#include "platform/sdl/fluid_read.h"

namespace tilkana {

struct FluidMusic::State {
  std::string tune;  // SDL_mixer reads the tune from memory it must keep
  Mix_Music* music = nullptr;
  std::atomic<bool> looping{false};
};

namespace {

FluidMusic* playing = nullptr;

void Finished() {
  if (playing != nullptr && playing->onEnd != nullptr) playing->onEnd();
}

}  // namespace

// The synthesizer reads a file through SDL_mixer's own parser, which
// takes what the game's check has read through.
bool SynthReadsTune(std::string_view, uint32_t) { return true; }

FluidMusic::FluidMusic() : s_(std::make_unique<State>()) {
  playing = this;
  Mix_HookMusicFinished(&Finished);
}

FluidMusic::~FluidMusic() {
  Mix_HookMusicFinished(nullptr);
  Halt();
  if (s_->music != nullptr) Mix_FreeMusic(s_->music);
  playing = nullptr;
}

std::string FluidMusic::Load(std::string_view smf, uint32_t) {
  Halt();
  if (s_->music != nullptr) Mix_FreeMusic(s_->music);
  s_->music = nullptr;
  s_->tune.assign(smf);
  SDL_RWops* rw = SDL_RWFromConstMem(s_->tune.data(), static_cast<int>(s_->tune.size()));
  s_->music = Mix_LoadMUSType_RW(rw, MUS_MID, 1);
  return s_->music != nullptr ? std::string() : std::string(Mix_GetError());
}

bool FluidMusic::Play(bool loop) {
  if (s_->music == nullptr) return false;
  s_->looping = loop;
  return Mix_PlayMusic(s_->music, loop ? -1 : 1) == 0;
}

void FluidMusic::FadeOut() {
  if (Mix_PlayingMusic() != 0 && Mix_FadeOutMusic(kFadeMs) == 0) Mix_HaltMusic();
}

void FluidMusic::Halt() {
  // The end report of a halt is no tune's end: the player ignores it by its generation.
  if (Mix_PlayingMusic() != 0) Mix_HaltMusic();
}

bool FluidMusic::Sounding() const { return Mix_PlayingMusic() != 0; }

}  // namespace tilkana
