// SPDX-License-Identifier: MIT
// The application's one window: messages, the visible picture, closing,
// the pointer and the window layout.
#pragma once

#include <functional>
#include <string>

#include "platform/bitmap.h"

namespace tilkana {

struct Size {
  int width = 0, height = 0;
  bool operator==(const Size&) const = default;
};

// The game's picture, whatever the window makes of it.
constexpr int kPictureWidth = 640, kPictureHeight = 480;
constexpr int kMaxWindowScale = 4;

// The window scale a desktop gets by default: the largest whole factor, 1 to
// 4, that keeps the window within half the usable width and three quarters
// of the usable height.
constexpr int DefaultWindowScale(Size usable) {
  int n = 1;
  while (n < kMaxWindowScale && kPictureWidth * (n + 1) * 2 <= usable.width &&
         kPictureHeight * (n + 1) * 4 <= usable.height * 3)
    ++n;
  return n;
}

// The window scale setting that asks for the picture to fill the screen,
// beside 0 (as suits the desktop) and the whole factors 1 to 4.
constexpr int kScaleFit = -2;

// How a picture may be enlarged: by whole factors only; smoothly to fill the
// screen where whole factors leave more than a quarter of its height unused;
// or smoothly to fill it always.
enum class PictureFill { Whole, Auto, Smooth };

// The fill a window scale setting asks of a full screen.
constexpr PictureFill FillOf(int scaleSetting) {
  return scaleSetting == kScaleFit ? PictureFill::Smooth
         : scaleSetting >= 1 && scaleSetting <= kMaxWindowScale ? PictureFill::Whole
                                                                 : PictureFill::Auto;
}

// The largest size of the picture's shape within `room`.
constexpr Size InShape(Size room, Size picture) {
  Size s{room.width, static_cast<int>(static_cast<long long>(room.width) * picture.height /
                                      picture.width)};
  if (s.height > room.height)
    s = {static_cast<int>(static_cast<long long>(room.height) * picture.width / picture.height),
         room.height};
  return s;
}

// Where a picture goes on a surface of that size: the largest whole factor
// that fits (at most `most`), else the largest factor that fits, its shape
// kept, centred. A fill other than Whole may enlarge it past whole factors.
struct Placement {
  int left = 0, top = 0, width = 0, height = 0;
  bool operator==(const Placement&) const = default;
};
constexpr Placement FitPicture(Size screen, Size picture = {kPictureWidth, kPictureHeight},
                               int most = 1 << 16, PictureFill fill = PictureFill::Whole) {
  if (picture.width <= 0 || picture.height <= 0) return {};
  int n = screen.width / picture.width < screen.height / picture.height
              ? screen.width / picture.width
              : screen.height / picture.height;
  if (n > most) n = most;
  int w = picture.width * n, h = picture.height * n;
  if (n < 1) {
    // A screen smaller than the picture: shrink it, still in shape.
    w = screen.width;
    h = static_cast<int>(static_cast<long long>(screen.width) * picture.height / picture.width);
    if (h > screen.height) {
      h = screen.height;
      w = static_cast<int>(static_cast<long long>(screen.height) * picture.width / picture.height);
    }
  } else if (fill == PictureFill::Smooth || (fill == PictureFill::Auto && (screen.height - h) * 4 > screen.height)) {
    const Size s = InShape(screen, picture);
    w = s.width;
    h = s.height;
  }
  return {(screen.width - w) / 2, (screen.height - h) / 2, w, h};
}

// A window asked to fill the desktop: the largest size of the picture's
// shape within the usable width and three quarters of its height (the room
// the default window scale allows a window's height).
constexpr Size FitWindowSize(Size usable) {
  const Size s = InShape({usable.width, usable.height * 3 / 4}, {kPictureWidth, kPictureHeight});
  return s.height < kPictureHeight ? Size{kPictureWidth, kPictureHeight} : s;
}

// The form's own place, its outer frame's top left on the screen, when the
// game starts in a window.
constexpr int kFormLeft = 241, kFormTop = 117;

struct Point {
  int x = 0, y = 0;
  bool operator==(const Point&) const = default;
};

// A rectangle of the screen, such as the desktop's area left by its panels.
struct Area {
  int left = 0, top = 0, width = 0, height = 0;
};

// Where a window of that outer size opens: at the form's own place where the
// whole window fits the usable area there (or nothing is known of the area);
// else centred on the area, at its edge along a side the window fills or
// overfills, so that a small screen shows the window's top left part first.
constexpr Point OpeningPlace(Area usable, Size outer) {
  if (usable.width <= 0 || usable.height <= 0) return {kFormLeft, kFormTop};
  if (kFormLeft >= usable.left && kFormTop >= usable.top &&
      kFormLeft + outer.width <= usable.left + usable.width &&
      kFormTop + outer.height <= usable.top + usable.height)
    return {kFormLeft, kFormTop};
  auto centre = [](int from, int room, int size) {
    return size >= room ? from : from + (room - size) / 2;
  };
  return {centre(usable.left, usable.width, outer.width),
          centre(usable.top, usable.height, outer.height)};
}

// What the player asked of the window through its own keys.
enum class WindowRequest { None, ToggleFullScreen, ScaleUp, ScaleDown };

class Window {
 public:
  virtual ~Window() = default;

  // Handles every pending message: a close request is remembered, an expose
  // repaints the last shown picture, a finished tune is reported to the
  // media player's handler. Never runs a frame.
  virtual void ProcessMessages() = 0;
  // Blocks until a message is pending.
  virtual void WaitMessage() = 0;

  // The window's close box, or Close(): takes effect when the frame ends.
  virtual bool CloseRequested() = 0;
  virtual void Close() = 0;

  // Shows the picture on screen before returning (the image control's
  // repaint). The window may keep referring to the picture, to show it again,
  // until the next Repaint: it must stay alive that long.
  virtual void Repaint(const Bitmap& picture) = 0;
  virtual void HideCursor() = 0;
  virtual std::string ExecutablePath() = 0;

  // F11 or Alt+Enter, Ctrl and + or −: the oldest request not yet taken.
  virtual WindowRequest TakeRequest() = 0;
  // Whole factor, 1 to kMaxWindowScale, by which a window (not a full
  // screen) shows the picture. Client sizes below stay in picture pixels.
  virtual void SetScale(int factor) = 0;
  virtual int Scale() = 0;
  // How a full screen enlarges the picture; Smooth also sizes a window to
  // FitWindowSize, its picture enlarged smoothly (SetScale goes back to
  // whole factors).
  virtual void SetFill(PictureFill fill) = 0;

  // Window layout, in screen pixels; client sizes in picture pixels.
  virtual void SetBorder(bool single) = 0;
  virtual void SetStayOnTop(bool on) = 0;
  virtual void SetPosition(int left, int top) = 0;
  virtual void SetOuterSize(int width, int height) = 0;
  virtual void SetClientSize(int width, int height) = 0;
  virtual Size OuterSize() = 0;

  // Runs when the display server has gone away, just before the program
  // ends without the usual exit: the last chance to keep what must not be
  // lost. It must not draw or show anything.
  std::function<void()> OnDisplayLost;
};

}  // namespace tilkana
