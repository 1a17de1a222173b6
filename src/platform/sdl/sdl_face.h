// SPDX-License-Identifier: MIT
// The face players run, for the program entry: SDL stays behind it.
#pragma once

#include <memory>

#include "platform/platform.h"

namespace tilkana {

class SdlFace {
 public:
  virtual ~SdlFace() = default;
  virtual Platform& Get() = 0;
};

// Starts SDL and every service; throws GameError when video cannot start.
std::unique_ptr<SdlFace> MakeSdlFace();

}  // namespace tilkana
