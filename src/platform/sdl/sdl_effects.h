// SPDX-License-Identifier: MIT
// Wave effects through SDL_mixer's channel 0, so a new effect cuts the old.
#pragma once

#include <map>
#include <string>

#include "platform/effects.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_handles.h"

namespace tilkana {

class SdlEffects : public Effects {
 public:
  explicit SdlEffects(SdlAudio& audio) : audio_(audio) {}
  void PlaySound(const std::string& path, bool async) override;

 private:
  Mix_Chunk* Chunk(const std::string& path);

  SdlAudio& audio_;
  // A file that failed to load keeps its null entry: it stays silent.
  std::map<std::string, ChunkPtr> chunks_;
};

}  // namespace tilkana
