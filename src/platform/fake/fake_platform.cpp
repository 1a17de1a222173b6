// SPDX-License-Identifier: MIT
#include "platform/fake/fake_platform.h"

#include <utility>

#include "platform/error.h"
#include "platform/sdl/text_renderer.h"

namespace tilkana {

// Plays the platform's part in memory: setters and commands change plain fields and append to
// logs, and virtual time passes by adding to `now`. Music commands only queue their reports;
// ProcessMessages runs the test's script, ends a tune whose length is up, then delivers the queue
// through OnNotify. Text drawing is forwarded to the real renderer, and only the question whether
// a face is installed is answered differently for the families in missingFaces.
class FakePlatform::Text : public TextRenderer {
 public:
  Text(TextRenderer& real, const std::set<std::string>& missing) : real_(real), missing_(missing) {}
  void TextOut(Bitmap& dst, int x, int y, std::string_view sjis) override {
    real_.TextOut(dst, x, y, sjis);
  }
  void PrepareFont(const Font& font) override { real_.PrepareFont(font); }
  bool HasFace(const std::string& family, std::string_view utf8) override {
    return missing_.count(family) == 0 && real_.HasFace(family, utf8);
  }
  void TextOutUtf8(Bitmap& dst, int x, int y, std::string_view utf8) override {
    real_.TextOutUtf8(dst, x, y, utf8);
  }
  Size TextSizeUtf8(const Font& font, std::string_view utf8) override {
    return real_.TextSizeUtf8(font, utf8);
  }

 private:
  TextRenderer& real_;
  // A reference, so families a test adds to missingFaces after construction count at the next
  // HasFace.
  const std::set<std::string>& missing_;
};

// Members are built in declaration order: missingFaces and text_ exist before shownText_ binds to
// them, and platform_, which refers to the rest, comes last.
FakePlatform::FakePlatform(std::string dir)
    : baseDir(std::move(dir)),
      text_(std::make_unique<FontTextRenderer>()),
      shownText_(std::make_unique<Text>(*text_, missingFaces)),
      platform_{*this, *this, *this, *this, *this, *this, *this, *shownText_, images_} {}

void FakePlatform::ProcessMessages() {
  now += pumpCostMs;
  if (onPump) onPump(*this);
  // The unsigned difference holds across the counter's wrap. FinishTune queues its report before
  // the swap below, so the report arrives in this same pump.
  if (playing && tuneLengthMs != 0 && now - playStart >= tuneLengthMs) FinishTune();
  // A handler may command the player again; its reports wait for the next pump.
  std::vector<NotifyValue> due;
  due.swap(reports);
  for (const NotifyValue v : due) {
    // Set before the call, so that a handler asking GetNotifyValue gets the report being
    // delivered.
    notifyValue = v;
    if (OnNotify) OnNotify();
  }
}

void FakePlatform::Repaint(const Bitmap& picture) {
  // With keepShown false, onRepaint below receives the last picture kept, not this one.
  if (keepShown) shown = picture;
  ++repaints;
  if (onRepaint) onRepaint(*this, shown);
}

void FakePlatform::SetBorder(bool single) {
  bordered = single;
  layoutLog.push_back(single ? "border single" : "border none");
  // The border is not scaled: at scale 2 a bordered 640x480 client gives 640*2+6 by 480*2+25,
  // which is 1286x985.
  outer = {client.width * scale + (bordered ? borderWidth : 0),
           client.height * scale + (bordered ? borderHeight : 0)};
}

WindowRequest FakePlatform::TakeRequest() {
  if (requests.empty()) return WindowRequest::None;
  const WindowRequest r = requests.front();
  requests.erase(requests.begin());
  return r;
}

void FakePlatform::SetScale(int factor) {
  scale = factor < 1 ? 1 : factor > kMaxWindowScale ? kMaxWindowScale : factor;
  layoutLog.push_back("scale " + std::to_string(scale));
  // Called only to recompute the outer size at the new scale; the line it logs is dropped again,
  // leaving the scale entry alone.
  SetBorder(bordered);
  layoutLog.pop_back();
}

void FakePlatform::SetStayOnTop(bool on) {
  stayOnTop = on;
  layoutLog.push_back(on ? "stay on top" : "normal");
}

void FakePlatform::SetPosition(int l, int t) {
  left = l;
  top = t;
  layoutLog.push_back("position " + std::to_string(l) + "," + std::to_string(t));
}

void FakePlatform::SetOuterSize(int width, int height) {
  outer = {width, height};
  const int bw = bordered ? borderWidth : 0, bh = bordered ? borderHeight : 0;
  // Division truncates: bordered at scale 2, an outer width of 1287 gives a client width of 640,
  // while outer keeps 1287.
  client = {(width - bw) / scale, (height - bh) / scale};
  layoutLog.push_back("outer " + std::to_string(width) + "x" + std::to_string(height));
}

void FakePlatform::SetClientSize(int width, int height) {
  client = {width, height};
  outer = {width * scale + (bordered ? borderWidth : 0),
           height * scale + (bordered ? borderHeight : 0)};
  layoutLog.push_back("client " + std::to_string(width) + "x" + std::to_string(height));
}

int FakePlatform::JoyGetDevCaps(JoyCaps& caps) {
  if (!joystickPresent) return 165;  // JOYERR_PARMS: no such joystick
  caps = joyCaps;
  return 0;
}

int FakePlatform::JoyGetPos(JoyInfo& info) {
  if (!joystickPresent || joystickReadFails) return 167;
  info = joy;
  return 0;
}

void FakePlatform::PlaySound(const std::string& path, bool async) {
  // Logged before the clock moves, so the time recorded is the start of the effect.
  sounds.push_back({path, async, now});
  if (async) return;
  // Without a '/', npos + 1 wraps to 0 and the whole path is the name.
  const std::string name = path.substr(path.find_last_of('/') + 1);
  const auto it = effectLength.find(name);
  now += it != effectLength.end() ? it->second : defaultEffectMs;
}

void FakePlatform::Open() {
  const bool notify = Notify;
  music.push_back(notify ? "Open notify " + FileName : "Open " + FileName);
  // Notify holds for one command: each of Open, Play and Stop reads it, then sets it back to true,
  // even when the command fails.
  Notify = true;
  // Queued before the possible throw, so the play cut off here is reported even if the new file
  // fails to open.
  if (playing && notifyPending) reports.push_back(NotifyValue::nvAborted);
  playing = notifyPending = open = false;
  if (openFails) throw GameError("曲 " + FileName + " を開けません");
  open = true;
  if (notify) reports.push_back(NotifyValue::nvSuccessful);
}

void FakePlatform::Play() {
  const bool notify = Notify;
  music.push_back(notify ? "Play notify" : "Play");
  Notify = true;
  if (!open) {
    if (notify) reports.push_back(NotifyValue::nvFailure);
    return;
  }
  if (playing) {
    // The new request takes the place of the old one; the tune plays on.
    if (notifyPending) reports.push_back(NotifyValue::nvSuperseded);
  } else {
    playing = true;
    playStart = now;
  }
  // The latest Play decides whether the end is reported. Two notifying plays in a row give one
  // nvSuperseded, then one nvSuccessful at the tune's end; playStart stays that of the first.
  notifyPending = notify;
}

void FakePlatform::Stop() {
  const bool notify = Notify;
  music.push_back(notify ? "Stop notify" : "Stop");
  Notify = true;
  if (!open) {
    if (notify) reports.push_back(NotifyValue::nvFailure);
    return;
  }
  // The cut play reports first, then the stop itself. The file stays open, so Play can follow
  // without another Open.
  if (playing && notifyPending) reports.push_back(NotifyValue::nvAborted);
  playing = notifyPending = false;
  if (notify) reports.push_back(NotifyValue::nvSuccessful);
}

void FakePlatform::FinishTune() {
  if (!playing) return;
  playing = false;
  if (notifyPending) reports.push_back(NotifyValue::nvSuccessful);
  notifyPending = false;
}

FullScreenWay FakePlatform::EnterFullScreen(Size size, int bits) {
  displayLog.push_back("full screen " + std::to_string(size.width) + "x" +
                       std::to_string(size.height) + "x" + std::to_string(bits));
  // The attempt is logged even when refused, and a refusal leaves screen and fullScreen as they
  // were.
  if (refuseChange) return FullScreenWay::None;
  if (hasGameMode) {
    screen = size;
    fullScreen = FullScreenWay::RealMode;
  } else {
    // As the SDL face: only the picture's own size can cover the desktop.
    if (size != Size{kPictureWidth, kPictureHeight}) return FullScreenWay::None;
    // Covering leaves `screen` alone, since the desktop keeps its mode.
    fullScreen = FullScreenWay::Covering;
  }
  return fullScreen;
}

bool FakePlatform::LeaveFullScreen() {
  displayLog.push_back("restore");
  if (restoreFails) return false;
  screen = desktop;
  fullScreen = FullScreenWay::None;
  return true;
}

void FakePlatform::WaitMessage() {
  ++waits;
  if (onWait) onWait(*this);
}

void FakePlatform::ShowError(const std::string& caption, const std::string& text,
                             const std::string& detail) {
  // Both lists grow together, so an error and its detail share an index.
  errors.push_back(caption + ": " + text);
  errorDetails.push_back(detail);
}

}  // namespace tilkana
