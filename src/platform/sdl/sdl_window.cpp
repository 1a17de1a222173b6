// The SDL window. Frames go straight into the window's own surface: SDL's
// renderers go through OpenGL even in software, which costs ten times the CPU.
#include "platform/sdl/sdl_window.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstring>

#include "platform/error.h"
#include "platform/sdl/sdl_signals.h"

namespace tilkana {

namespace {

constexpr int kWidth = 640, kHeight = 480;
constexpr int kLeft = 241, kTop = 117;

void Blit(SDL_Surface* s, const Bitmap& pic, int ox, int oy) {
  const int w = std::min(pic.Width(), s->w - ox);
  const int h = std::min(pic.Height(), s->h - oy);
  if (w <= 0 || h <= 0) return;
  auto* base = static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(oy) * s->pitch +
               static_cast<size_t>(ox) * s->format->BytesPerPixel;
  const uint32_t fmt = s->format->format;
  if (fmt == SDL_PIXELFORMAT_ARGB8888 || fmt == SDL_PIXELFORMAT_RGB888) {
    for (int y = 0; y < h; ++y)
      std::memcpy(base + static_cast<size_t>(y) * s->pitch, pic.Row(y), w * sizeof(uint32_t));
  } else {
    SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_ARGB8888, pic.Row(0),
                      pic.Width() * static_cast<int>(sizeof(uint32_t)), fmt, base, s->pitch);
  }
}

}  // namespace

SdlWindow::SdlWindow() {
  // Must be set before the window's surface is first made.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  window_.reset(SDL_CreateWindow("Tilkana", kLeft, kTop, kWidth, kHeight, SDL_WINDOW_SHOWN));
  if (!window_) throw GameError(SDL_GetError());
  HideCursor();
  Bitmap black(kWidth, kHeight);
  Repaint(black);
}

void SdlWindow::HandleEvent(const SDL_Event& e) {
  if (eventHook && eventHook(e)) return;
  if (e.type == SDL_QUIT) {
    closeRequested_ = true;
  } else if (e.type == SDL_WINDOWEVENT) {
    switch (e.window.event) {
      case SDL_WINDOWEVENT_CLOSE:
        closeRequested_ = true;
        break;
      case SDL_WINDOWEVENT_EXPOSED:
      case SDL_WINDOWEVENT_SIZE_CHANGED:
        Show();
        break;
      default:
        break;
    }
  }
}

void SdlWindow::ProcessMessages() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) HandleEvent(e);
  if (CloseSignalled()) closeRequested_ = true;
  if (pumpHook) pumpHook();
}

void SdlWindow::WaitMessage() {
  // A null event leaves the message queued for ProcessMessages. The timeout
  // only bounds the wait; the caller loops.
  SDL_WaitEventTimeout(nullptr, 100);
}

void SdlWindow::Repaint(const Bitmap& picture) {
  if (&picture != &last_) last_ = picture;
  Show();
}

void SdlWindow::Show() {
  // The surface is remade whenever the window's size changes, so never keep it.
  SDL_Surface* s = SDL_GetWindowSurface(window_.get());
  if (s == nullptr) return;
  if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return;
  // The surface keeps its pixels between updates: clear the margin around a
  // smaller picture only when the surface or the picture changed.
  const Painted now{s, s->w, s->h, last_.Width(), last_.Height()};
  if (!(now == painted_) && (s->w > last_.Width() || s->h > last_.Height()))
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 0, 0, 0));
  painted_ = now;
  Blit(s, last_, std::max(0, (s->w - last_.Width()) / 2), std::max(0, (s->h - last_.Height()) / 2));
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  SDL_UpdateWindowSurface(window_.get());
}

void SdlWindow::HideCursor() { SDL_ShowCursor(SDL_DISABLE); }

std::string SdlWindow::ExecutablePath() {
  char buf[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n > 0) return std::string(buf, static_cast<size_t>(n));
  char* base = SDL_GetBasePath();  // ends with '/'
  std::string path = base ? std::string(base) + "tilkana" : "./tilkana";
  SDL_free(base);
  return path;
}

SdlWindow::Borders SdlWindow::GetBorders() {
  Borders b;
  // Fails without a window manager, when there are no borders to speak of.
  if (SDL_GetWindowBordersSize(window_.get(), &b.top, &b.left, &b.bottom, &b.right) != 0)
    b = Borders{};
  return b;
}

bool SdlWindow::Fullscreen() const {
  return (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlWindow::SetBorder(bool single) {
  SDL_SetWindowBordered(window_.get(), single ? SDL_TRUE : SDL_FALSE);
}

void SdlWindow::SetStayOnTop(bool on) {
  SDL_SetWindowAlwaysOnTop(window_.get(), on ? SDL_TRUE : SDL_FALSE);
}

void SdlWindow::SetPosition(int left, int top) {
  if (Fullscreen()) return;  // the display mode places the window
  // SDL places the client area; the game means the outer frame.
  const Borders b = GetBorders();
  SDL_SetWindowPosition(window_.get(), left + b.left, top + b.top);
}

void SdlWindow::SetOuterSize(int width, int height) {
  const Borders b = GetBorders();
  SetClientSize(width - b.left - b.right, height - b.top - b.bottom);
}

void SdlWindow::SetClientSize(int width, int height) {
  if (Fullscreen()) return;
  SDL_SetWindowSize(window_.get(), std::max(width, 1), std::max(height, 1));
}

Size SdlWindow::OuterSize() {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_.get(), &w, &h);
  const Borders b = GetBorders();
  return {w + b.left + b.right, h + b.top + b.bottom};
}

void SdlWindow::SetIcon(const Bitmap& icon) {
  if (icon.Empty()) return;
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint32_t*>(icon.Row(0)), icon.Width(), icon.Height(), 32,
      icon.Width() * static_cast<int>(sizeof(uint32_t)), SDL_PIXELFORMAT_ARGB8888));
  if (s) SDL_SetWindowIcon(window_.get(), s.get());
}

}  // namespace tilkana
