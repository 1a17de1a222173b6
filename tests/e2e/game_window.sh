# SPDX-License-Identifier: MIT
# Finding the game's window, for the end-to-end tests and the package test.

# Prints the id of the window of process $1 named exactly Tilkana, or nothing.
# Only the game's own window: not an error box of the same name nor another
# game's window. Without --all, xdotool takes either condition.
game_window() {
  xdotool search --all --pid "$1" --name '^Tilkana$' 2>/dev/null | head -n1 || true
}
