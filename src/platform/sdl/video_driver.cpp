// SPDX-License-Identifier: MIT
#include "platform/sdl/video_driver.h"

#include <SDL.h>
#include <strings.h>

#include <cstdlib>

#include "platform/error.h"

namespace tilkana {

namespace {

// Compares whole comma-separated entries without regard to case. For "x11,dummy" and driver
// "dummy", the first pass takes "x11", the second starts at 4 and matches. Spaces are not trimmed.
bool Named(const std::string& list, const std::string& driver) {
  size_t start = 0;
  while (start <= list.size()) {
    size_t end = list.find(',', start);
    if (end == std::string::npos) end = list.size();
    if (strcasecmp(list.substr(start, end - start).c_str(), driver.c_str()) == 0) return true;
    start = end + 1;
  }
  return false;
}

// A relative WAYLAND_DISPLAY is looked up under XDG_RUNTIME_DIR; only an absolute path does
// without that directory.
bool WaylandFindable(const VideoSetting& v) {
  return !v.runtimeDir.empty() || (!v.wayland.empty() && v.wayland[0] == '/');
}

// Unset and empty variables both come back as "", so callers treat them alike.
std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

}  // namespace

bool IsHeadlessDriver(const std::string& driver) {
  for (const char* name : {"offscreen", "dummy", "evdev"})
    if (strcasecmp(driver.c_str(), name) == 0) return true;
  return false;
}

// Keeps the order of `all`, which is the order SDL tries them in: wayland, x11, dummy without a
// runtime directory gives "x11".
std::string ScreenDrivers(const std::vector<std::string>& all, const VideoSetting& v) {
  std::string list;
  for (const std::string& d : all) {
    if (IsHeadlessDriver(d) || (d == "wayland" && !WaylandFindable(v))) continue;
    if (!list.empty()) list += ',';
    list += d;
  }
  return list;
}

std::string NoDisplayText(const VideoSetting& v) {
  std::string why =
      v.display.empty() ? "DISPLAY is not set" : "DISPLAY=" + v.display + " does not answer";
  why += v.wayland.empty() ? " and there is no Wayland session"
                           : " and WAYLAND_DISPLAY=" + v.wayland + " does not answer";
  return "no display to show the game on: " + why;
}

// A headless driver passes only if the user's own request names it; nullopt means the driver may
// stay.
std::optional<std::string> RefuseHeadless(const std::string& driver, const VideoSetting& v) {
  if (!IsHeadlessDriver(driver) || Named(v.requested, driver)) return std::nullopt;
  return NoDisplayText(v);
}

void StartVideo() {
  const VideoSetting v{Env("SDL_VIDEODRIVER"), Env("DISPLAY"), Env("WAYLAND_DISPLAY"),
                       Env("XDG_RUNTIME_DIR")};
  if (v.requested.empty()) {
    std::vector<std::string> all;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) all.emplace_back(SDL_GetVideoDriver(i));
    const std::string screens = ScreenDrivers(all, v);
    // An empty list would mean SDL's own choice again.
    if (screens.empty()) throw GameError(NoDisplayText(v));
    // Must come before SDL_Init, which reads the hint when it picks a driver.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, screens.c_str());
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    if (v.requested.empty()) throw GameError(NoDisplayText(v));
    throw GameError(std::string("cannot start the video: ") + SDL_GetError() +
                    " (SDL_VIDEODRIVER=" + v.requested + ")");
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  if (auto refusal = RefuseHeadless(driver ? driver : "", v)) {
    // The exception leaves SdlSession's constructor, so its destructor never runs and SDL has to
    // be shut down here.
    SDL_Quit();
    throw GameError(*refusal);
  }
}

}  // namespace tilkana
