// SPDX-License-Identifier: MIT
// Windows bitmap files into 0xAARRGGBB bitmaps, through SDL's BMP reader.
#include "platform/sdl/image_file.h"

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <memory>

#include "platform/error.h"
#include "platform/file_read.h"
#include "platform/sdl/sdl_handles.h"

namespace tilkana {

namespace {

constexpr int64_t kMaxSide = 16384;
constexpr int64_t kMaxPixels = 4096 * 4096;

uint32_t Le16(const uint8_t* p) { return p[0] | p[1] << 8; }
uint32_t Le32(const uint8_t* p) {
  return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// SDL allocates the whole picture from the header before it reads a pixel,
// so a damaged header could ask for gigabytes: look at the size first. Our
// pictures are a few hundred pixels a side.
bool HeaderSizeSane(const uint8_t* d, size_t size) {
  if (size < 26 || d[0] != 'B' || d[1] != 'M') return false;
  const uint32_t infoSize = Le32(d + 14);
  int64_t w, h, bits;
  uint32_t compression = 0;
  if (infoSize == 12) {
    w = Le16(d + 18);
    h = Le16(d + 20);
    bits = Le16(d + 24);
  } else {
    if (size < 34) return false;
    w = static_cast<int32_t>(Le32(d + 18));
    h = static_cast<int32_t>(Le32(d + 22));
    bits = Le16(d + 28);
    compression = Le32(d + 30);
  }
  if (h < 0) h = -h;  // top-down rows
  if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide || w * h > kMaxPixels) return false;
  // Plain rows must all be in the file; run-length data may be shorter.
  const bool plain = compression == 0 || compression == 3 || compression == 6;
  const int64_t stride = (w * bits + 31) / 32 * 4;
  return !plain || static_cast<int64_t>(Le32(d + 10)) + stride * h <= static_cast<int64_t>(size);
}

Bitmap FromSurface(SDL_Surface* loaded) {
  SurfacePtr argb(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0));
  if (!argb) throw InvalidBitmapError();
  if (SDL_MUSTLOCK(argb.get()) && SDL_LockSurface(argb.get()) != 0) throw InvalidBitmapError();
  Bitmap out(argb->w, argb->h);
  const auto* base = static_cast<const uint8_t*>(argb->pixels);
  for (int y = 0; y < argb->h; ++y) {
    const auto* src =
        reinterpret_cast<const uint32_t*>(base + static_cast<size_t>(y) * argb->pitch);
    uint32_t* dst = out.Row(y);
    for (int x = 0; x < argb->w; ++x) dst[x] = src[x] | 0xFF000000u;
  }
  if (SDL_MUSTLOCK(argb.get())) SDL_UnlockSurface(argb.get());
  return out;
}

}  // namespace

Bitmap LoadBitmapMemory(const void* data, size_t size) {
  if (data == nullptr || size > INT32_MAX) throw InvalidBitmapError();
  const auto* bytes = static_cast<const uint8_t*>(data);
  if (!HeaderSizeSane(bytes, size)) throw InvalidBitmapError();
  SDL_RWops* rw = SDL_RWFromConstMem(bytes, static_cast<int>(size));
  if (rw == nullptr) throw InvalidBitmapError();
  SurfacePtr loaded(SDL_LoadBMP_RW(rw, 1));
  if (!loaded) throw InvalidBitmapError();
  return FromSurface(loaded.get());
}

Bitmap LoadBitmapFile(const std::string& path) {
  // SDL says "Parameter 'src' is invalid" for a missing file; find out ourselves.
  const FileBytes file = ReadRegularFile(path, kPictureFileLimit);
  if (!file.Ok()) throw FileOpenError(path, file.why);
  try {
    return LoadBitmapMemory(file.bytes.data(), file.bytes.size());
  } catch (const GameError&) {
    throw InvalidBitmapError(path);  // the same text, now naming the file
  }
}

}  // namespace tilkana
