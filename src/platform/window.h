// The application's one window: messages, the visible picture, closing,
// the pointer and the window layout.
#pragma once

#include <functional>
#include <string>

#include "platform/bitmap.h"

namespace tilkana {

struct Size {
  int width = 0, height = 0;
};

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

  // Shows the picture on screen before returning (the image control's repaint).
  virtual void Repaint(const Bitmap& picture) = 0;
  virtual void HideCursor() = 0;
  virtual std::string ExecutablePath() = 0;

  // Window layout, in screen pixels.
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
