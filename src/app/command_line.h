// SPDX-License-Identifier: MIT
// The program's command line: what to print and end with, or what to start with.
#pragma once

#include <string>
#include <vector>

namespace tilkana {

struct CommandLine {
  // 0 or more: print `out` on stdout and `err` on stderr, then end with this status.
  int exitStatus = -1;
  std::string out, err;
  // -1 when not given; else 0 for "auto", kScaleFit for "fit", or the
  // factor 1 to 4.
  int scale = -1;
  // -1 when not given; 0 --window, 1 --fullscreen (the last one counts).
  int fullScreen = -1;
  std::string questionsDir;  // empty when not given
  bool noReview = false;     // --no-review: straight to the title after a round
  // --study: open on the study screen; --daily: on today's set (the last one counts).
  bool study = false, daily = false;
};

// args without the program name; version as --version prints it.
CommandLine ParseCommandLine(const std::vector<std::string>& args, const std::string& version);

}  // namespace tilkana
