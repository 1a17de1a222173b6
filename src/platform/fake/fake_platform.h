// SPDX-License-Identifier: MIT
// The platform as tests see it: a virtual tick counter that Sleep advances,
// scripted keys and joystick, and a record of every sound, music command,
// message box and presented frame. Real bitmaps and real glyphs.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/sdl/image_file.h"

namespace tilkana {

class FakePlatform : public Clock,
                     public Window,
                     public Input,
                     public Effects,
                     public MediaPlayer,
                     public Display,
                     public Dialogs {
 public:
  // baseDir ends with '/'; the executable is taken to lie there.
  explicit FakePlatform(std::string baseDir);
  Platform& Get() { return platform_; }

  // Clock
  uint32_t GetTickCount() override { return now; }
  void Sleep(uint32_t ms) override { now += ms; }
  int64_t CalendarTime() override { return calendar; }
  uint32_t now = 0x1000;
  int64_t calendar = 1234567;

  // Window
  void ProcessMessages() override;
  void WaitMessage() override;
  bool CloseRequested() override { return closeRequested; }
  void Close() override { closeRequested = true; }
  void Repaint(const Bitmap& picture) override;
  void HideCursor() override { cursorHidden = true; }
  std::string ExecutablePath() override { return baseDir + "tilkana"; }
  void SetBorder(bool single) override;
  void SetStayOnTop(bool on) override;
  void SetPosition(int left, int top) override;
  void SetOuterSize(int width, int height) override;
  void SetClientSize(int width, int height) override;
  Size OuterSize() override { return outer; }
  WindowRequest TakeRequest() override;
  void SetScale(int factor) override;
  int Scale() override { return scale; }
  // Kept only: the fake's window keeps whole factors.
  void SetFill(PictureFill f) override { fill = f; }

  std::string baseDir;
  bool closeRequested = false;
  bool cursorHidden = false;
  int waits = 0;
  uint32_t pumpCostMs = 1;  // virtual time one message pump takes
  int repaints = 0;
  Bitmap shown;  // the picture on screen after the last repaint
  bool keepShown = true;  // false spares long runs a frame copy per present
  // Called at every ProcessMessages, before pending reports: a test's script.
  std::function<void(FakePlatform&)> onPump;
  // Called at every WaitMessage.
  std::function<void(FakePlatform&)> onWait;
  // Called at every repaint with the picture shown.
  std::function<void(FakePlatform&, const Bitmap&)> onRepaint;
  // Window layout as last set; the border adds these to the client size.
  bool bordered = true, stayOnTop = false;
  int left = 0, top = 0;
  Size client{640, 480};
  Size outer{646, 505};
  int borderWidth = 6, borderHeight = 25;
  std::vector<std::string> layoutLog;
  // The player's window keys, oldest first; the window scale.
  std::vector<WindowRequest> requests;
  int scale = 1;
  PictureFill fill = PictureFill::Whole;

  // Input
  bool KeyHeld(VKey key) override { return held.count(key) != 0; }
  int JoyGetDevCaps(JoyCaps& caps) override;
  int JoyGetPos(JoyInfo& info) override;
  void Hold(VKey key) { held.insert(key); }
  void Release(VKey key) { held.erase(key); }
  void ReleaseAll() { held.clear(); }
  std::set<VKey> held;
  bool joystickPresent = false;
  bool joystickReadFails = false;
  JoyCaps joyCaps{0, 65535, 0, 65535};
  JoyInfo joy{32767, 32767, 0};

  // Effects: the call is recorded; a synchronous one advances the clock.
  void PlaySound(const std::string& path, bool async) override;
  struct SoundCall {
    std::string path;
    bool async;
    uint32_t at;
  };
  std::vector<SoundCall> sounds;
  std::map<std::string, uint32_t> effectLength;  // by file name, e.g. "00.wav"
  uint32_t defaultEffectMs = 80;

  // MediaPlayer: every command is logged, e.g. "Open C:/x/mus/01g.mid".
  // Reports follow the SDL player's rules: each command that asked for one
  // reports how it ended, a play cut by Stop or Open reports aborted, a play
  // replaced by another superseded, and all of them arrive through OnNotify
  // at the next message pump, never inside the command.
  void Open() override;
  void Play() override;
  void Stop() override;
  NotifyValue GetNotifyValue() override { return notifyValue; }
  // The tune reaches its end: the report arrives at the next message pump.
  void FinishTune();
  std::vector<std::string> music;
  bool openFails = false;
  bool open = false;
  bool playing = false;
  bool notifyPending = false;  // the play in progress asked for a report
  std::vector<NotifyValue> reports;  // waiting for the next message pump
  NotifyValue notifyValue = NotifyValue::nvSuccessful;
  uint32_t tuneLengthMs = 0;  // nonzero: the tune ends by itself after this
  uint32_t playStart = 0;

  // Display: full screen switches `screen` to a real mode of the size
  // asked, or covers the desktop where it has no such mode.
  Size ScreenSize() override { return screen; }
  Size UsableArea() override { return usable; }
  int BitsPerPixel() override { return bitsPerPixel; }
  FullScreenWay EnterFullScreen(Size size, int bitsPerPixel) override;
  bool LeaveFullScreen() override;
  FullScreenWay FullScreenNow() override { return fullScreen; }
  Size screen{1024, 768};
  Size desktop{1024, 768};
  Size usable{1024, 768};
  int bitsPerPixel = 32;
  bool hasGameMode = true;  // false: full screen covers the desktop
  bool refuseChange = false;  // neither way works
  bool restoreFails = false;
  FullScreenWay fullScreen = FullScreenWay::None;
  std::vector<std::string> displayLog;

  // Dialogs
  void ShowError(const std::string& caption, const std::string& text,
                 const std::string& detail = {}) override;
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  std::vector<std::string> errors;        // "caption: text"
  std::vector<std::string> errorDetails;  // the detail of each, often empty
  std::vector<std::string> messages;

  // Text: the SDL face's own renderer, but for these families, which it
  // takes as not installed (a fresh machine without them).
  std::set<std::string> missingFaces;

 private:
  class Text;
  // The SDL face's own text and pictures: the tests see real glyphs.
  std::unique_ptr<TextRenderer> text_;
  std::unique_ptr<TextRenderer> shownText_;
  SdlImageFiles images_;
  Platform platform_;
};

}  // namespace tilkana
