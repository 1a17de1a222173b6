// SPDX-License-Identifier: MIT
// Plays wave files, waiting for their end when asked. Every failure is
// silent: a missing effect must never stop the game.
#include "platform/sdl/sdl_effects.h"

#include "platform/file_read.h"
#include "platform/sdl/wave_check.h"

namespace tilkana {

namespace {

constexpr int kChannel = 0;
constexpr Uint32 kDeviceSlackMs = 250;

uint32_t LengthMs(const Mix_Chunk& chunk) {
  int freq = 0, channels = 0;
  Uint16 format = 0;
  if (Mix_QuerySpec(&freq, &format, &channels) == 0 || freq <= 0 || channels <= 0) return 0;
  const uint64_t frameBytes = static_cast<uint64_t>(SDL_AUDIO_BITSIZE(format) / 8) * channels;
  if (frameBytes == 0) return 0;
  return static_cast<uint32_t>(chunk.alen / frameBytes * 1000 / freq);
}

ChunkPtr LoadEffect(const std::string& path) {
  const FileBytes file = ReadRegularFile(path, kEffectFileLimit);
  if (!file.Ok() || !WaveProblem(file.bytes).empty()) return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(file.bytes.data(), static_cast<int>(file.bytes.size()));
  if (rw == nullptr) return nullptr;
  ChunkPtr chunk(Mix_LoadWAV_RW(rw, 1));
  // What the mixer made of it, in case the header still fooled the check.
  if (chunk && LengthMs(*chunk) > kMaxEffectMs) chunk.reset();
  return chunk;
}

}  // namespace

Mix_Chunk* SdlEffects::Chunk(const std::string& path) {
  auto it = chunks_.find(path);
  if (it == chunks_.end()) it = chunks_.emplace(path, LoadEffect(path)).first;
  return it->second.get();
}

void SdlEffects::PlaySound(const std::string& path, bool async) {
  if (!audio_.Available()) return;
  Mix_Chunk* chunk = Chunk(path);
  if (chunk == nullptr) return;
  if (Mix_PlayChannel(kChannel, chunk, 0) < 0 || async) return;
  // The bound, a little past the effect's own length, keeps a stuck device
  // from freezing the game.
  const Uint32 start = SDL_GetTicks();
  const Uint32 limit = LengthMs(*chunk) + kDeviceSlackMs;
  while (Mix_Playing(kChannel) && SDL_GetTicks() - start < limit) SDL_Delay(5);
}

}  // namespace tilkana
