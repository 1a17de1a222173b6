// SPDX-License-Identifier: MIT
// The scene codes that select what a frame does, and the input actions the
// scenes act on. What each scene's frame runs is the scene table's business
// (game/scene_table.cpp).
#pragma once

namespace tilkana {

// The codes are the game's own: 6 to 9 are never set, and a frame that
// begins in a code outside the table only presents.
enum class SceneId : int {
  Boot = 0,
  TitleMenu = 1,
  Options = 2,
  Play = 3,
  NameEntry = 4,
  RankAfterRound = 5,  // the table of the level just played, held inside one frame
  RankView0 = 10,      // the ranking view, one scene per level
  RankView1 = 11,
  RankView2 = 12,
  RankView3 = 13,
  Review = 20,  // what the round just ended asked, before the title
  Study = 21,   // the map of what the learner knows, practice and today's set
  Busy = 99,  // a round being set up
};

// Strokes: the review's stroke-order view, on and off; Study: the title's
// way to the study screen (the same key). Practice, Daily, LookAlikes and
// NextPane: the study screen's own.
enum class Action {
  Up,
  Down,
  Left,
  Right,
  Confirm,
  Back,
  Strokes,
  Study,
  Practice,
  Daily,
  LookAlikes,
  NextPane
};

}  // namespace tilkana
