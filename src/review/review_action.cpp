// SPDX-License-Identifier: MIT
// Into the review after a round's rank table, over its grid, and out to the
// title.
#include "base/form.h"
#include "gfx/bitmaps.h"
#include "gfx/splash.h"
#include "review/review_model.h"

namespace tilkana {

void TForm1::ReviewOpen() {
  ReviewPos = 0;
  StrokeView = false;
  // The first miss, if any: the question a learner most wants to see.
  for (size_t i = 0; i < Log.asked.size(); ++i) {
    if (!Log.asked[i].Right()) {
      ReviewPos = static_cast<int>(i);
      break;
    }
  }
  Scene = SceneId::Review;
  ReviewDraw();
}

void TForm1::ReviewAction(Action a) {
  if (a == Action::Confirm || a == Action::Back) {
    CloseWipe(P, Image1);
    TitleDraw();
    Present();
    Scene = SceneId::TitleMenu;
    return;
  }
  if (a == Action::Strokes) {
    StrokeView = !StrokeView;
    ReviewDraw();
    return;
  }
  const int moved = MoveReviewCursor(ReviewPos, a, static_cast<int>(Log.asked.size()));
  if (moved == ReviewPos) return;
  ReviewPos = moved;
  // Moving on shows the next question's details, not its stroke order.
  StrokeView = false;
  ReviewDraw();
}

}  // namespace tilkana
