// SPDX-License-Identifier: MIT
// ALSA's own error messages, kept off the player's terminal.
#pragma once

namespace tilkana {

// Before SDL opens audio: without a sound card ALSA reports every failed
// probe on stderr ("ALSA lib confmisc.c:… cannot find card '0'"), while the
// game already says once that it plays without sound.
void QuietAlsa();

}  // namespace tilkana
