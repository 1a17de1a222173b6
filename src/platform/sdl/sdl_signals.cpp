// SPDX-License-Identifier: MIT
#include "platform/sdl/sdl_signals.h"

#include <signal.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

#include "platform/window.h"

// Last: Xlib's macros and its own Window and Display would shadow ours.
#include <X11/Xlib.h>

namespace tilkana {

namespace {

volatile std::sig_atomic_t closeSignal = 0;
Window* watched = nullptr;
pid_t watcher = 0;  // the process that set the handler

void OnClose(int) { closeSignal = 1; }
// A handler rather than SIG_IGN: programs we start get the default back.
void OnPipe(int) {}

void Install(int sig, void (*handler)(int)) {
  struct sigaction sa{};
  sa.sa_handler = handler;
  sigemptyset(&sa.sa_mask);
  // SDL's wait for zenity gives up on an interrupted waitpid, and would
  // leave the box behind.
  sa.sa_flags = SA_RESTART;
  sigaction(sig, &sa, nullptr);
}

// Xlib ends the program when this returns, before anything is saved; so it
// never returns.
int OnIoError(::Display*) {
  // A child forked to draw a box shares the handler, but the save is not
  // its to write.
  if (getpid() != watcher) _exit(1);
  std::fputs("tilkana: the connection to the display server is lost\n", stderr);
  if (watched != nullptr && watched->OnDisplayLost) watched->OnDisplayLost();
  _exit(1);
}

}  // namespace

void InstallSignalHandlers() {
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) Install(sig, &OnClose);
  Install(SIGPIPE, &OnPipe);
}

bool CloseSignalled() { return closeSignal != 0; }

void WatchDisplay(Window* window) {
  watched = window;
  watcher = getpid();
  XSetIOErrorHandler(window != nullptr ? &OnIoError : nullptr);
}

}  // namespace tilkana
