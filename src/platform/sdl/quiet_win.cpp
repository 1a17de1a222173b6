// SPDX-License-Identifier: MIT
// What the Linux face quiets or watches that Windows does not have: ALSA's
// log, FluidSynth's log, a message box drawn by a child process (Windows
// draws it in ours) and its locale.
#include "platform/sdl/alsa_quiet.h"
#include "platform/sdl/box_locale.h"
#include "platform/sdl/box_watch.h"
#include "platform/sdl/fluid_log.h"

namespace tilkana {

void QuietAlsa() {}
void ThrottleFluidSynthLog() {}

Utf8LocaleForBox::Utf8LocaleForBox() {}
Utf8LocaleForBox::~Utf8LocaleForBox() {}
bool EnvironmentLocaleIsUtf8() { return true; }

BoxWatch::BoxWatch() {}
BoxWatch::~BoxWatch() {}

}  // namespace tilkana
