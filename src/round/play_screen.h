// SPDX-License-Identifier: MIT
// The play screen drawn into the back buffer, redrawing only what differs
// from the frame it drew last: a snap or an animation step redraws two
// tiles, a tick two digits, a cursor move two candidate boxes, and a frame
// where nothing moved touches nothing (and so is not presented again).
// Whenever the back buffer or a source picture has changed since (another
// scene drew, a new question), the whole screen is drawn again.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/bitmap.h"
#include "platform/text.h"

namespace tilkana {

// Everything one play frame shows, and where it comes from.
struct PlayPicture {
  const Bitmap& base;  // the play base: background, candidate boxes, captions
  const Bitmap& moji;  // the question canvas the tiles are cut from
  const Bitmap& spriteOnBlack;
  const Bitmap& spriteOnWhite;
  const Bitmap& parts;  // the digit strip
  TextRenderer& text;
  const std::array<int, 100>& tilePos;
  int tileCount;  // 9, 16, 25 or 100
  const std::array<std::string, 4>& candidates;
  int cursor, score, stage, timeLeft;
};

class PlayScreen {
 public:
  // Makes dst show the picture, as if drawn whole from the play base.
  void Draw(Bitmap& dst, const PlayPicture& p);
  // Draws the sprite cell at (sx, sy) over the cursor's place, on top of
  // what Draw drew; the next Draw puts that candidate box back.
  void DrawOverCursor(Bitmap& dst, const PlayPicture& p, int sx, int sy);
  // Rings candidate j's box in `color`, on top of what Draw drew; the next
  // Draw takes the ring away.
  void RingCandidate(Bitmap& dst, int j, uint32_t color);

 private:
  struct Sources {
    uint64_t base = 0, moji = 0, onBlack = 0, onWhite = 0, parts = 0;
    Font font;
    BrushStyle brush = BrushStyle::Solid;
    int tileCount = 0;
    bool operator==(const Sources& o) const {
      return base == o.base && moji == o.moji && onBlack == o.onBlack && onWhite == o.onWhite &&
             parts == o.parts && font.face == o.font.face && font.size == o.font.size &&
             font.color == o.font.color && brush == o.brush && tileCount == o.tileCount;
    }
  };
  static Sources SourcesOf(const Bitmap& dst, const PlayPicture& p);
  void DrawCandidate(Bitmap& dst, const PlayPicture& p, int j);
  void DrawCell(Bitmap& dst, const PlayPicture& p, int cell, int tile);

  bool valid_ = false;
  uint64_t drawn_ = 0;  // dst's version when this object last drew it
  Sources sources_;
  std::array<int, 100> tileAt_{};  // the tile shown in each cell, -1 for none
  std::array<std::string, 4> candidates_;
  int cursor_ = 0, score_ = 0, stage_ = 0, timeLeft_ = 0;
  int overdrawn_ = -1;  // the candidate box DrawOverCursor drew over
  int ringed_ = -1;     // the candidate RingCandidate ringed
};

}  // namespace tilkana
