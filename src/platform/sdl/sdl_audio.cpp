// SPDX-License-Identifier: MIT
// Opens SDL's audio and the mixer, or says once why the game goes silent.
#include "platform/sdl/sdl_audio.h"

#include <unistd.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>
#include <cstdlib>

#include "platform/sdl/fluid_log.h"

#include "platform/sdl/alsa_quiet.h"

namespace tilkana {

namespace {

void ReportNoAudio(const char* why) {
  static bool told = false;
  if (told) return;
  told = true;
  std::fprintf(stderr, "tilkana: no audio device (%s); playing without sound\n", why);
}

constexpr const char* kTimGm6mb = "/usr/share/sounds/sf2/TimGM6mb.sf2";

// The tunes are written to peak a few dB under full scale; this brings them
// to the effects' loudness (about -20 LUFS), leaving room for an effect on
// top. SDL_mixer turns it into FluidSynth's gain.
constexpr int kMusicVolume = 102;

}  // namespace

SdlAudio::SdlAudio() {
  QuietAlsa();
  // Events too: the tune player's end reports travel as SDL events.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO | SDL_INIT_EVENTS) != 0) {
    ReportNoAudio(SDL_GetError());
    return;
  }
  ThrottleFluidSynthLog();
  // Without MIDI support the tune fails to open and says so; effects still play.
  Mix_Init(MIX_INIT_MID);
  // The small General MIDI font: the system default may be a 148 MB one,
  // which FluidSynth would load whole for two short tunes. A player's own
  // choice in SDL_SOUNDFONTS comes first.
  const char* chosen = std::getenv("SDL_SOUNDFONTS");
  if ((chosen == nullptr || chosen[0] == '\0') && access(kTimGm6mb, R_OK) == 0)
    Mix_SetSoundFonts(kTimGm6mb);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
    ReportNoAudio(Mix_GetError());
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO | SDL_INIT_EVENTS);
    return;
  }
  Mix_AllocateChannels(1);  // one effect at a time
  Mix_VolumeMusic(kMusicVolume);
  available_ = true;
}

SdlAudio::~SdlAudio() {
  if (!available_) return;
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO | SDL_INIT_EVENTS);
}

}  // namespace tilkana
