// SPDX-License-Identifier: MIT
// SDL falls back to a driver without any screen when no display answers;
// the game would then run unseen and still write its save file at the end.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tilkana {

struct VideoSetting {
  std::string requested;   // SDL_VIDEODRIVER: empty, a name or a comma list
  std::string display;     // DISPLAY, empty when unset
  std::string wayland;     // WAYLAND_DISPLAY, empty when unset
  std::string runtimeDir;  // XDG_RUNTIME_DIR, where a Wayland socket lives
};

// SDL's drivers without a screen: offscreen, dummy, evdev.
bool IsHeadlessDriver(const std::string& driver);

// The drivers to try when none was asked for, in SDL's order: those with a
// screen, Wayland only when its socket can be found at all (else the
// Wayland library prints a line of its own).
std::string ScreenDrivers(const std::vector<std::string>& all, const VideoSetting& v);

// Why the game must not start on the driver SDL picked, or nothing when it
// may: a driver without a screen counts only when asked for by name.
std::optional<std::string> RefuseHeadless(const std::string& driver, const VideoSetting& v);

// The one line for no display at all.
std::string NoDisplayText(const VideoSetting& v);

// Starts SDL's video; throws GameError when it cannot start or found no
// real display.
void StartVideo();

}  // namespace tilkana
