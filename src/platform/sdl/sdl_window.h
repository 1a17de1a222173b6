// The game's one SDL window: its events, the picture shown in it, its layout.
#pragma once

#include <functional>
#include <string>

#include "platform/sdl/sdl_handles.h"
#include "platform/window.h"

namespace tilkana {

class SdlWindow : public Window {
 public:
  // Needs SDL's video subsystem; throws GameError when no window can be made.
  SdlWindow();

  void ProcessMessages() override;
  void WaitMessage() override;
  bool CloseRequested() override { return closeRequested_; }
  void Close() override { closeRequested_ = true; }
  void Repaint(const Bitmap& picture) override;
  void HideCursor() override;
  std::string ExecutablePath() override;

  void SetBorder(bool single) override;
  void SetStayOnTop(bool on) override;
  void SetPosition(int left, int top) override;
  void SetOuterSize(int width, int height) override;
  void SetClientSize(int width, int height) override;
  Size OuterSize() override;

  // The 32×32 window icon.
  void SetIcon(const Bitmap& icon);
  SDL_Window* Handle() const { return window_.get(); }

  // Offered every event first; returns true when it took the event.
  std::function<bool(const SDL_Event&)> eventHook;
  // Runs after every pass over the pending events.
  std::function<void()> pumpHook;

 private:
  struct Borders {
    int top = 0, left = 0, bottom = 0, right = 0;
  };
  Borders GetBorders();
  bool Fullscreen() const;
  void HandleEvent(const SDL_Event& e);
  void Show();

  WindowPtr window_;
  Bitmap last_;  // shown again on expose
  bool closeRequested_ = false;
  struct Painted {
    SDL_Surface* surface = nullptr;
    int sw = 0, sh = 0, pw = 0, ph = 0;
    bool operator==(const Painted&) const = default;
  };
  Painted painted_;  // what the surface last got, to know when to clear it
};

}  // namespace tilkana
