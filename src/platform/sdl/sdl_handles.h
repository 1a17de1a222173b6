// SPDX-License-Identifier: MIT
// Owning pointers for SDL, SDL_mixer and SDL_ttf handles, so nothing frees by hand.
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <memory>

namespace tilkana {

// Small stateless deleters let unique_ptr hand each handle to its library's own release call, run
// on reset or destruction and skipped for null, so a failed open or load needs no special case.
struct SdlWindowDeleter {
  void operator()(SDL_Window* p) const { SDL_DestroyWindow(p); }
};
struct SdlSurfaceDeleter {
  void operator()(SDL_Surface* p) const { SDL_FreeSurface(p); }
};
struct SdlRendererDeleter {
  void operator()(SDL_Renderer* p) const { SDL_DestroyRenderer(p); }
};
// A renderer takes its textures with it when destroyed, so a TexturePtr has to be released before
// its RendererPtr.
struct SdlTextureDeleter {
  void operator()(SDL_Texture* p) const { SDL_DestroyTexture(p); }
};
struct SdlJoystickDeleter {
  void operator()(SDL_Joystick* p) const { SDL_JoystickClose(p); }
};
struct SdlGameControllerDeleter {
  void operator()(SDL_GameController* p) const { SDL_GameControllerClose(p); }
};
// Freeing a chunk that is still playing halts its channel first, so the mixer is not left reading
// freed samples.
struct MixChunkDeleter {
  void operator()(Mix_Chunk* p) const { Mix_FreeChunk(p); }
};
struct MixMusicDeleter {
  void operator()(Mix_Music* p) const { Mix_FreeMusic(p); }
};
// Fonts have to be closed before TTF_Quit.
struct TtfFontDeleter {
  void operator()(TTF_Font* p) const { TTF_CloseFont(p); }
};

using WindowPtr = std::unique_ptr<SDL_Window, SdlWindowDeleter>;
using SurfacePtr = std::unique_ptr<SDL_Surface, SdlSurfaceDeleter>;
using RendererPtr = std::unique_ptr<SDL_Renderer, SdlRendererDeleter>;
using TexturePtr = std::unique_ptr<SDL_Texture, SdlTextureDeleter>;
using JoystickPtr = std::unique_ptr<SDL_Joystick, SdlJoystickDeleter>;
using GameControllerPtr = std::unique_ptr<SDL_GameController, SdlGameControllerDeleter>;
using ChunkPtr = std::unique_ptr<Mix_Chunk, MixChunkDeleter>;
using MusicPtr = std::unique_ptr<Mix_Music, MixMusicDeleter>;
using FontPtr = std::unique_ptr<TTF_Font, TtfFontDeleter>;

}  // namespace tilkana
