// SPDX-License-Identifier: MIT
// The game's one SDL window: its events, the picture shown in it, its layout.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <utility>

#include "platform/display.h"
#include "platform/sdl/presenter.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/window.h"

namespace tilkana {

// Takes part in the window's event stream: the music player's reports, a
// box drawn in the window.
class WindowListener {
 public:
  virtual ~WindowListener() = default;
  // Offered every event before the window; true when it took the event.
  virtual bool TakeEvent(const SDL_Event& e) = 0;
  // After every pass over the pending events.
  virtual void EventsDone() {}
};

class SdlWindow : public Window {
 public:
  // Needs SDL's video subsystem; throws GameError when no window can be made
  // or it has no surface to show the picture in.
  SdlWindow();
  ~SdlWindow() override;
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Shows the window, at the size and place the game has given it by then;
  // the first present or message pass does it too.
  void Map();
  void ProcessMessages() override;
  void WaitMessage() override;
  bool CloseRequested() override { return closeRequested_; }
  void Close() override { closeRequested_ = true; }
  void Repaint(const Bitmap& picture) override;
  void HideCursor() override;
  std::string ExecutablePath() override;
  WindowRequest TakeRequest() override;
  void SetScale(int factor) override;
  int Scale() override { return scale_; }
  void SetFill(PictureFill fill) override;

  void SetBorder(bool single) override;
  void SetStayOnTop(bool on) override;
  void SetPosition(int left, int top) override;
  void SetOuterSize(int width, int height) override;
  void SetClientSize(int width, int height) override;
  Size OuterSize() override;

  // Full screen in the display mode given (a real switch), or on the
  // desktop's own mode with the picture scaled to fit (mode null). True when
  // the window is full screen afterwards.
  bool EnterFullscreen(const SDL_DisplayMode* mode);
  void LeaveFullscreen();
  FullScreenWay FullScreenNow() const { return mode_; }

  // Shows `overlay` where the picture goes, scaled and placed alike, until
  // the next repaint or expose brings the picture back. False when it could
  // not be shown.
  bool ShowOverlay(const Bitmap& overlay);
  // The picture the window shows and keeps for exposes, or null.
  const Bitmap* Picture() const { return picture_; }

  // The 32×32 window icon.
  void SetIcon(const Bitmap& icon);
  SDL_Window* Handle() const { return window_.get(); }

  // Who is offered the window's events first, or null; the one it replaces
  // is returned, to be put back.
  WindowListener* SetListener(WindowListener* listener) {
    return std::exchange(listener_, listener);
  }

 private:
  using Mode = FullScreenWay;  // None: a window
  struct Borders {
    int top = 0, left = 0, bottom = 0, right = 0;
  };
  Borders GetBorders();
  void WaitForBorders();
  void HandleEvent(const SDL_Event& e);
  void HandleKey(const SDL_KeyboardEvent& k);
  void Show(bool exposed);
  void ReportOnce(const std::string& what);
  void CheckSurface();
  void ModeChanged();
  void Resettle();
  // Moves the window, until the game places it itself, to where it fits the
  // desktop at its size and frame of the moment.
  void PlaceAtOpening();
  // The window's client size in screen pixels.
  Size Pixels() const;

  WindowPtr window_;
  Mode mode_ = Mode::None;
  int scale_ = 1;
  PictureFill fill_ = PictureFill::Whole;
  Size fit_{kPictureWidth, kPictureHeight};  // a Smooth window's size for a whole picture
  Size client_{kPictureWidth, kPictureHeight};  // in picture pixels
  bool bordered_ = true;
  bool framed_ = false;  // a window manager has put a border round us
  bool mapped_ = false;
  bool placedByGame_ = false;
  Point opening_{kFormLeft, kFormTop};  // where the window was asked to open
  bool ownSurface_ = false;  // the driver's own surface, not a texture
  Uint64 modeChanged_ = 0;  // when the display mode last changed
  size_t resettle_ = SIZE_MAX;  // repaints done since; none pending at first
  bool closeRequested_ = false;
  bool reported_ = false;
  std::deque<WindowRequest> requests_;

  // The picture shown, kept for exposes.
  const Bitmap* picture_ = nullptr;
  Presenter presenter_;
  WindowListener* listener_ = nullptr;
};

}  // namespace tilkana
