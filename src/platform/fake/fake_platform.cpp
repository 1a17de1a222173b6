#include "platform/fake/fake_platform.h"

#include <utility>

#include "platform/error.h"

namespace tilkana {

FakePlatform::FakePlatform(std::string dir)
    : baseDir(std::move(dir)),
      text_(MakeFontTextRenderer()),
      platform_{*this, *this, *this, *this, *this, *this, *this, *text_} {}

void FakePlatform::ProcessMessages() {
  now += pumpCostMs;
  if (onPump) onPump(*this);
  if (playing && tuneLengthMs != 0 && now - playStart >= tuneLengthMs) {
    playing = false;
    reportQueued = true;
  }
  if (reportQueued) {
    reportQueued = false;
    if (notifyPending) {
      notifyPending = false;
      notifyValue = NotifyValue::nvSuccessful;
      if (OnNotify) OnNotify();
    }
  }
}

void FakePlatform::Repaint(const Bitmap& picture) {
  if (keepShown) shown = picture;
  ++repaints;
  if (onRepaint) onRepaint(*this, shown);
}

void FakePlatform::SetBorder(bool single) {
  bordered = single;
  layoutLog.push_back(single ? "border single" : "border none");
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
  if (!joystickPresent) return 165;  // JOYERR_UNPLUGGED
  caps = joyCaps;
  return 0;
}

int FakePlatform::JoyGetPos(JoyInfo& info) {
  if (!joystickPresent || joystickReadFails) return 167;
  info = joy;
  return 0;
}

void FakePlatform::PlaySound(const std::string& path, bool async) {
  sounds.push_back({path, async, now});
  if (async) return;
  const std::string name = path.substr(path.find_last_of('/') + 1);
  const auto it = effectLength.find(name);
  now += it != effectLength.end() ? it->second : defaultEffectMs;
}

void FakePlatform::Open() {
  music.push_back(Notify ? "Open notify " + FileName : "Open " + FileName);
  Notify = true;
  if (openFails) throw GameError("曲 " + FileName + " を開けません");
  playing = false;
  notifyPending = false;
}

void FakePlatform::Play() {
  music.push_back(Notify ? "Play notify" : "Play");
  notifyPending = Notify;
  Notify = true;
  playing = true;
  playStart = now;
}

void FakePlatform::Stop() {
  music.push_back(Notify ? "Stop notify" : "Stop");
  if (notifyPending) notifyValue = NotifyValue::nvAborted;
  notifyPending = false;
  Notify = true;
  playing = false;
}

void FakePlatform::FinishTune() {
  playing = false;
  reportQueued = true;
}

bool FakePlatform::EnumDisplaySettings0(DevMode& mode) {
  displayLog.push_back("enum");
  if (enumFails) return false;
  mode = {static_cast<uint32_t>(bitsPerPixel), static_cast<uint32_t>(desktop.width),
          static_cast<uint32_t>(desktop.height), 0};
  return true;
}

int FakePlatform::ChangeDisplaySettings(const DevMode* mode, uint32_t flags) {
  if (mode == nullptr) {
    displayLog.push_back("restore");
    if (restoreFails) return DISP_CHANGE_FAILED;
    screen = desktop;
    return DISP_CHANGE_SUCCESSFUL;
  }
  displayLog.push_back("change " + std::to_string(mode->dmPelsWidth) + "x" +
                       std::to_string(mode->dmPelsHeight) + "x" +
                       std::to_string(mode->dmBitsPerPel) + " fields " +
                       std::to_string(mode->dmFields) + " flags " + std::to_string(flags));
  if (refuseChange) return DISP_CHANGE_FAILED;
  screen = {static_cast<int>(mode->dmPelsWidth), static_cast<int>(mode->dmPelsHeight)};
  return DISP_CHANGE_SUCCESSFUL;
}

void FakePlatform::WaitMessage() {
  ++waits;
  if (onWait) onWait(*this);
}

void FakePlatform::ShowError(const std::string& caption, const std::string& text,
                             const std::string& detail) {
  errors.push_back(caption + ": " + text);
  errorDetails.push_back(detail);
}

}  // namespace tilkana
