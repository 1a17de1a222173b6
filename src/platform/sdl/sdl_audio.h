// SPDX-License-Identifier: MIT
// The audio device shared by the effects and the tune player. Having none is
// a normal state: everything then plays in silence.
#pragma once

namespace tilkana {

class SdlAudio {
 public:
  SdlAudio();
  ~SdlAudio();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  bool Available() const { return available_; }

 private:
  bool available_ = false;
};

}  // namespace tilkana
