// SPDX-License-Identifier: MIT
// The SDL window. Frames go straight into the window's own surface where the
// video driver has one (X11): SDL's renderers go through OpenGL even in
// software, which costs ten times the CPU. Elsewhere (Wayland) SDL backs the
// surface with a texture, the only way it shows anything there.
#include "platform/sdl/sdl_window.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <iterator>

#include "platform/error.h"
#include "platform/process.h"
#include "platform/sdl/sdl_signals.h"

namespace tilkana {

namespace {

// How long a window manager may take to put our border back.
constexpr Uint32 kBorderWaitMs = 1000;
// After a change of display mode a compositing window manager may show only
// what is drawn once it has remade its own screen (mutter keeps the rest
// black): the whole picture goes out again at these times after the switch.
constexpr Uint64 kResettleMs[] = {250, 1000};

bool DriverIs(const char* name) {
  const char* d = SDL_GetCurrentVideoDriver();
  return d != nullptr && std::strcmp(d, name) == 0;
}

}  // namespace

SdlWindow::SdlWindow() {
  // Both before the window and its surface are first made. Only drivers with
  // a surface of their own may go without the texture behind it.
  ownSurface_ = DriverIs("x11") || DriverIs("offscreen") || DriverIs("dummy");
  if (ownSurface_)
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  else
    SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
  // Leave the desktop's compositor alone.
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // Hidden until first needed: a window manager places a window where it
  // fits at the size it is mapped with, and on Wayland the game cannot move
  // it afterwards, so it must not grow to its scale after that.
  // Where the surface is a texture, SDL draws it into a buffer of the
  // display's own density, in whole blocks (its scaling is nearest by
  // default); else a compositor scaling by 200 % would blur it.
  window_.reset(SDL_CreateWindow("Tilkana", kFormLeft, kFormTop, kPictureWidth, kPictureHeight,
                                 SDL_WINDOW_HIDDEN | (ownSurface_ ? 0 : SDL_WINDOW_ALLOW_HIGHDPI)));
  if (!window_) throw GameError(SDL_GetError());
  HideCursor();
  // A surface backed by a texture is made at the window's size of the
  // moment, and a compositor places the window by the size of its first
  // buffer: that surface waits until the window is shown.
  if (ownSurface_) CheckSurface();
}

void SdlWindow::CheckSurface() {
  if (SDL_GetWindowSurface(window_.get()) != nullptr) return;
  const char* d = SDL_GetCurrentVideoDriver();
  throw GameError(std::string("the window has no surface to show the game in (video driver ") +
                  (d ? d : "?") + "): " + SDL_GetError());
}

void SdlWindow::Map() {
  if (mapped_) return;
  mapped_ = true;
  PlaceAtOpening();
  SDL_ShowWindow(window_.get());
  if (!ownSurface_) CheckSurface();
  presenter_.Invalidate();
  Show(true);
}

SdlWindow::~SdlWindow() {
  // The display goes back to the desktop's mode with the window.
  if (mode_ != Mode::None) SDL_SetWindowFullscreen(window_.get(), 0);
}

void SdlWindow::HandleKey(const SDL_KeyboardEvent& k) {
  if (k.repeat != 0) return;
  const SDL_Keycode c = k.keysym.sym;
  const Uint16 mod = k.keysym.mod;
  if (c == SDLK_F11 || ((c == SDLK_RETURN || c == SDLK_KP_ENTER) && (mod & KMOD_ALT) != 0)) {
    requests_.push_back(WindowRequest::ToggleFullScreen);
  } else if ((mod & KMOD_CTRL) != 0) {
    if (c == SDLK_PLUS || c == SDLK_EQUALS || c == SDLK_KP_PLUS)
      requests_.push_back(WindowRequest::ScaleUp);
    else if (c == SDLK_MINUS || c == SDLK_KP_MINUS)
      requests_.push_back(WindowRequest::ScaleDown);
  }
}

void SdlWindow::HandleEvent(const SDL_Event& e) {
  if (listener_ != nullptr && listener_->TakeEvent(e)) return;
  if (e.type == SDL_QUIT) {
    closeRequested_ = true;
  } else if (e.type == SDL_KEYDOWN) {
    HandleKey(e.key);
  } else if (e.type == SDL_WINDOWEVENT) {
    GetBorders();  // learns whether a window manager frames us
    switch (e.window.event) {
      case SDL_WINDOWEVENT_CLOSE:
        closeRequested_ = true;
        break;
      case SDL_WINDOWEVENT_SIZE_CHANGED:
      case SDL_WINDOWEVENT_RESIZED:
        presenter_.Invalidate();
        Show(true);
        break;
      case SDL_WINDOWEVENT_EXPOSED:
        Show(true);
        break;
      default:
        break;
    }
  }
}

void SdlWindow::ProcessMessages() {
  Map();
  SDL_Event e;
  while (SDL_PollEvent(&e)) HandleEvent(e);
  if (CloseSignalled()) closeRequested_ = true;
  Resettle();
  if (listener_ != nullptr) listener_->EventsDone();
}

void SdlWindow::Resettle() {
  if (resettle_ >= std::size(kResettleMs) || SDL_GetTicks64() - modeChanged_ < kResettleMs[resettle_])
    return;
  ++resettle_;
  presenter_.Invalidate();
  Show(true);
}

void SdlWindow::ModeChanged() {
  modeChanged_ = SDL_GetTicks64();
  resettle_ = 0;
}

void SdlWindow::WaitMessage() {
  // A null event leaves the message queued for ProcessMessages. The timeout
  // only bounds the wait; the caller loops.
  Map();
  SDL_WaitEventTimeout(nullptr, 100);
}

WindowRequest SdlWindow::TakeRequest() {
  if (requests_.empty()) return WindowRequest::None;
  const WindowRequest r = requests_.front();
  requests_.pop_front();
  return r;
}

void SdlWindow::Repaint(const Bitmap& picture) {
  // The same picture, not written to since: it is on the screen already.
  if (&picture == picture_ && presenter_.Shows(picture)) return;
  picture_ = &picture;
  if (!mapped_) return Map();
  Show(false);
}

void SdlWindow::ReportOnce(const std::string& what) {
  if (reported_) return;
  reported_ = true;
  throw GameError(what + ": " + SDL_GetError());
}

void SdlWindow::Show(bool exposed) {
  if (picture_ == nullptr || picture_->Empty()) {
    // Nothing shown yet (a start that failed early): the window stays black,
    // also where a box lay over it.
    SDL_Surface* s = exposed ? SDL_GetWindowSurface(window_.get()) : nullptr;
    if (s == nullptr) return;
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 0, 0, 0));
    SDL_UpdateWindowSurface(window_.get());
    return;
  }
  // The surface is remade whenever the window's size changes, so never keep it.
  SDL_Surface* s = SDL_GetWindowSurface(window_.get());
  if (s == nullptr) return ReportOnce("the game's picture cannot be shown");
  const bool whole = mode_ == Mode::None && fill_ != PictureFill::Smooth;
  if (!presenter_.Draw(*picture_, s, whole ? scale_ : 1 << 16, whole ? PictureFill::Whole : fill_))
    return ReportOnce("the window cannot be drawn in");
  const std::vector<SDL_Rect>& rects = presenter_.Rects();
  int rc = 0;
  if (presenter_.Whole() || exposed)
    rc = SDL_UpdateWindowSurface(window_.get());
  else if (!rects.empty())
    rc = SDL_UpdateWindowSurfaceRects(window_.get(), rects.data(), static_cast<int>(rects.size()));
  if (rc != 0) ReportOnce("the game's picture cannot be shown");
}

bool SdlWindow::ShowOverlay(const Bitmap& overlay) {
  const Bitmap* kept = picture_;
  const bool reported = reported_;
  picture_ = &overlay;
  presenter_.Invalidate();
  reported_ = false;
  bool shown = true;
  try {
    Show(true);
  } catch (const GameError&) {
    shown = false;
  }
  picture_ = kept;
  presenter_.Invalidate();  // the surface no longer holds the picture
  reported_ = reported;
  return shown;
}

void SdlWindow::HideCursor() { SDL_ShowCursor(SDL_DISABLE); }

std::string SdlWindow::ExecutablePath() {
#ifdef _WIN32
  return ExecutableFile();
#else
  char buf[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n > 0) return std::string(buf, static_cast<size_t>(n));
  char* base = SDL_GetBasePath();  // ends with '/'
  std::string path = base ? std::string(base) + "tilkana" : "./tilkana";
  SDL_free(base);
  return path;
#endif
}

SdlWindow::Borders SdlWindow::GetBorders() {
  Borders b;
  // Fails without a window manager, when there are no borders to speak of.
  if (SDL_GetWindowBordersSize(window_.get(), &b.top, &b.left, &b.bottom, &b.right) != 0)
    b = Borders{};
  if (b.top > 0 && !framed_) {
    framed_ = true;
    // The frame may not fit where the window opened without it.
    PlaceAtOpening();
  }
  return b;
}

void SdlWindow::WaitForBorders() {
  // Back from full screen or borderless, the window manager puts the border
  // back in its own time; placing the window by the borders of before that
  // lands it off centre. Only a window that has had a border waits.
  if (mode_ != Mode::None || !bordered_ || !framed_) return;
  const Uint64 start = SDL_GetTicks64();
  while (GetBorders().top == 0 && SDL_GetTicks64() - start < kBorderWaitMs) {
    SDL_PumpEvents();
    SDL_Delay(5);
  }
}

void SdlWindow::SetBorder(bool single) {
  const bool was = bordered_;
  bordered_ = single;
  if (mode_ != Mode::None) return;
  SDL_SetWindowBordered(window_.get(), single ? SDL_TRUE : SDL_FALSE);
  if (single && !was) WaitForBorders();
}

void SdlWindow::SetStayOnTop(bool on) {
  SDL_SetWindowAlwaysOnTop(window_.get(), on ? SDL_TRUE : SDL_FALSE);
}

void SdlWindow::PlaceAtOpening() {
  if (placedByGame_) return;
  SDL_Window* w = window_.get();
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(std::max(SDL_GetWindowDisplayIndex(w), 0), &usable) != 0) return;
  const Borders b = GetBorders();
  const Point at = OpeningPlace({usable.x, usable.y, usable.w, usable.h},
                                {Pixels().width + b.left + b.right,
                                 Pixels().height + b.top + b.bottom});
  if (at == opening_) return;
  opening_ = at;
  // Unmapped, a window manager puts the frame where the client is asked to
  // go; mapped, SDL places the client area.
  SDL_SetWindowPosition(w, at.x + b.left, at.y + b.top);
}

void SdlWindow::SetPosition(int left, int top) {
  placedByGame_ = true;
  if (mode_ != Mode::None) return;  // full screen places the window itself
  // SDL places the client area; the game means the outer frame.
  const Borders b = GetBorders();
  SDL_SetWindowPosition(window_.get(), left + b.left, top + b.top);
}

void SdlWindow::SetOuterSize(int width, int height) {
  if (mode_ != Mode::None) return;
  const Borders b = GetBorders();
  // The window holds whole picture pixels at its scale.
  const int w = width - b.left - b.right, h = height - b.top - b.bottom;
  if (fill_ == PictureFill::Smooth)
    SetClientSize(w * kPictureHeight / fit_.height, h * kPictureHeight / fit_.height);
  else
    SetClientSize(w / scale_, h / scale_);
}

Size SdlWindow::Pixels() const {
  if (fill_ != PictureFill::Smooth) return {client_.width * scale_, client_.height * scale_};
  return {client_.width * fit_.width / kPictureWidth, client_.height * fit_.height / kPictureHeight};
}

void SdlWindow::SetClientSize(int width, int height) {
  client_ = {std::max(width, 1), std::max(height, 1)};
  if (mode_ != Mode::None) return;
  SDL_SetWindowSize(window_.get(), Pixels().width, Pixels().height);
  presenter_.Invalidate();
}

void SdlWindow::SetScale(int factor) {
  scale_ = std::clamp(factor, 1, kMaxWindowScale);
  if (fill_ == PictureFill::Smooth) fill_ = PictureFill::Whole;  // the player chose a whole factor
  SetClientSize(client_.width, client_.height);
}

void SdlWindow::SetFill(PictureFill fill) {
  fill_ = fill;
  if (fill == PictureFill::Smooth) {
    SDL_Rect usable{};
    const int display = std::max(SDL_GetWindowDisplayIndex(window_.get()), 0);
    fit_ = SDL_GetDisplayUsableBounds(display, &usable) == 0
               ? FitWindowSize({usable.w, usable.h})
               : Size{kPictureWidth, kPictureHeight};
  }
  SetClientSize(client_.width, client_.height);
}

Size SdlWindow::OuterSize() {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_.get(), &w, &h);
  const Borders b = GetBorders();
  return {w + b.left + b.right, h + b.top + b.bottom};
}

bool SdlWindow::EnterFullscreen(const SDL_DisplayMode* mode) {
  placedByGame_ = true;  // from now on the game's layouts place it
  Map();
  SDL_Window* w = window_.get();
  const int display = std::max(SDL_GetWindowDisplayIndex(w), 0);
  SDL_Rect bounds{};
  SDL_GetDisplayBounds(display, &bounds);
  // Without a window manager nothing moves the window onto the screen it is
  // to cover: put it there, at the size it will have, before the switch.
  SDL_SetWindowPosition(w, bounds.x, bounds.y);
  if (mode != nullptr) {
    SDL_SetWindowSize(w, mode->w, mode->h);
    if (SDL_SetWindowDisplayMode(w, mode) != 0 ||
        SDL_SetWindowFullscreen(w, SDL_WINDOW_FULLSCREEN) != 0) {
      LeaveFullscreen();
      return false;
    }
    mode_ = Mode::RealMode;
    ModeChanged();
  } else {
    SDL_SetWindowSize(w, bounds.w, bounds.h);
    if (SDL_SetWindowFullscreen(w, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
      LeaveFullscreen();
      return false;
    }
    mode_ = Mode::Covering;
  }
  presenter_.Invalidate();
  Show(true);
  return true;
}

void SdlWindow::LeaveFullscreen() {
  if (mode_ == Mode::RealMode) ModeChanged();
  SDL_SetWindowFullscreen(window_.get(), 0);
  mode_ = Mode::None;
  SDL_SetWindowSize(window_.get(), Pixels().width, Pixels().height);
  presenter_.Invalidate();
  WaitForBorders();
}

void SdlWindow::SetIcon(const Bitmap& icon) {
  if (icon.Empty()) return;
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint32_t*>(icon.Row(0)), icon.Width(), icon.Height(), 32,
      icon.Width() * static_cast<int>(sizeof(uint32_t)), SDL_PIXELFORMAT_ARGB8888));
  if (s) SDL_SetWindowIcon(window_.get(), s.get());
}

}  // namespace tilkana
