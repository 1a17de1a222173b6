// SPDX-License-Identifier: MIT
// The face players run, for the program entry: SDL stays behind it.
#pragma once

#include <memory>
#include <span>

#include "platform/platform.h"

namespace tilkana {

class SdlFace {
 public:
  virtual ~SdlFace() = default;
  virtual Platform& Get() = 0;
};

// Starts SDL and every service, the window showing `icon` (a bitmap file);
// throws GameError when video cannot start.
std::unique_ptr<SdlFace> MakeSdlFace(std::span<const unsigned char> icon);

}  // namespace tilkana
