// SPDX-License-Identifier: MIT
#include "platform/sdl/alsa_quiet.h"

#include <alsa/asoundlib.h>

namespace tilkana {

namespace {

void Ignore(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

// SDL loads the same libasound.so.2 at run time, so the handler holds there too.
void QuietAlsa() { snd_lib_error_set_handler(Ignore); }

}  // namespace tilkana
