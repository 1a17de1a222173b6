// SPDX-License-Identifier: MIT
// Wave effects: one at a time, a new one stops the old.
#pragma once

#include <string>

namespace tilkana {

class Effects {
 public:
  virtual ~Effects() = default;
  // async: start and return at once; otherwise return when it has finished.
  // A missing or unplayable file is silent.
  virtual void PlaySound(const std::string& path, bool async) = 0;
};

}  // namespace tilkana
