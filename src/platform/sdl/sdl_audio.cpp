// Opens SDL's audio and the mixer, or says once why the game goes silent.
#include "platform/sdl/sdl_audio.h"

#include <unistd.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>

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

}  // namespace

SdlAudio::SdlAudio() {
  QuietAlsa();
  // Events too: the tune player's end reports travel as SDL events.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO | SDL_INIT_EVENTS) != 0) {
    ReportNoAudio(SDL_GetError());
    return;
  }
  // Without MIDI support the tune fails to open and says so; effects still play.
  Mix_Init(MIX_INIT_MID);
  // The small General MIDI font: the system default may be a 148 MB one,
  // which FluidSynth would load whole for two short tunes.
  if (access(kTimGm6mb, R_OK) == 0) Mix_SetSoundFonts(kTimGm6mb);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
    ReportNoAudio(Mix_GetError());
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO | SDL_INIT_EVENTS);
    return;
  }
  Mix_AllocateChannels(1);  // one effect at a time
  available_ = true;
}

SdlAudio::~SdlAudio() {
  if (!available_) return;
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO | SDL_INIT_EVENTS);
}

}  // namespace tilkana
