// SPDX-License-Identifier: MIT
// The signals that end the game as its close box does, and the loss of the
// X server, which Xlib would otherwise answer with exit(1) at once.
#pragma once

namespace tilkana {

class Window;

// SIGTERM (a desktop logging out), SIGINT (Ctrl+C) and SIGHUP (the terminal
// closed) ask for a close; SIGPIPE is ignored, so a closed stderr costs
// only the message. Before SDL starts, so that SDL keeps our handlers
// rather than its own, which only queue an event nobody reads while a box
// waits.
void InstallSignalHandlers();

// Whether a close-asking signal has come. Safe from any thread.
bool CloseSignalled();

// While `window` lives, a lost X connection runs its OnDisplayLost, then
// ends the program with status 1. Null stops watching.
void WatchDisplay(Window* window);

}  // namespace tilkana
