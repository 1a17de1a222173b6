// SPDX-License-Identifier: MIT
// SDL happily "switches" to a mode the display does not have and leaves a
// cropped picture, Wayland and Xwayland list modes they only pretend to
// switch to, and mutter stretches such a pretence to the whole screen. So a
// real switch is tried only on plain X11 and counts only when the display
// really has the size afterwards; everywhere else the game covers the
// desktop as it is, its picture scaled up and centred on black.
#include "platform/sdl/sdl_display.h"

#include <cstring>

namespace tilkana {

namespace {

int Bits(const SDL_DisplayMode& m) {
  // XRGB8888 calls itself 24 bits; the display holds 32 per pixel.
  return SDL_BYTESPERPIXEL(m.format) == 4 ? 32 : static_cast<int>(SDL_BITSPERPIXEL(m.format));
}

}  // namespace

int SdlDisplay::DisplayIndex() {
  const int i = SDL_GetWindowDisplayIndex(window_.Handle());
  return i < 0 ? 0 : i;
}

bool SdlDisplay::CurrentMode(SDL_DisplayMode& m) {
  return SDL_GetCurrentDisplayMode(DisplayIndex(), &m) == 0;
}

bool SdlDisplay::RealModes() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || std::strcmp(driver, "x11") != 0) return false;
  // Xwayland names its outputs so; a Wayland session also says where it is.
  const char* name = SDL_GetDisplayName(DisplayIndex());
  if (name != nullptr && std::strncmp(name, "XWAYLAND", 8) == 0) return false;
  const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
  return wayland == nullptr || wayland[0] == '\0';
}

Size SdlDisplay::ScreenSize() {
  SDL_DisplayMode m{};
  if (!CurrentMode(m)) return {};
  return {m.w, m.h};
}

Size SdlDisplay::UsableArea() {
  SDL_Rect r{};
  if (SDL_GetDisplayUsableBounds(DisplayIndex(), &r) != 0) return ScreenSize();
  return {r.w, r.h};
}

int SdlDisplay::BitsPerPixel() {
  SDL_DisplayMode m{};
  return CurrentMode(m) ? Bits(m) : 32;
}

bool SdlDisplay::SwitchTo(Size size, int bitsPerPixel) {
  const int display = DisplayIndex();
  SDL_DisplayMode chosen{};
  bool found = false;
  for (int i = 0, n = SDL_GetNumDisplayModes(display); i < n; ++i) {
    SDL_DisplayMode m{};
    if (SDL_GetDisplayMode(display, i, &m) != 0 || m.w != size.width || m.h != size.height)
      continue;
    if (!found || (Bits(m) == bitsPerPixel && Bits(chosen) != bitsPerPixel)) {
      chosen = m;
      found = true;
    }
  }
  if (!found || !window_.EnterFullscreen(&chosen)) return false;
  SDL_DisplayMode now{};
  if (CurrentMode(now) && now.w == size.width && now.h == size.height) return true;
  window_.LeaveFullscreen();
  return false;
}

FullScreenWay SdlDisplay::EnterFullScreen(Size size, int bitsPerPixel) {
  if (RealModes() && SwitchTo(size, bitsPerPixel)) return FullScreenWay::RealMode;
  // The picture's own size, without a mode of it: cover the desktop as it is.
  if (size == Size{kPictureWidth, kPictureHeight} && window_.EnterFullscreen(nullptr))
    return FullScreenWay::Covering;
  return FullScreenWay::None;
}

bool SdlDisplay::LeaveFullScreen() {
  window_.LeaveFullscreen();
  SDL_DisplayMode now{}, desktop{};
  return CurrentMode(now) && SDL_GetDesktopDisplayMode(DisplayIndex(), &desktop) == 0 &&
         now.w == desktop.w && now.h == desktop.h;
}

}  // namespace tilkana
