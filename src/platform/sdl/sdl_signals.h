// SPDX-License-Identifier: MIT
// The signals that end the game as its close box does, and the loss of the
// X server, which Xlib would otherwise answer with exit(1) at once.
#pragma once

namespace tilkana {

class Window;

// SIGHUP (the terminal closed) asks for a close like SIGTERM, which SDL
// handles itself; SIGPIPE is ignored, so a closed stderr costs only the
// message. Before SDL starts, so that SDL keeps our handlers.
void InstallSignalHandlers();

// Whether a close-asking signal has come.
bool CloseSignalled();

// While `window` lives, a lost X connection runs its OnDisplayLost, then
// ends the program with status 1. Null stops watching.
void WatchDisplay(Window* window);

}  // namespace tilkana
