// SPDX-License-Identifier: MIT
// The window settings, in a small text file of their own beside the
// desktop's other settings (the save file keeps the game's options).
#pragma once

#include <string>

#include "app/command_line.h"
#include "base/atomic_file.h"
#include "base/form.h"
#include "base/typeface.h"

namespace tilkana {

struct Settings {
  int scale = 0;  // the window scale, 1 to 4; 0 as suits the desktop; kScaleFit
  bool review = true;  // review=off: no review after a round
  FaceSetting face = FaceSetting::Gothic;  // face=gothic|mincho|hand|mixed
  bool operator==(const Settings&) const = default;
};

// $XDG_CONFIG_HOME/tilkana/settings, else ~/.config/tilkana/settings; empty
// when neither folder is known.
std::string SettingsPath();

// A missing file gives the defaults. A damaged one gives them too, with a
// one-line warning in `warning`; it is never written (SaveSettings).
Settings LoadSettings(const std::string& path, std::string& warning);
// Sets the game's keys in the file as it stands, under the writer's lock:
// each scale and review line is rewritten in place (a scale line added, and
// a review line when the review is off), and every other line and comment
// stays as it is. A damaged or too large file (a line the reader refuses,
// such as scale=5 or review=Off, anywhere in it), or one the change would
// grow past the reader's limit, is left for the player to mend, and the
// result says why.
WriteResult SaveSettings(const std::string& path, const Settings& settings);

// One run's settings: read before the form is created, given to it with the
// command line over them, written back at exit if the player changed them,
// unless the file was damaged at start.
class RunSettings {
 public:
  // Reads the file; a warning goes to stderr.
  explicit RunSettings(std::string path = SettingsPath());
  // Before CreateForm: the start screen mode, the questions folder and the
  // window scale (which the window takes at once).
  void Apply(const CommandLine& commandLine, TForm1& form);
  // After FormDestroy.
  void Keep(const TForm1& form);

 private:
  std::string path_;
  Settings loaded_;
  std::string damaged_;  // what was damaged at start; "" when nothing was
};

}  // namespace tilkana
