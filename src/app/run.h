// SPDX-License-Identifier: MIT
// The application's message loop, driving the form's idle handler.
#pragma once

#include <exception>
#include <functional>

#include "game/form.h"

namespace tilkana {

// Runs until the window is closed. An error escaping a frame or a window
// message is shown in the error box, and the loop goes on.
void RunMessageLoop(TForm1& form);
// One pass of that loop: the pending messages, one frame (or, after an
// error, the wait for the next message). False once the window is closing.
bool RunMessageLoopOnce(TForm1& form);

// The form's create event, with a failure shown in the error box.
void CreateForm(TForm1& form);

// The whole life of the main form on a running platform: create, the loop,
// destroy. Returns the exit status: 0 when the player closed the game, 1
// when an error ended it; that error is shown and what was loaded is saved.
// `prepare` sets the form up from the command line before it is created;
// `finish` runs after it is destroyed.
int RunApplication(Platform& p, const std::function<void(TForm1&)>& prepare = {},
                   const std::function<void(TForm1&)>& finish = {});

// Shows the error in the error box, its detail on the log line; an error
// box that fails itself leaves the line on stderr.
void ShowErrorBox(Platform& p, std::exception_ptr error);

// The line on stderr for an error before any box can be shown. Returns the
// exit status, 1.
int ReportStartFailure(std::exception_ptr error);

}  // namespace tilkana
