// SPDX-License-Identifier: MIT
// Switching the display to the game's 640×480 and back.
#pragma once

#include "platform/platform.h"

namespace tilkana {

// The screen size found just before the last attempted mode change.
extern int SavedScreenWidth;
extern int SavedScreenHeight;

// True when the display has that size afterwards, or the desktop is covered
// by the picture at that size scaled up.
bool SetDisplayMode(Display& display, int width, int height);
// True when the display is back at the saved size or was restored.
bool RestoreDisplayMode(Display& display);
// Bits per pixel of the current display.
int ColorDepth(Display& display);
// Whether the screen shows the game's picture over all of it, at its own
// 640 pixels wide or scaled up: the game then covers it, border and all.
bool ShowsGameFullSize(Display& display);

// The window scale a setting gives: 1 to 4 as it stands, 0 (or anything
// else) the default for the desktop's usable size.
int ChosenScale(int setting, Display& display);

// The window's place and frame when the game covers the screen, and when it
// is a window: bordered, 640×480 at its scale, centred.
void CoveringLayout(Platform& p);
void WindowLayout(Platform& p);

}  // namespace tilkana
