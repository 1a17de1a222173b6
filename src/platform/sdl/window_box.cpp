// SPDX-License-Identifier: MIT
// The box is shown as the window's overlay, scaled like the picture, and the
// window is left to repaint its own picture afterwards (an expose), so the
// picture it keeps for exposes never becomes the box.
#include "platform/sdl/window_box.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "platform/error.h"
#include "platform/sdl/sdl_signals.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/text_renderer.h"
#include "platform/sjis.h"

namespace tilkana {

namespace {

constexpr int kWidth = 640, kHeight = 480;
constexpr int kBoxLeft = 40, kBoxWidth = 560;
constexpr int kCaptionHeight = 28, kPad = 16, kButtonWidth = 180, kButtonHeight = 30;
constexpr uint32_t kFace = 0xFFF0F0F0u, kFrame = 0xFF606060u, kCaptionBar = 0xFF1C3C78u;
constexpr uint32_t kButtonFace = 0xFFDCDCDCu;
const char* const kFaceName = "ＭＳ ゴシック";

// One character of the message in Shift-JIS; a character the code page
// lacks shows as '?'.
std::vector<std::string> SjisCharacters(const std::string& utf8) {
  std::vector<std::string> out;
  for (size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    size_t n = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    n = std::min(n, utf8.size() - i);
    auto sjis = Utf8ToSjis(utf8.substr(i, n));
    out.push_back(sjis ? *sjis : "?");
    i += n;
  }
  return out;
}

// Greedy wrapping by the width of each character; a newline breaks too.
std::vector<std::string> Wrap(FontTextRenderer& text, const Font& font, const std::string& utf8,
                              int width) {
  std::vector<std::string> lines(1);
  int used = 0;
  for (const std::string& c : SjisCharacters(utf8)) {
    if (c == "\n") {
      lines.emplace_back();
      used = 0;
      continue;
    }
    const int w = text.TextCell(font, c).width;
    if (used + w > width && !lines.back().empty()) {
      lines.emplace_back();
      used = 0;
    }
    lines.back() += c;
    used += w;
  }
  return lines;
}

void Fill(Bitmap& pic, const Rect& r, uint32_t color) {
  pic.canvas.brush = {BrushStyle::Solid, color};
  FillRect(pic, r);
}

void Framed(Bitmap& pic, const Rect& r, uint32_t face) {
  Fill(pic, r, kFrame);
  Fill(pic, {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, face);
}

void Centred(FontTextRenderer& text, Bitmap& pic, const Rect& r, const std::string& sjis) {
  const Size cell = text.TextCell(pic.canvas.font, sjis);
  text.TextOut(pic, r.left + (r.Width() - cell.width) / 2, r.top + (r.Height() - cell.height) / 2,
               sjis);
}

// The game's confirm keys.
bool Dismisses(SDL_Keycode k) {
  return k == SDLK_z || k == SDLK_RETURN || k == SDLK_KP_ENTER || k == SDLK_SPACE;
}

}  // namespace

void BoxState::Take(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
      if (!e.key.repeat && Dismisses(e.key.keysym.sym)) pressed = e.key.keysym.sym;
      break;
    case SDL_KEYUP:
      if (pressed != SDLK_UNKNOWN && e.key.keysym.sym == pressed) dismissed = true;
      break;
    case SDL_QUIT:
      closing = true;
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) closing = true;
      // The window has just shown its own picture again.
      if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
          e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        repaint = true;
      break;
    default:
      break;
  }
}

Bitmap DrawBoxPicture(FontTextRenderer& text, const std::string& caption,
                      const std::string& message, const Bitmap& backdrop) {
  Bitmap pic(kWidth, kHeight);
  if (backdrop.Width() == kWidth && backdrop.Height() == kHeight) {
    for (int y = 0; y < kHeight; ++y) {
      const uint32_t* from = backdrop.Row(y);
      uint32_t* to = pic.Row(y);
      for (int x = 0; x < kWidth; ++x) to[x] = 0xFF000000u | (from[x] >> 1 & 0x7F7F7Fu);
    }
  }
  pic.canvas.font = {kFaceName, 15, kBlack};
  text.PrepareFont(pic.canvas.font);
  const int lineHeight = text.TextCell(pic.canvas.font, "A").height;
  std::vector<std::string> lines = Wrap(text, pic.canvas.font, message, kBoxWidth - 2 * kPad);
  const int room = (kHeight - 2 * kPad - kCaptionHeight - 3 * kPad - kButtonHeight) / lineHeight;
  if (static_cast<int>(lines.size()) > room) lines.resize(room);

  const int height = kCaptionHeight + kPad + static_cast<int>(lines.size()) * lineHeight +
                     2 * kPad + kButtonHeight + kPad;
  const int top = (kHeight - height) / 2;
  Framed(pic, {kBoxLeft, top, kBoxLeft + kBoxWidth, top + height}, kFace);
  Fill(pic, {kBoxLeft + 1, top + 1, kBoxLeft + kBoxWidth - 1, top + kCaptionHeight}, kCaptionBar);

  pic.canvas.brush.style = BrushStyle::Clear;
  pic.canvas.font.color = kWhite;
  const auto sjisCaption = Utf8ToSjis(caption);
  text.TextOut(pic, kBoxLeft + 8, top + (kCaptionHeight - lineHeight) / 2,
               sjisCaption ? *sjisCaption : "");
  pic.canvas.font.color = kBlack;
  int y = top + kCaptionHeight + kPad;
  for (const std::string& line : lines) {
    text.TextOut(pic, kBoxLeft + kPad, y, line);
    y += lineHeight;
  }
  const Rect button{kBoxLeft + (kBoxWidth - kButtonWidth) / 2, y + 2 * kPad,
                    kBoxLeft + (kBoxWidth + kButtonWidth) / 2, y + 2 * kPad + kButtonHeight};
  Framed(pic, button, kButtonFace);
  pic.canvas.brush.style = BrushStyle::Clear;
  Centred(text, pic, button, "OK (Z / Enter)");
  return pic;
}

bool ShowBoxInWindow(SdlWindow& window, FontTextRenderer& text, const std::string& caption,
                     const std::string& message) {
  Bitmap pic;
  try {
    const Bitmap* shown = window.Picture();
    pic = DrawBoxPicture(text, caption, message, shown != nullptr ? *shown : Bitmap());
  } catch (const GameError&) {
    return false;  // no font: the line on stderr is all there is
  }
  if (!window.ShowOverlay(pic)) return false;

  // Modal, like the system's box: the window keeps its closes and the
  // player's events, but no report is delivered to the game meanwhile.
  struct BoxEvents : WindowListener {
    explicit BoxEvents(SdlWindow& w) : window(w), before(w.SetListener(this)) {}
    ~BoxEvents() override { window.SetListener(before); }
    bool TakeEvent(const SDL_Event& e) override {
      state.Take(e);
      return before != nullptr && before->TakeEvent(e);
    }
    SdlWindow& window;
    WindowListener* before;
    BoxState state;
  } events{window};
  BoxState& state = events.state;
  // A signal leaves no event for the box to see.
  while (!state.Over() && !CloseSignalled()) {
    window.WaitMessage();
    window.ProcessMessages();
    if (state.repaint) {
      state.repaint = false;
      window.ShowOverlay(pic);
    }
  }

  // The window shows its own picture again at its next message pass.
  SDL_Event expose{};
  expose.type = SDL_WINDOWEVENT;
  expose.window.windowID = SDL_GetWindowID(window.Handle());
  expose.window.event = SDL_WINDOWEVENT_EXPOSED;
  SDL_PushEvent(&expose);
  return true;
}

}  // namespace tilkana
