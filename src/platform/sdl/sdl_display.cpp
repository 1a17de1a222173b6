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
  if (window_.VirtualFullscreen()) return {kPictureWidth, kPictureHeight};
  SDL_DisplayMode m{};
  if (!CurrentMode(m)) return {};
  return {m.w, m.h};
}

Size SdlDisplay::UsableArea() {
  SDL_Rect r{};
  if (SDL_GetDisplayUsableBounds(DisplayIndex(), &r) != 0) return ScreenSize();
  return {r.w, r.h};
}

int SdlDisplay::BitsPixel() {
  SDL_DisplayMode m{};
  return CurrentMode(m) ? Bits(m) : 32;
}

bool SdlDisplay::EnumDisplaySettings0(DevMode& mode) {
  SDL_DisplayMode m{};
  if (SDL_GetDisplayMode(DisplayIndex(), 0, &m) != 0) return false;
  mode.dmBitsPerPel = static_cast<uint32_t>(Bits(m));
  mode.dmPelsWidth = static_cast<uint32_t>(m.w);
  mode.dmPelsHeight = static_cast<uint32_t>(m.h);
  mode.dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT;
  return true;
}

int SdlDisplay::ChangeDisplaySettings(const DevMode* mode, uint32_t flags) {
  const int display = DisplayIndex();
  if (mode == nullptr) {
    window_.LeaveFullscreen();
    SDL_DisplayMode now{}, desktop{};
    if (!CurrentMode(now) || SDL_GetDesktopDisplayMode(display, &desktop) != 0)
      return DISP_CHANGE_FAILED;
    return now.w == desktop.w && now.h == desktop.h ? DISP_CHANGE_SUCCESSFUL : DISP_CHANGE_FAILED;
  }
  if ((flags & CDS_FULLSCREEN) == 0) return DISP_CHANGE_FAILED;  // the game asks nothing else
  const int width = static_cast<int>(mode->dmPelsWidth);
  const int height = static_cast<int>(mode->dmPelsHeight);
  if (RealModes()) {
    // Only a mode the display lists with exactly this size; the same depth if it has one.
    SDL_DisplayMode chosen{};
    bool found = false;
    for (int i = 0, n = SDL_GetNumDisplayModes(display); i < n; ++i) {
      SDL_DisplayMode m{};
      if (SDL_GetDisplayMode(display, i, &m) != 0 || m.w != width || m.h != height) continue;
      if (!found || (Bits(m) == static_cast<int>(mode->dmBitsPerPel) &&
                     Bits(chosen) != static_cast<int>(mode->dmBitsPerPel))) {
        chosen = m;
        found = true;
      }
    }
    SDL_DisplayMode now{};
    if (found && window_.EnterFullscreen(&chosen)) {
      if (CurrentMode(now) && now.w == width && now.h == height) return DISP_CHANGE_SUCCESSFUL;
      window_.LeaveFullscreen();
    }
  }
  // The picture's own size, without a mode of it: cover the desktop as it is.
  if (width == kPictureWidth && height == kPictureHeight && window_.EnterFullscreen(nullptr))
    return DISP_CHANGE_SUCCESSFUL;
  return DISP_CHANGE_FAILED;
}

}  // namespace tilkana
