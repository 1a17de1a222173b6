// The application's message loop, driving the form's idle handler.
#pragma once

#include "app/form.h"

namespace tilkana {

// Runs until the window is closed. An error escaping a frame is shown in the
// error box, and the next frame waits for the next message.
void RunMessageLoop(TForm1& form);
// One pass of that loop: the pending messages, one frame (or, after an
// error, the wait for the next message). False once the window is closing.
bool RunMessageLoopOnce(TForm1& form);

// The form's create event, with a failure shown in the error box.
void CreateForm(TForm1& form);

}  // namespace tilkana
