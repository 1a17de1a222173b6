// SPDX-License-Identifier: MIT
// The tune player: open a file, play with a completion report, stop.
#pragma once

#include <functional>
#include <string>

namespace tilkana {

enum class NotifyValue { nvSuccessful, nvSuperseded, nvAborted, nvFailure };

class MediaPlayer {
 public:
  virtual ~MediaPlayer() = default;

  std::string FileName;
  // Whether the next command reports its completion through OnNotify. It
  // applies to one command only: every command sets it back to true.
  bool Notify = true;
  // Runs on the UI thread, from Window::ProcessMessages.
  std::function<void()> OnNotify;

  // Closes a medium still open, then opens FileName; throws GameError.
  virtual void Open() = 0;
  // Plays from the current position, rewinding first when at the end.
  virtual void Play() = 0;
  virtual void Stop() = 0;
  virtual NotifyValue GetNotifyValue() = 0;
};

}  // namespace tilkana
