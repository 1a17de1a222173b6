// SPDX-License-Identifier: MIT
#include "platform/sdl/sdl_face.h"

#include "platform/sdl/sdl_platform.h"

namespace tilkana {

namespace {

// Keeps one SdlPlatform by value behind the abstract SdlFace, so the platform starts with the face
// and is torn down through its virtual destructor.
class SdlFaceImpl : public SdlFace {
 public:
  explicit SdlFaceImpl(std::span<const unsigned char> icon) : sdl_(icon) {}
  Platform& Get() override { return sdl_.Get(); }

 private:
  SdlPlatform sdl_;
};

}  // namespace

std::unique_ptr<SdlFace> MakeSdlFace(std::span<const unsigned char> icon) {
  return std::make_unique<SdlFaceImpl>(icon);
}

}  // namespace tilkana
