// SPDX-License-Identifier: MIT
// Windows asks a program to end without signals: a log-off or shut-down
// sends WM_QUERYENDSESSION and WM_ENDSESSION to every top-level window, and
// closing the console (or Ctrl+C in it) calls the console's handler. Both
// arrive on a thread of their own here, ask for a close as SIGTERM does on
// Linux, and then hold the system off while the game saves and ends: the
// process goes as soon as the handler returns.
#include <windows.h>

#include <atomic>
#include <thread>

#include "platform/sdl/sdl_signals.h"

namespace tilkana {

namespace {

std::atomic<bool> closeSignal{false};

// Long enough for the save; Windows itself ends a program that keeps a
// shut-down waiting much longer than this.
constexpr DWORD kHoldOffMs = 5000;

BOOL WINAPI OnConsole(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
      closeSignal = true;
      return TRUE;
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
      closeSignal = true;
      Sleep(kHoldOffMs);  // the game's exit ends the process before this returns
      return TRUE;
    default:
      return FALSE;
  }
}

LRESULT CALLBACK OnSessionMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_QUERYENDSESSION) {
    closeSignal = true;
    return TRUE;
  }
  if (message == WM_ENDSESSION) {
    if (wParam != FALSE) {
      closeSignal = true;
      Sleep(kHoldOffMs);
    }
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

// A hidden top-level window (a message-only one gets no broadcasts) with
// its own message loop, so the answer never waits for the game's frame.
void SessionWatch() {
  WNDCLASSW wc{};
  wc.lpfnWndProc = &OnSessionMessage;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"TilkanaSessionWatch";
  if (RegisterClassW(&wc) == 0) return;
  if (CreateWindowExW(0, wc.lpszClassName, L"", WS_OVERLAPPED, 0, 0, 0, 0, nullptr, nullptr,
                      wc.hInstance, nullptr) == nullptr)
    return;
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

}  // namespace

void InstallSignalHandlers() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  SetConsoleCtrlHandler(&OnConsole, TRUE);
  std::thread(&SessionWatch).detach();
}

bool CloseSignalled() { return closeSignal; }

// A lost display is no Windows event: the desktop outlives the game.
void WatchDisplay(Window*) {}

}  // namespace tilkana
